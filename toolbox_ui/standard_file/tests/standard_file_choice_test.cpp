// Which dialog SFPGetFile and SFPPutFile show, the filter string built from the prompt, the
// save dialog's name rule, and the reply for a file chosen by its path.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "memory_resources/file_services.h"
#include "memory_resources/system_error.h"
#include "platform/host.h"
#include "toolbox_ui/standard_file/standard_file.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Fake host dialogs write what they were given into a HostCall and hand back its answer, so each
// test can see which way SFPGetFile or SFPPutFile went. The fixture owns the record and installs
// the fakes as hooks before each test, then puts empty hooks back. When the layer's own dialog is
// expected, its sign is the missing-icons error in the recorded system errors. Two tests clear the
// hooks to reach the next choices: the installed host's boxes and the layer's dialogs. The others
// call the prompt, name and reply helpers directly.
struct HostCall {
  int opens = 0, saves = 0;
  std::string title, filter, answer;
  std::string proposed = "(not called)";  // what *path held when the dialog was called
};
// The fake hooks are lambdas without captures, so they reach the running test's record through
// this pointer, which is valid only between SetUp and TearDown.
HostCall* theCall = nullptr;

class StandardFileChoice : public ::testing::Test {
 protected:
  HostCall call;
  void SetUp() override {
    theCall = &call;
    // Several tests compare the whole error list, so it has to start empty.
    ClearRecordedSystemErrors();
    StandardFileHostDialogs& h = TheStandardFileHostDialogs();
    h.open = [](const std::string& title, const std::string& filter, std::string* path) {
      theCall->opens++;
      // Saved before the answer overwrites *path, which carries the proposed name in and the
      // chosen path out.
      theCall->proposed = *path;
      theCall->title = title;
      theCall->filter = filter;
      *path = theCall->answer;
      // An empty answer plays a cancel: false keeps orva_reponse_chemin from running, so the reply
      // stays cleared.
      return !theCall->answer.empty();
    };
    h.save = [](const std::string& title, const std::string& filter, std::string* path) {
      theCall->saves++;
      theCall->proposed = *path;
      theCall->title = title;
      theCall->filter = filter;
      *path = theCall->answer;
      return !theCall->answer.empty();
    };
  }
  void TearDown() override {
    // The hooks sit in a static object that outlives the test. Left in place, they would go
    // through a null theCall.
    TheStandardFileHostDialogs() = StandardFileHostDialogs{};
    theCall = nullptr;
    orva_oublie_repertoires();
  }
};

bool HideNothing(const char*) { return false; }
SInt16 Hook(SInt16 item, DialogPtr) { return item; }

TEST_F(StandardFileChoice, APromptSplitsIntoTitleAndFilter) {
  const OpenDialogChoice c = orva_choix_dialogue_ouverture("Ouvrir un texte|Textes|*.txt|", nullptr);
  EXPECT_TRUE(c.hostDialog);
  EXPECT_EQ(c.title, "Ouvrir un texte");
  // Only the first bar splits off the title. The filter "Textes|*.txt|" has each bar turned into a
  // NUL and two more added, hence three at the end. The s suffix keeps the embedded NULs in the
  // expected string.
  EXPECT_EQ(orva_chaine_filtre(c.filter), "Textes\0*.txt\0\0\0"s);
  const OpenDialogChoice noBar = orva_choix_dialogue_ouverture("Titre seul", &HideNothing);
  EXPECT_TRUE(noBar.hostDialog) << "a prompt selects the host's dialog even with a filter routine";
  EXPECT_EQ(noBar.title, "Titre seul");
  EXPECT_EQ(orva_chaine_filtre(noBar.filter), "*.*\0*.*\0\0"s) << "no filter string: all files";
}

