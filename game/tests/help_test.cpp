// The help command's messages when the host cannot show the help. Without TOLKA.RSR the message
// alert is not there, so each text reaches the system-error box, where the test reads it.
#include "game/help.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/game_flow.h"
#include "memory_resources/system_error.h"
#include "platform/host.h"

namespace {

// The host's entries are plain functions without access to the fixture, so the error code and page
// path they answer with are kept here. Shown sets both before each call.
long gError = 0;
const char* gDocument = nullptr;

bool FailingHelp(const char*, unsigned, const char*, long* error) {
  *error = gError;
  return false;
}

bool Document(const char*, char* path, std::size_t size) {
  // The added 1 is for the terminating zero: a path exactly as long as the buffer is refused. A
  // null document stands for a page the host doesn't know.
  if (gDocument == nullptr || std::strlen(gDocument) + 1 > size) return false;
  std::strcpy(path, gDocument);
  return true;
}

class HelpMessages : public ::testing::Test {
 protected:
  HostInterface host{};
  const HostInterface* previous = nullptr;
  bool wasEnglish = false;
  void SetUp() override {
    host.openHelp = FailingHelp;
    host.helpDocument = Document;
    // The host gets a pointer to a fixture member, so TearDown must install the previous one again
    // before the fixture is destroyed.
    previous = InstallHost(&host);
    wasEnglish = english;
    ClearRecordedSystemErrors();
  }
  void TearDown() override {
    InstallHost(previous);
    english = wasEnglish;
  }
  // Sets the language and the host's answers before opening the help, then returns the last text
  // recorded, or "(nothing)" so that a silent failure reads clearly in the test output.
  std::string Shown(bool inEnglish, long error, const char* document) {
    english = inEnglish;
    gError = error;
    gDocument = document;
    ClearRecordedSystemErrors();
    OpenHelp();
    return RecordedSystemErrors().empty() ? std::string("(nothing)") : RecordedSystemErrors().back();
  }
};

TEST_F(HelpMessages, NoViewerNamesThePageInTheChosenLanguage) {
  EXPECT_EQ(Shown(true, kHostHelpNoViewer, "/usr/share/tolka/tolka_gb.html"),
            "No web browser was found to show the help. The help page is /usr/share/tolka/tolka_gb.html");
  EXPECT_EQ(Shown(false, kHostHelpNoViewer, "/usr/share/tolka/tolka.html"),
            "Aucun navigateur web n'a \xE9t\xE9 trouv\xE9 pour afficher l'aide. La page d'aide est "
            "/usr/share/tolka/tolka.html");
  // A path in the Windows character set comes through with its accented letters.
  EXPECT_EQ(Shown(true, kHostHelpNoViewer, "/home/ren\xE9/tolka_gb.html"),
            "No web browser was found to show the help. The help page is /home/ren\xE9/tolka_gb.html");
}

TEST_F(HelpMessages, NoViewerWithoutAKnownPageSaysOnlyThat) {
  EXPECT_EQ(Shown(true, kHostHelpNoViewer, nullptr), "No web browser was found to show the help.");
  // Two ways of not knowing the page: above, the function answers false; here the host has no such
  // function, and the path passed in must not appear.
  host.helpDocument = nullptr;
  EXPECT_EQ(Shown(false, kHostHelpNoViewer, "/x/tolka.html"),
            "Aucun navigateur web n'a \xE9t\xE9 trouv\xE9 pour afficher l'aide.");
}

TEST_F(HelpMessages, AMissingHelpFileKeepsTheErrorWithItsCode) {
  // An error other than the missing viewer gives its number and leaves the host's page path out,
  // so "/unused" must not show.
  EXPECT_EQ(Shown(true, 2, "/unused"), "Can't found 'tolka_gb.hlp'(error 2)");
  EXPECT_EQ(Shown(false, 2, "/unused"), "Impossible de trouver le fichier d'aide (erreur 2)");
}

}  // namespace
