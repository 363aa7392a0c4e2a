// Text recorded into a picture and drawn back: the same pixels as drawing it directly, with the
// font, size and face travelling in the picture.
#include "graphics/tests/font_test_support.h"

#include "graphics/picture.h"

using namespace font_test;

namespace {

TEST(TextPicture, ReplayingRecordedTextGivesTheSamePixels) {
  InitFonts();
  FontFile file({FontResource(3, 7, SmallStrike())});
  const auto drawing = [] {
    TextFont(3);
    TextSize(11);
    TextFace(bold);
    MoveTo(2, 12);
    DrawString("Ag");
    TextFace(underline);
    DrawString("BA");
  };
  TextCanvas direct(40, 18, 0, 12);
  drawing();
  const std::string want = direct.Text();
  ASSERT_NE(want.find('#'), std::string::npos);

  TextCanvas replay(40, 18, 0, 12);
  const Rect frame{0, 0, 18, 40};
  PicHandle pic = OpenPicture(&frame);
  ASSERT_NE(pic, nullptr);
  drawing();
  ClosePicture();
  TextFont(0);
  TextSize(12);
  TextFace(0);
  EraseRect(&replay.port.portRect);
  DrawPicture(pic, &frame);
  KillPicture(pic);
  EXPECT_EQ(replay.Text(), want);
  EXPECT_EQ(replay.port.txFont, 0);  // the caller's text state is kept
}

}  // namespace
