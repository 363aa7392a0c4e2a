// The layer's own menus and the look with its own fonts and pictures, read from the WINIT.RSR and
// WLANG.RSR this build tree compiled (a failure when they cannot be opened): the control menu's and
// the settings menu's items and access letters, and a picture of a menu bar with an open menu
// and of controls (menu_control_system_files.png, for looking at; the fonts come from the
// system's font files, so the picture is not pinned).
#include <cstdio>
#include <filesystem>

#include "graphics/grafport.h"
#include "memory_resources/file_open_hook.h"
#include "toolbox_ui/tests/menu_control_fixture.h"

namespace menu_test {
namespace {

// The build tree's system files.
std::string SystemFile(const char* name) {
#ifdef TOLKA_SYSTEM_FILES_DIR
  // TOLKA_SYSTEM_FILES_DIR comes from the build and has to expand to a string literal.
  return (std::filesystem::path(TOLKA_SYSTEM_FILES_DIR) / name).string();
#else
  return name;
#endif
}

// Fixture with both resource files open and the menus initialised after them. TearDown runs even
// when SetUp stops at a fatal failure, so refs starts at -1 and only files that did open are
// closed.
class SystemFiles : public wm_test::WindowTest {
 protected:
  EventScript script;
  short refs[2] = {-1, -1};
  void SetUp() override {
    WindowTest::SetUp();
    if (!std::filesystem::exists(SystemFile("WINIT.RSR")) || !std::filesystem::exists(SystemFile("WLANG.RSR")))
      FAIL() << wm_test::MissingSystemFiles();
    // Static because the hook below is a lambda without captures, converted to a plain function
    // pointer; it can reach only static storage.
    static std::string path;
    // The hook ignores the name it is asked for and opens whatever path holds, so path must be set
    // before each OpenResFile.
    const FileOpenFunction previous =
        SetFileOpenHook([](const char*, const char* mode, short) { return std::fopen(path.c_str(), mode); });
    const char* names[2] = {"WLANG.RSR", "WINIT.RSR"};
    for (int i = 0; i < 2; ++i) {
      path = SystemFile(names[i]);
      refs[i] = OpenResFile(names[i]);
    }
    // Restored before the assertions: a failed ASSERT returns from SetUp at once and would leave
    // the hook installed for later tests.
    SetFileOpenHook(previous);
    ASSERT_GT(refs[0], 0);
    ASSERT_GT(refs[1], 0);
    ClearMenuBar();
    InitMenus();
    InstallScript(&script);
  }
  void TearDown() override {
    ClearMenuBar();
    for (short r : refs)
      if (r > 0) CloseResFile(r);
    WindowTest::TearDown();
  }
};

TEST_F(SystemFiles, ControlAndSettingsMenus) {
  MenuHandle control = GetMenu(-9999);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ((*control)->menuID, -9999);
  ASSERT_EQ(CountMItems(control), 8);
  // index is the zero-based position of the access letter and key its upper-case form; -1 with key
  // 0 means none, as for the separator, item 4.
  struct Letter {
    SInt16 item, index;
    UInt8 key;
  } letters[] = {{1, 0, 'R'}, {2, 3, 'U'}, {3, 0, 'A'}, {4, -1, 0}, {5, 0, 'F'}, {7, 0, 'M'}, {8, 8, 'S'}};
  for (const Letter& l : letters) {
    EXPECT_EQ(orva_item_numero(control, l.item)->itemAccessIndex, l.index) << l.item;
    EXPECT_EQ(orva_item_numero(control, l.item)->itemAccessKey, l.key) << l.item;
  }
  EXPECT_FALSE(orva_item_actif(control, 4));  // separators are disabled
  DisposeMenu(control);

  MenuHandle settings = GetMenu(-9998);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ((*settings)->menuID, -9999);  // the id the settings code deletes afterwards
  ASSERT_EQ(CountMItems(settings), 4);
  EXPECT_EQ(orva_item_numero(settings, 4)->itemAccessIndex, 2);
  EXPECT_EQ(orva_item_numero(settings, 4)->itemAccessKey, 'P');
  DisposeMenu(settings);
}

// Hook that writes one picture per test. The state is static because MenuHook takes a plain
// function, so a test resets both fields before installing it.
struct Shot {
  static inline bool taken = false;
  static inline int calls = 0;
  static void Take() {
    // The first two calls return with the counter at 1 and 2; the third goes on. Once taken is
    // set, the counter no longer moves.
    if (taken || ++calls < 3) return;
    taken = true;
    WriteScreenPng(R(0, 0, 300, 460), "menu_control_system_files.png");
  }
};

TEST_F(SystemFiles, PictureOfMenusAndControls) {
  MenuHandle file = NewMenu(128, "Fichier"), edit = NewMenu(129, "Edition");
  AppendMenu(file, "Nouvelle partie/N;Quitter/Q");
  AppendMenu(edit, "Annuler/Z;-;Couper/X;Copier/C;Coller/V;(Effacer");
  CheckItem(edit, 4, true);
  // One character for the title, then one per item, with '_' for none: "EA_opl" gives E to
  // Edition, A to Annuler, nothing to the separator, then o, p and l to Couper, Copier and Coller.
  const std::vector<UInt8> fileLetters = PString("FNQ"), editLetters = PString("EA_opl");
  orva_applique_lettres_acces(file, fileLetters.data(), Size(fileLetters.size()));
  orva_applique_lettres_acces(edit, editLetters.data(), Size(editLetters.size()));
  InsertMenu(file, 0);
  InsertMenu(edit, 0);
  DrawMenuBar();

  WindowPtr w = Document(R(60, 200, 290, 450), "Contr\x99les");
  ASSERT_NE(w, nullptr);
  SetPort(w);
  const Rect b1 = R(10, 10, 34, 90), b2 = R(10, 100, 34, 180), c1 = R(44, 10, 62, 120), c2 = R(70, 10, 88, 120),
             s1 = R(100, 10, 200, 26), s2 = R(100, 40, 116, 240);
  NewControl(w, &b1, "OK", true, 0, 0, 1, pushButProc, 0);
  ControlHandle cancel = NewControl(w, &b2, "Annuler", true, 0, 0, 1, pushButProc, 0);
  // 255 makes the whole control inactive, so the picture shows a dimmed button beside a normal
  // one.
  HiliteControl(cancel, 255);
  NewControl(w, &c1, "Sons", true, 1, 0, 1, checkBoxProc, 0);
  NewControl(w, &c2, "Niveau 2", true, 1, 0, 1, radioButProc, 0);
  NewControl(w, &s1, "", true, 4, 0, 10, scrollBarProc, 0);
  NewControl(w, &s2, "", true, 4, 0, 10, scrollBarProc, 0);

  Shot::taken = false;
  Shot::calls = 0;
  MenuHook = Shot::Take;
  const Point t = [&] {
    Rect r = orva_rect_titre(1);
    return Point{SInt16((r.top + r.bottom) / 2), SInt16((r.left + r.right) / 2)};
  }();
  (*edit)->menuProc(kMenuSizeMsg, edit, nullptr, Point{0, 0}, nullptr);
  // The size message just sent lays out the items; their rectangles are relative to the pull-down,
  // hence the added top and left below.
  const Rect open = orva_rect_menu_deroulant(1);
  MenuItemRecord* copy = orva_item_numero(edit, 4);
  const Point c{SInt16(open.top + (copy->itemRect.top + copy->itemRect.bottom) / 2), SInt16(open.left + 30)};
  // The repeated move keeps the menu open one step longer before the release, as Shot writes only
  // on its third call.
  script.Move(t.h, t.v).Move(c.h, c.v).Move(c.h, c.v).Up(c.h, c.v);
  // Menu id in the high word, item in the low one: 129 * 65536 + 4 = 8454148.
  EXPECT_EQ(MenuSelect(t), (129 << 16) | 4);
  MenuHook = nullptr;
  EXPECT_TRUE(Shot::taken);
  EXPECT_TRUE(RecordedSystemErrors().empty());
  KillControls(w);
  DisposeMenu(file);
  DisposeMenu(edit);
}

}  // namespace
}  // namespace menu_test
