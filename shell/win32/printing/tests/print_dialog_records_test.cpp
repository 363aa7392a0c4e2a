// The print record to and from the common dialog's blocks, under Wine: the device mode's size,
// fields and driver bytes, the device names behind their offsets, and the record rebuilt from a
// dialog's answer with the capabilities of its information context.
#include "shell/win32/printing/print_dialog_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Fields not named here are zero. The tests below depend on the lengths of the three names (8, 15
// and 5 characters) and on the 4 driver bytes.
TPrint Sample() {
  TPrint rec{};
  std::strcpy(rec.deviceName, "Laser du bureau");
  std::strcpy(rec.driverName, "winspool");
  std::strcpy(rec.portName, "LPT1:");
  rec.defaultFlag = 1;
  rec.fields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
  rec.orientation = DMORIENT_LANDSCAPE;
  rec.paperSize = DMPAPER_A4;
  rec.iCopies = 3;
  rec.driverExtraSize = 4;
  std::memcpy(rec.driverExtra, "\x01\x02\x03\x04", 4);
  return rec;
}

TEST(PrintDialogRecords, TheDeviceModeIs124BytesAndTheDriversBytes) {
  const TPrint rec = Sample();
  HGLOBAL h = DevModeFromRecord(rec);
  ASSERT_NE(h, nullptr);
  // 124 bytes of device mode and the 4 driver bytes of the sample.
  EXPECT_EQ(GlobalSize(h), SIZE_T(128));
  auto* dm = static_cast<DEVMODEA*>(GlobalLock(h));
  EXPECT_STREQ(reinterpret_cast<const char*>(dm->dmDeviceName), "Laser du bureau");
  EXPECT_EQ(dm->dmSize, 124);
  EXPECT_EQ(dm->dmDriverExtra, 4);
  EXPECT_EQ(dm->dmFields, DWORD(DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES));
  EXPECT_EQ(dm->dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(dm->dmPaperSize, DMPAPER_A4);
  EXPECT_EQ(dm->dmCopies, 3);
  EXPECT_EQ(std::memcmp(reinterpret_cast<BYTE*>(dm) + 124, "\x01\x02\x03\x04", 4), 0);
  GlobalUnlock(h);
  GlobalFree(h);
}

TEST(PrintDialogRecords, TheDeviceNamesFollowTheirOffsets) {
  HGLOBAL h = DevNamesFromRecord(Sample());
  ASSERT_NE(h, nullptr);
  auto* dn = static_cast<DEVNAMES*>(GlobalLock(h));
  const char* base = reinterpret_cast<const char*>(dn);
  EXPECT_EQ(dn->wDriverOffset, 8);
  // "winspool" and its NUL take 9 bytes, "Laser du bureau" and its NUL take 16, so the device name
  // starts at 17 and the port name at 33.
  EXPECT_EQ(dn->wDeviceOffset, 8 + 9);
  EXPECT_EQ(dn->wOutputOffset, 8 + 9 + 16);
  EXPECT_EQ(dn->wDefault, 1);
  EXPECT_STREQ(base + dn->wDriverOffset, "winspool");
  EXPECT_STREQ(base + dn->wDeviceOffset, "Laser du bureau");
  EXPECT_STREQ(base + dn->wOutputOffset, "LPT1:");
  GlobalUnlock(h);
  GlobalFree(h);
}

// Sends blocks made by the two builders back through StoreDialog, so a failure here can come from
// either direction.
TEST(PrintDialogRecords, ADialogsAnswerRebuildsTheRecord) {
  const TPrint sample = Sample();
  PRINTDLGA pd{};
  pd.lStructSize = kPrintDlgSize;
  pd.hDevMode = DevModeFromRecord(sample);
  pd.hDevNames = DevNamesFromRecord(sample);
  pd.hDC = CreateCompatibleDC(nullptr);  // an information context's capabilities: the screen's
  pd.Flags = PD_PAGENUMS;
  pd.nFromPage = 2;
  pd.nToPage = 3;
  pd.nMaxPage = 9999;
  pd.nCopies = 2;
  TPrint rec{};
  ASSERT_TRUE(StoreDialog(&rec, pd));
  EXPECT_STREQ(rec.deviceName, "Laser du bureau");
  EXPECT_STREQ(rec.driverName, "winspool");
  EXPECT_STREQ(rec.portName, "LPT1:");
  EXPECT_EQ(rec.defaultFlag, 1);
  EXPECT_EQ(rec.orientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(rec.driverExtraSize, 4);
  EXPECT_EQ(std::memcmp(rec.driverExtra, "\x01\x02\x03\x04", 4), 0);
  // PD_PAGENUMS is set, so the dialog's own page numbers 2 and 3 arrive in the record.
  EXPECT_EQ(rec.iFstPage, 2);
  EXPECT_EQ(rec.iLstPage, 3);
  // The dialog's nCopies of 2 wins over the 3 that the device mode carries in dmCopies.
  EXPECT_EQ(rec.iCopies, 2);
  EXPECT_EQ(rec.iHRes, GetDeviceCaps(pd.hDC, LOGPIXELSX));
  // Dots become points of 72 to the inch: 1920 dots at 96 per inch give 1920 * 72 / 96 = 1440.
  EXPECT_EQ(rec.rPage.right, GetDeviceCaps(pd.hDC, HORZRES) * 72 / GetDeviceCaps(pd.hDC, LOGPIXELSX));

  pd.Flags = 0;  // no page range: 1 to 9999
  // nFromPage and nToPage still hold 2 and 3, which shows that the flag alone decides whether they
  // count.
  ASSERT_TRUE(StoreDialog(&rec, pd));
  EXPECT_EQ(rec.iFstPage, 1);
  EXPECT_EQ(rec.iLstPage, 9999);

  // Both handles are null, the case in which StoreDialog has to refuse.
  PRINTDLGA empty{};
  EXPECT_FALSE(StoreDialog(&rec, empty));
  // StoreDialog only locks and unlocks the blocks, so the context and both blocks are still the
  // test's to free.
  DeleteDC(pd.hDC);
  GlobalFree(pd.hDevMode);
  GlobalFree(pd.hDevNames);
}

}  // namespace
