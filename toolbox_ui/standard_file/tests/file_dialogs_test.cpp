// The layer's file dialogs from the system files, driven by keys and clicks: their pictures
// (compared with golden/file_dialog_open.png and golden/file_dialog_save.png), opening by type-ahead and Return,
// entering a directory, the 30-tick type-ahead rule, cancelling, the save name rule with its beep, an empty name, and
// the replace alert with both answers.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "memory_resources/file_open_hook.h"
#include "memory_resources/file_services.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/working_directories.h"
#include "tests/support/golden_image.h"
#include "toolbox_ui/standard_file/standard_file.h"
#include "toolbox_ui/tests/dialog_test_support.h"
#include "toolbox_ui/windows/window_manager.h"

namespace standard_file_test {
namespace {

namespace fs = std::filesystem;
using dialog_test::EventList;

std::int32_t ticksNow = 0;
int beeps = 0;
bool (*listNext)(SInt16, EventRecord*) = nullptr;

// Update events first, as the event manager hands them out, then the test's events (whose
// `when` becomes the tick count while they are handled).
bool NextWithUpdates(SInt16 mask, EventRecord* e) {
  if (WindowPtr w = orva_fenetre_a_mettre_a_jour()) {
    *e = EventRecord{};
    e->what = updateEvt;
    e->message = reinterpret_cast<std::intptr_t>(w);
    return true;
  }
  EventList& l = *dialog_test::TheEvents();
  if (!l.events.empty()) ticksNow = l.events.front().when;
  return listNext(mask, e);
}

struct Shot {
  std::vector<UInt8> pixels;
  Rect where{};
  std::string name;
};
Shot lastShot;
std::vector<SInt16> hookItems;

// Looks at the dialog when it is about to end by Escape or Cancel.
SInt16 Hook(SInt16 item, DialogPtr d) {
  hookItems.push_back(item);
  if (item == 3 || item == 2) {
    const Rect c = GlobalPortRect(Peek(d));
    lastShot.where = Rect{SInt16(c.top - 8), SInt16(c.left - 8), SInt16(c.bottom + 8), SInt16(c.right + 8)};
    lastShot.pixels = menu_test::Screen(lastShot.where);
    SInt16 type;
    Handle h = nullptr;
    Rect box;
    GetDItem(d, 7, &type, &h, &box);
    char text[256] = {0};
    if ((type & 0x7F) == editText && h) GetIText(h, text);
    lastShot.name = text;
  }
  return item;
}

bool HideNothing(const char*) { return false; }

void SetEnvironment(const char* name, const char* value) {
#ifdef _WIN32
  _putenv_s(name, value);
#else
  setenv(name, value, 1);
#endif
}

// The system files opened for each test, after the test's own file, so that their fonts and
// templates are the ones found first whichever test runs first.
std::vector<short> OpenSystemFilesInFront() {
  std::vector<short> refs;
#ifdef TOLKA_SYSTEM_FILES_DIR
  static std::string path;
  const FileOpenFunction previous =
      SetFileOpenHook([](const char*, const char* mode, short) { return std::fopen(path.c_str(), mode); });
  for (const char* name : {"WLANG.RSR", "WINIT.RSR"}) {
    path = std::string(TOLKA_SYSTEM_FILES_DIR) + "/" + name;
    const short ref = std::filesystem::exists(path) ? OpenResFile(name) : short(-1);
    if (ref > 0) refs.push_back(ref);
  }
  SetFileOpenHook(previous);
#endif
  return refs;
}

class FileDialogs : public dialog_test::DialogTest {
 protected:
  fs::path start, dir;
  std::string savedHome, savedUser;
  bool haveHome = false, haveUser = false;
  std::vector<short> systemFiles;
  void SetUp() override {
    DialogTest::SetUp();
    systemFiles = OpenSystemFilesInFront();
    if (systemFiles.size() != 2) FAIL() << wm_test::MissingSystemFiles();
    listNext = TheToolboxEventHooks().getNextEvent;
    TheToolboxEventHooks().getNextEvent = NextWithUpdates;
    TheToolboxEventHooks().tickCount = [] { return ticksNow; };
    DialogSysBeep = [](SInt16 d) { beeps += d == 10 ? 1 : 100; };
    beeps = 0;
    ticksNow = 0;
    hookItems.clear();
    lastShot = Shot{};
    // The volumes pop-up shows the root's label only, whatever the machine's home and mounts.
    if (const char* h = std::getenv("HOME")) savedHome = h, haveHome = true;
    if (const char* u = std::getenv("USER")) savedUser = u, haveUser = true;
    SetEnvironment("HOME", "/nonexistent-tolka-home");
    SetEnvironment("USER", "nonexistent-tolka-user");
    start = fs::current_path();
    dir = start /
          (std::string("sf_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()).substr(0, 3 + 12);
    fs::remove_all(dir);
    fs::create_directories(dir / "docs");
    for (const char* f : {"alpha.txt", "Beta.doc", "gamma", "prog.exe", ".hidden", "docs/inner.txt"})
      std::ofstream(dir / f) << "x";
    fs::current_path(dir);
  }
  void TearDown() override {
    if (dir.empty()) {
      DialogTest::TearDown();
      for (short ref : systemFiles) CloseResFile(ref);
      return;
    }
    fs::current_path(start);
    fs::remove_all(dir);
    if (haveHome) SetEnvironment("HOME", savedHome.c_str());
    if (haveUser) SetEnvironment("USER", savedUser.c_str());
    DialogSysBeep = nullptr;
    orva_oublie_repertoires();
    DialogTest::TearDown();
    for (short ref : systemFiles) CloseResFile(ref);
  }
  void Key(UInt8 ch, std::int32_t when = 0) {
    events.Key(ch);
    events.events.back().when = when;
  }
  SFReply Open() {
    SFReply reply{};
    SFPGetFile(Point{60, 120}, "", HideNothing, 0, nullptr, Hook, &reply, getDlgID, nullptr);
    return reply;
  }
  SFReply Save(const char* name) {
    SFReply reply{};
    SFPPutFile(Point{60, 120}, "Enregistrer le texte :", name, Hook, &reply, putDlgID, nullptr);
    return reply;
  }
  // The dialog as the hook saw it.
  static golden::Image ShotImage() {
    const Rect r = lastShot.where;
    const int w = r.right - r.left, h = r.bottom - r.top;
    EXPECT_EQ(lastShot.pixels.size(), std::size_t(w * h));
    if (lastShot.pixels.size() != std::size_t(w * h)) return golden::Image{};
    return golden::ImageOfLayerPixels(lastShot.pixels.data(), w, h, w);
  }
};

TEST_F(FileDialogs, OpenByTypeAheadAndReturn) {
  Key('g');
  Key(13);
  const SFReply reply = Open();
  EXPECT_EQ(reply.good, 1);
  EXPECT_STREQ(reply.fName, "gamma");
  EXPECT_EQ(orva_chemin_numero(reply.vRefNum), dir.string());
  EXPECT_EQ(fs::current_path(), dir) << "the starting directory is current again";
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

TEST_F(FileDialogs, OpenDialogPicture) {
  Key('b');
  Key(27);
  const SFReply reply = Open();
  EXPECT_EQ(reply.good, 0);
  EXPECT_MATCHES_GOLDEN(ShotImage(), "file_dialog_open");
}

TEST_F(FileDialogs, ADirectoryCellIsEnteredByReturn) {
  Key('d');
  Key(13);
  Key('i');
  Key(13);
  const SFReply reply = Open();
  EXPECT_EQ(reply.good, 1);
  EXPECT_STREQ(reply.fName, "inner.txt");
  EXPECT_EQ(orva_chemin_numero(reply.vRefNum), (dir / "docs").string());
  EXPECT_EQ(fs::current_path(), dir);
}

TEST_F(FileDialogs, TypingStartsAgainAfterThirtyTicks) {
  Key('b', 100);
  Key('e', 130);  // 30 ticks later: still one prefix, "BE"
  Key(13, 131);
  EXPECT_STREQ(Open().fName, "Beta.doc");
  Key('b', 100);
  Key('g', 131);  // 31 ticks later: a new prefix, "G"
  Key(13, 132);
  EXPECT_STREQ(Open().fName, "gamma");
  Key('z', 200);  // nothing at or after "Z": the last cell
  Key(13, 201);
  EXPECT_STREQ(Open().fName, "prog.exe");
}

TEST_F(FileDialogs, TheArrowsMoveTheSelection) {
  Key(31);
  Key(31);
  Key(30);
  Key(13);
  EXPECT_STREQ(Open().fName, "Beta.doc") << "alpha.txt, Beta.doc, docs, gamma, prog.exe";
}

TEST_F(FileDialogs, CancelGivesNothingBack) {
  Key(27);
  const SFReply reply = Open();
  EXPECT_EQ(reply.good, 0);
  EXPECT_STREQ(reply.fName, "");
}

TEST_F(FileDialogs, SaveDialogPictureAndTheNinthCharacterBeeps) {
  events.Keys("ABCDEFGHI");
  Key(27);
  const SFReply reply = Save("");
  EXPECT_EQ(reply.good, 0);
  EXPECT_EQ(lastShot.name, "ABCDEFGH");
  EXPECT_EQ(beeps, 1);
  EXPECT_MATCHES_GOLDEN(ShotImage(), "file_dialog_save");
}

TEST_F(FileDialogs, AnExtensionIsKeptToFourCharactersWithTheDot) {
  events.Keys("note.text");
  Key(27);
  Save("");
  EXPECT_EQ(lastShot.name, "note.tex");
  EXPECT_EQ(beeps, 1);
}

TEST_F(FileDialogs, ReturnDoesNothingWhileTheNameIsEmpty) {
  Key(13);
  Key(27);
  const SFReply reply = Save("");
  EXPECT_EQ(reply.good, 0);
  EXPECT_EQ(hookItems, std::vector<SInt16>{2});
}

TEST_F(FileDialogs, SaveUnderANewName) {
  Key(13);
  const SFReply reply = Save("new.txt");
  EXPECT_EQ(reply.good, 1);
  EXPECT_STREQ(reply.fName, "new.txt");
  EXPECT_EQ(orva_chemin_numero(reply.vRefNum), dir.string());
}

TEST_F(FileDialogs, TheReplaceAlertGoesBackOrReplaces) {
  // Return in the alert (with its key code) is item 1, back to the dialog; so is Escape, which
  // never replaces a file.
  Key(13);
  events.Key(13, 0, 0x24);
  Key(13);
  Key(27);
  Key(27);
  SFReply reply = Save("alpha.txt");
  EXPECT_EQ(reply.good, 0) << "back in the dialog twice, then cancelled";
  Key(13);
  events.spy = [](EventList& l) {
    // Once the alert is in front, a click on its Replace button (item 2).
    WindowPtr front = FrontWindow();
    if (!front || GetWRefCon(front) != kAlertRefCon || !l.events.empty()) return;
    l.Click(dialog_test::DialogTest::DItemCentre(front, 2));
    l.spy = nullptr;
  };
  reply = Save("alpha.txt");
  EXPECT_EQ(reply.good, 1);
  EXPECT_STREQ(reply.fName, "alpha.txt");
}

}  // namespace
}  // namespace standard_file_test
