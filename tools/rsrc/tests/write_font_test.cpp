// The FONT writer: strikes rendered from the system's outline fonts, read back and drawn by the
// layer's text code, and the faults of a FONT source.
#include <gtest/gtest.h>

#include <string>

#include "graphics/font_slots.h"
#include "graphics/font_strike.h"
#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"
#include "graphics/portable_pixel_buffers.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "tools/rsrc/source_error.h"
#include "tools/rsrc/tests/compiled_resources.h"

namespace {

// The source gives no size because the id carries it: 396 & 0x7F is 12.
TEST(FontWriter, AStrikeOfTheMacintoshCharacterSetWithEveryFrenchLetter) {
  TempFolder folder;
  OpenedSource file("resources:\n  - {type: FONT, id: 396, family: DejaVu Sans}\n", folder);
  Bytes data = file.Get("FONT", 396);
  FontStrike s;
  ForgetStrike(&s);
  ASSERT_EQ(DecodeFontStrike(data.data(), Size(data.size()), &s), FontDecodeResult::ok);
  EXPECT_EQ(s.firstChar, 32);
  EXPECT_EQ(s.lastChar, 255);
  EXPECT_GE(s.ascent, 9);
  // Ranges are tested and not exact rows, since both values start from the installed font's
  // metrics and grow with its tallest and deepest glyphs.
  EXPECT_LE(s.ascent + s.descent, 18);
  StrikeGlyph missing, g;
  FindStrikeGlyph(s, 0x01, &missing);  // a control code: the missing glyph
  // Mac Roman: é 0x8E, è 0x8F, à 0x88, ç 0x8D, ù 0x9D, É 0x83, œ 0xCF, « 0xC7.
  for (int code : {0x8E, 0x8F, 0x88, 0x8D, 0x9D, 0x83, 0xCF, 0xC7, 0x41, 0x7A}) {
    ASSERT_TRUE(FindStrikeGlyph(s, UInt8(code), &g));
    // The start column in the strike's shared bit image tells glyphs apart; an equal start would
    // mean the code was answered with the hollow box.
    EXPECT_NE(g.bitStart, missing.bitStart) << code;
    EXPECT_GT(g.columns, 0) << code;
  }
  ASSERT_TRUE(FindStrikeGlyph(s, ' ', &g));
  // The writer drops the columns of a glyph without ink but keeps its advance, so a space takes no
  // room in the image and still moves the pen.
  EXPECT_EQ(g.columns, 0);
  EXPECT_GT(g.width, 2);
}

// Menus draw code 17 (the command sign) before an item's key: a font without U+2318 takes it from
// the symbol family; without one, the code stays the missing glyph.
TEST(FontWriter, SymbolsBelowTheSpaceComeFromTheSymbolFamily) {
  TempFolder folder;
  OpenedSource file(
      "resources:\n"
      "  - {type: FONT, id: 12, family: Liberation Sans, bold: true, first_char: 17, symbol_family: DejaVu Sans}\n"
      "  - {type: FONT, id: 140, family: Liberation Sans, first_char: 17}\n",
      folder);
  // Both ids mean size 12 (0 * 128 + 12 and 1 * 128 + 12) and use the same family, but only id 12
  // names a symbol family, so only there may the two symbols appear.
  for (const int id : {12, 140}) {
    Bytes data = file.Get("FONT", SInt16(id));
    FontStrike s;
    ForgetStrike(&s);
    ASSERT_EQ(DecodeFontStrike(data.data(), Size(data.size()), &s), FontDecodeResult::ok);
    EXPECT_EQ(s.firstChar, 17);
    StrikeGlyph missing, command, check, control;
    FindStrikeGlyph(s, 0x01, &missing);
    // A code counts as present only if it is found and does not share the missing glyph's start.
    const bool hasCommand = FindStrikeGlyph(s, 0x11, &command) && command.bitStart != missing.bitStart;
    const bool hasCheck = FindStrikeGlyph(s, 0x12, &check) && check.bitStart != missing.bitStart;
    EXPECT_EQ(hasCommand, id == 12) << id;
    EXPECT_EQ(hasCheck, id == 12) << id;
    if (hasCommand) {
      EXPECT_GT(command.columns, 4);
    }
    FindStrikeGlyph(s, 0x13, &control);  // other control codes stay empty
    // The writer skips codes below 32 other than 0x11 and 0x12 before it asks any face, so a
    // symbol family changes nothing here.
    EXPECT_EQ(control.bitStart, missing.bitStart);
  }
}

TEST(FontWriter, TheLayerDrawsTheAccentAboveTheLetter) {
  TempFolder folder;
  OpenedSource file("resources:\n  - {type: FONT, id: 396, family: DejaVu Sans}\n", folder);
  ThePortablePixelBuffers().SetWindowSize(16, 16);
  Rect screen{0, 0, 16, 16};
  InitGrafScreen(&screen);
  InitFonts();
  GrafPort port{};
  // The drawing calls below name no port, while inkRows reads this one's bits, so it must be the
  // current port as they run.
  ASSERT_TRUE(NewOffscreenPort(&port, 40, 24));
  EraseRect(&port.portRect);
  ForeColor(blackColor);
  // Font 3 at size 12 leads to id 3 * 128 + 12 = 396, the strike compiled above.
  TextFont(3);
  TextSize(12);
  // Returns the topmost row that holds a pixel of value 11, with the baseline at row 16. Erasing
  // first keeps the previous letter's ink out of the result.
  const auto inkRows = [&](const char* text) {
    EraseRect(&port.portRect);
    MoveTo(2, 16);
    DrawString(text);
    // 99 lies below all 24 rows, so an accented letter that draws nothing cannot pass as the
    // higher one.
    int top = 99;
    const UInt8* bits = GetOffscreenBits(&port.portBits);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 40; ++x)
        if (bits[y * GetOffscreenStride(&port.portBits) + x] == 11 && y < top) top = y;
    return top;
  };
  const int plain = inkRows("e");
  const int accented = inkRows("\x8E");  // é
  // The accent must reach at least two rows higher: with a plain top at row 9, row 7 passes and
  // row 8 does not.
  EXPECT_LT(accented, plain - 1);
  // The hex escape ends before the g, which is no hex digit; a following letter from a to f would
  // be taken into the code.
  EXPECT_GT(StringWidth("R\x8Fgle"), 20);
  DisposeOffscreenPort(&port);
}

TEST(FontWriter, FaultsOfAFontSource) {
  TempFolder folder;
  // Each message is a fragment of the expected text. In the first two cases the id decides: 396
  // implies size 12, not 11, and 384 is 3 * 128, which leaves size 0.
  const struct {
    const char* source;
    const char* message;
  } cases[] = {
      {"resources:\n  - {type: FONT, id: 396, family: DejaVu Sans, size: 11}\n", "does not match the id"},
      {"resources:\n  - {type: FONT, id: 384, family: DejaVu Sans}\n", "size of 1 to 127"},
      {"resources:\n  - {type: FONT, id: 396, family: No Such Family Anywhere}\n", "is installed"},
      {"resources:\n  - {type: FONT, id: 396}\n", "family"},
      {"resources:\n  - {type: FONT, id: 396, family: DejaVu Sans, first_char: 200, last_char: 100}\n",
       "first_char is above last_char"},
  };
  for (const auto& k : cases) {
    try {
      CompileResourceText(k.source, folder / "test.yaml");
      // Reached only when the compile throws nothing; the failure is recorded and the remaining
      // cases still run.
      ADD_FAILURE() << "accepted:\n" << k.source;
    } catch (const SourceError& e) {
      EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