TEST_F(StandardFileChoice, AnEmptyPromptChoosesByTheFilterRoutine) {
  // A null prompt and an empty one must behave alike, since both count as no prompt.
  for (const char* prompt : {static_cast<const char*>(nullptr), ""}) {
    const OpenDialogChoice host = orva_choix_dialogue_ouverture(prompt, nullptr);
    EXPECT_TRUE(host.hostDialog);
    EXPECT_EQ(host.title, "");
    EXPECT_EQ(host.filter, "");
    EXPECT_FALSE(orva_choix_dialogue_ouverture(prompt, &HideNothing).hostDialog);
  }
}

TEST_F(StandardFileChoice, SFPGetFileShowsTheHostDialogOrTheLayers) {
  // The file is never created: the reply needs only its directory and its last path component.
  const fs::path file = fs::current_path() / "sf_choice_probe.txt";
  call.answer = file.string();
  SFReply reply{};
  SFPGetFile(Point{40, 40}, "Choisir|Tout|*.*", nullptr, 0, nullptr, nullptr, &reply, getDlgID, nullptr);
  EXPECT_EQ(call.opens, 1);
  EXPECT_EQ(call.title, "Choisir");
  // Without a closing bar in the prompt, only the two added NULs end the string.
  EXPECT_EQ(call.filter, "Tout\0*.*\0\0"s);
  EXPECT_EQ(reply.good, 1);
  EXPECT_STREQ(reply.fName, "sf_choice_probe.txt");
  EXPECT_EQ(orva_chemin_numero(reply.vRefNum), fs::current_path().string());

  call.answer.clear();
  SFGetFile(Point{40, 40}, "", nullptr, 0, nullptr, nullptr, &reply);
  EXPECT_EQ(call.opens, 2);
  // The same reply held good = 1 from the call before, so this also shows that it is cleared on
  // entry.
  EXPECT_EQ(reply.good, 0) << "cancelled";

  // An empty prompt with a filter routine: the layer's dialog, which here finds no icons.
  SFGetFile(Point{40, 40}, "", &HideNothing, 0, nullptr, nullptr, &reply);
  EXPECT_EQ(call.opens, 2);
  EXPECT_EQ(reply.good, 0);
  EXPECT_EQ(RecordedSystemErrors(), std::vector<std::string>{kGetFileIconsMissing});
}

TEST_F(StandardFileChoice, SFPPutFileShowsTheHostDialogOnlyWithoutHookAndFilter) {
  call.answer = (fs::current_path() / "out.txt").string();
  SFReply reply{};
  SFPutFile(Point{40, 40}, "Enregistrer sous", "ancien.txt", nullptr, &reply);
  EXPECT_EQ(call.saves, 1);
  EXPECT_EQ(call.title, "Enregistrer sous");
  EXPECT_EQ(call.filter, "*.*\0*.*\0\0"s);
  EXPECT_EQ(reply.good, 1);
  EXPECT_STREQ(reply.fName, "out.txt");
  EXPECT_EQ(call.proposed, "ancien.txt") << "the host's box opens with origName filled in";
  // A hook alone is enough to rule out the host's box, so saves stays at 1.
  SFPPutFile(Point{40, 40}, "x", "y", &Hook, &reply, putDlgID, nullptr);
  EXPECT_EQ(call.saves, 1);
  EXPECT_EQ(RecordedSystemErrors(), std::vector<std::string>{kPutFileIconsMissing});
}

// Through the host seam the proposed name is in the path buffer when the box opens.
std::string hostProposed;
// Serves as both the open and the save box. It refuses a path that does not fit with its NUL, as
// ThroughHost passes a fixed buffer.
bool HostBox(const char*, const char*, std::size_t, char* path, std::size_t size) {
  hostProposed = path;
  const std::string chosen = (fs::current_path() / "out.txt").string();
  if (chosen.size() + 1 > size) return false;
  std::memcpy(path, chosen.c_str(), chosen.size() + 1);
  return true;
}

