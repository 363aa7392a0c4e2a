// GetNewWindow from 'WIND' templates, with the icon ids of 'wicn' and 'wcic' and their defaults,
// and templates that are cut short.
#include "toolbox_ui/tests/window_test_support.h"

#include "graphics/rect_math.h"

namespace wm_test {
namespace {

class WindowTemplateTest : public WindowTest {
 protected:
  static short templates;
  void SetUp() override {
    WindowTest::SetUp();
#ifdef TOLKA_WINDOW_TEST_RSR
    if (templates <= 0) {
      const FileOpenFunction previous =
          SetFileOpenHook([](const char*, const char* mode, short) { return std::fopen(TOLKA_WINDOW_TEST_RSR, mode); });
      templates = OpenResFile("WINDOWS_TEST.RSR");
      SetFileOpenHook(previous);
    }
#endif
    // The build compiles them before this program; without them the test has nothing to test.
    if (templates <= 0) FAIL() << "WINDOWS_TEST.RSR, the test templates, cannot be opened";
    UseResFile(templates);
  }
};
short WindowTemplateTest::templates = -1;

TEST_F(WindowTemplateTest, FieldsTitleAndIcons) {
  WindowPtr w = GetNewWindow(200, nullptr, reinterpret_cast<WindowPtr>(-1));
  ASSERT_NE(w, nullptr);
  WindowPeek p = Peek(w);
  const Rect c = GlobalPortRect(p);
  const Rect expected = R(60, 40, 160, 240);
  EXPECT_TRUE(EqualRect(&c, &expected));
  EXPECT_EQ(p->procID, 8);
  EXPECT_TRUE(p->visible);
  EXPECT_TRUE(p->goAwayFlag);
  EXPECT_EQ(p->refCon, 7);
  EXPECT_STREQ(p->title, "Mod\x8Fle");
  EXPECT_EQ(p->smallIconID, 128);
  EXPECT_EQ(p->largeIconID, 129);
  EXPECT_EQ(p->spareFlag & (kZoomable | kHasGrowBox), kZoomable | kHasGrowBox);
  EXPECT_EQ(p->windowKind, userKind);
  EXPECT_EQ(p->contentColor, whiteColor);
  char title[256];
  GetWTitle(w, title);
  EXPECT_STREQ(title, "Mod\x8Fle");
  SetWTitle(w, "Autre");
  GetWTitle(w, title);
  EXPECT_STREQ(title, "Autre");
  // The template's position word is ignored; missing icon resources give the layer's defaults.
  WindowPtr d = GetNewWindow(201, nullptr, reinterpret_cast<WindowPtr>(-1));
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(Peek(d)->visible);
  EXPECT_EQ(Peek(d)->refCon, -5);
  EXPECT_EQ(Peek(d)->smallIconID, -9999);
  EXPECT_EQ(Peek(d)->largeIconID, -9997);
  EXPECT_EQ(Box(Peek(d)->strucRgn), "192,292,268,408");  // the dialog frame: 8 pixels around
  EXPECT_EQ(FrontWindow(), w);                           // hidden windows are not front
}

TEST_F(WindowTemplateTest, MissingShortAndBadTemplates) {
  EXPECT_EQ(GetNewWindow(999, nullptr, reinterpret_cast<WindowPtr>(-1)), nullptr);
  EXPECT_EQ(GetNewWindow(202, nullptr, reinterpret_cast<WindowPtr>(-1)), nullptr);
  WindowPtr cut = GetNewWindow(203, nullptr, reinterpret_cast<WindowPtr>(-1));
  ASSERT_NE(cut, nullptr);
  EXPECT_STREQ(Peek(cut)->title, "ABC");
  EXPECT_EQ(GetNewWindow(204, nullptr, reinterpret_cast<WindowPtr>(-1)), nullptr);
  ASSERT_FALSE(RecordedSystemErrors().empty());
  EXPECT_EQ(RecordedSystemErrors().back(), "NEW WINDOW: Type (6) non impl\xE9ment\xE9");
}

TEST_F(WindowTemplateTest, CallerStorageAndTheScreenChangingSize) {
  static WindowRecord record;
  WindowPtr w = GetNewWindow(200, &record, reinterpret_cast<WindowPtr>(-1));
  ASSERT_EQ(w, reinterpret_cast<WindowPtr>(&record));
  const Rect before = reinterpret_cast<WStateData*>(*record.dataHandle)->stdState;
  EXPECT_EQ(before.right, kScreenWidth - 4);
  // A wider border changes the standard state of zoomable documents when the screen is set up again.
  wmBorderWidth = 6;
  orva_ecran_change();
  const Rect after = reinterpret_cast<WStateData*>(*record.dataHandle)->stdState;
  EXPECT_EQ(after.right, kScreenWidth - 6);
  EXPECT_EQ(after.top, 21 + 6);
  CloseWindow(w);
  EXPECT_EQ(WindowList, nullptr);
  EXPECT_EQ(record.strucRgn, nullptr);
}

}  // namespace
}  // namespace wm_test
