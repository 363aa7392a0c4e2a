// The port's text state: each setter records its opcode, and the managers' save/restore bracket
// suspends recording and puts back (and records) what changed.
#include "graphics/tests/font_test_support.h"

#include <cstring>

namespace {

TEST(TextState, SettersRecordTheirOpcodes) {
  font_test::TextCanvas c(8, 8, 0, 0);
  qd_test::OpcodeLog log;
  log.Start();
  TextFont(21);
  TextFace(UInt8(bold | italic));
  TextMode(srcCopy);
  SpaceExtra(0x18000);
  TextSize(9);
  log.Stop();
  ASSERT_EQ(log.Opcodes(), (std::vector<UInt16>{kOpTextFont, kOpTextFace, kOpTextMode, kOpSpaceExtra, kOpTextSize}));
  // The font is recorded as two bytes, low byte first; the face is a single byte, bold 1 + italic
  // 2 = 3.
  EXPECT_EQ(log.entries[0].data, (std::vector<UInt8>{21, 0}));
  EXPECT_EQ(log.entries[1].data, (std::vector<UInt8>{3}));
  SInt32 extra;
  // Copying the four bytes out keeps the read valid whatever their alignment in the log.
  std::memcpy(&extra, log.entries[3].data.data(), 4);
  EXPECT_EQ(extra, 0x18000);
  EXPECT_EQ(c.port.txFont, 21);
  EXPECT_EQ(c.port.txSize, 9);
}

TEST(TextState, SaveSuspendsRecordingAndRestoreRecordsWhatChanged) {
  font_test::TextCanvas c(8, 8, 3, 9);
  qd_test::OpcodeLog log;
  log.Start();
  TextState saved;
  SaveTextState(&saved);
  // Saving sets picSave aside, which is why the two setters below leave the log empty.
  EXPECT_EQ(c.port.picSave, nullptr);
  TextFont(0);
  TextSize(12);
  EXPECT_TRUE(log.entries.empty());
  RestoreTextState(&saved);
  EXPECT_NE(c.port.picSave, nullptr);
  // Face, mode and space extra did not change in between, so just font and size are recorded, back
  // at 3 and 9.
  EXPECT_EQ(log.Opcodes(), (std::vector<UInt16>{kOpTextFont, kOpTextSize}));
  EXPECT_EQ(c.port.txFont, 3);
  EXPECT_EQ(c.port.txSize, 9);
  log.Stop();
}

TEST(TextState, WithoutAPortAPrivateMeasuringPortIsOpened) {
  qd_test::EnsureScreen();
  GrafPtr before = thePort;
  thePort = nullptr;
  TextState saved;
  SaveTextState(&saved);
  // Without a port there is no text state to save, and -1 stands in for font and size.
  EXPECT_EQ(saved.txFont, -1);
  EXPECT_EQ(saved.txSize, -1);
  EXPECT_NE(thePort, nullptr);
  RestoreTextState(&saved);
  EXPECT_EQ(thePort, nullptr);
  SetPort(before);
}

}  // namespace