TEST_F(StandardFileChoice, TheHostsSaveBoxIsProposedTheNameWhenItFits) {
  // Hooks take precedence over the host, so they must be empty for HostOpen and HostSave to be
  // chosen.
  TheStandardFileHostDialogs() = StandardFileHostDialogs{};
  HostInterface host{};
  host.openFileDialog = HostBox;
  host.saveFileDialog = HostBox;
  const HostInterface* previous = InstallHost(&host);
  // The buffer has 512 bytes: 511 characters and the NUL just fit, while 512 characters fail the
  // size test and leave it empty.
  const std::string fits(511, 'n'), tooLong(512, 'n');
  struct Case {
    const char* what;
    const char* origName;
    std::string proposed;
  } cases[] = {
      {"a name", "partie.tlk", "partie.tlk"},
      {"no name", nullptr, ""},
      {"an empty name", "", ""},
      {"a name that fills the box but its last byte", fits.c_str(), fits},
      {"a name longer than the box (not cut to another name)", tooLong.c_str(), ""},
  };
  for (const Case& c : cases) {
    SFReply reply{};
    // Tells a box that was never called from one that was proposed an empty name.
    hostProposed = "(not called)";
    SFPutFile(Point{40, 40}, "Enregistrer", c.origName, nullptr, &reply);
    EXPECT_EQ(hostProposed, c.proposed) << c.what;
    EXPECT_EQ(reply.good, 1) << c.what;
    EXPECT_STREQ(reply.fName, "out.txt") << c.what;
  }
  SFReply reply{};
  hostProposed = "(not called)";
  SFGetFile(Point{40, 40}, "Choisir", nullptr, 0, nullptr, nullptr, &reply);
  EXPECT_EQ(hostProposed, "") << "the open box is proposed no name";
  // The host is a local variable, so the previous one must be back before this function returns.
  InstallHost(previous);
}

TEST_F(StandardFileChoice, WithoutHostDialogsTheLayersDialogsShow) {
  TheStandardFileHostDialogs() = StandardFileHostDialogs{};
  SFReply reply{};
  SFGetFile(Point{40, 40}, "Choisir", nullptr, 0, nullptr, nullptr, &reply);
  SFPutFile(Point{40, 40}, "Enregistrer", "", nullptr, &reply);
  EXPECT_EQ(RecordedSystemErrors(), (std::vector<std::string>{kGetFileIconsMissing, kPutFileIconsMissing}));
}

TEST_F(StandardFileChoice, TheShortNameRule) {
  // The first dot decides: at most 8 characters before it and at most 4 from the dot on. "A.B.C"
  // has 5 - 1 = 4 and passes, "A.B.CD" has 5 and fails.
  struct Case {
    const char* name;
    bool ok;
  } cases[] = {
      {"", true},        {"ABCDEFGH", true}, {"ABCDEFGHI", false},   {"ABCDEFGH.TXT", true},
      {"A.TXTX", false}, {"A.TX", true},     {"ABCDEFGHI.T", false}, {".", true},
      {"ABC.", true},    {"A.B.C", true},    {"A.B.CD", false},
  };
  for (const Case& c : cases) EXPECT_EQ(orva_nom_court_valide(c.name), c.ok) << c.name;
}

TEST_F(StandardFileChoice, TheReplyForAPathNumbersItsDirectoryAndLeavesTheCurrentOne) {
  const fs::path before = fs::current_path();
  const fs::path dir = before / "sf_reply_dir";
  // The directory must exist, because vRefNum is set only if changing to it succeeds.
  fs::create_directories(dir);
  SFReply reply{};
  orva_reponse_chemin((dir / "lettre.txt").string(), &reply);
  EXPECT_EQ(reply.good, 1);
  EXPECT_STREQ(reply.fName, "lettre.txt");
  EXPECT_EQ(orva_chemin_numero(reply.vRefNum), dir.string());
  EXPECT_EQ(fs::current_path(), before);
  fs::remove_all(dir);
}

}  // namespace
