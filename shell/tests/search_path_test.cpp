/*
 * Checks how the program finds the directory of its system files and opens files from it. The
 * fixture builds a small tree with a starting, a program and a settings directory, and each search
 * test adds files or entries to steer orva_cherche_repertoire_systeme. The order shown is the
 * program's directory, the settings entry, then the data directory, with the ZUROR variable
 * winning over the program's files. Separate tests cover file name cutting, program paths, the
 * directory crawl on an in-memory tree, and the error trace.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "memory_resources/file_services.h"
#include "memory_resources/search_path.h"
#include "memory_resources/system_error.h"
#include "shell/tests/fake_host.h"

namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& p, const char* text = "x") {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

// A global because the host callback below is a plain function pointer and cannot capture the
// fixture.
int gSettingsReads = 0;

class SearchPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::Install();
    // A copy of the fake host whose settings reader also counts its calls. InstallHost gets the
    // address of host_, so TearDown installs null before the member is destroyed.
    host_ = fake::MakeHost();
    host_.profileGetString = [](const char* section, const char* key, const char* def, char* out, std::size_t size,
                                const char* file) {
      ++gSettingsReads;
      return ProfileGetString(fake::ConfigPath(file), section, key, def, out, size);
    };
    InstallHost(&host_);
    gSettingsReads = 0;
    fake::S().configDir = root_.path() / "config";
    fs::create_directories(fake::S().configDir);
    start_ = fs::current_path();
    fs::create_directories(root_.path() / "start");
    fs::current_path(root_.path() / "start");
    fake::S().programPath = (root_.path() / "prog" / "tolka").string();
    fs::create_directories(root_.path() / "prog");
    // A ZUROR variable in the tester's own environment would otherwise decide the search.
    fake::SetEnv("ZUROR", nullptr);
    // The directories found are kept between calls; forgetting them here and in TearDown keeps one
    // test's result out of the next.
    orva_oublie_repertoires();
    ClearRecordedSystemErrors();
  }
  void TearDown() override {
    fs::current_path(start_);
    fake::SetEnv("ZUROR", nullptr);
    orva_oublie_repertoires();
    InstallHost(nullptr);
  }
  // The table turns a role into a directory number, and the number then gives the path.
  std::string SystemDirectory() { return orva_chemin_numero(orva_repertoire_table(kSystemDirectory)); }
  fs::path P(const char* sub) { return root_.path() / sub; }

  fake::TempDir root_;
  HostInterface host_;
  fs::path start_;
};

TEST_F(SearchPathTest, TheFilesBesideTheProgramWinWithoutReadingTheSettings) {
  Touch(P("prog/WINIT.RSR"));
  // A decoy: it would be followed if the settings came first, and the count of 0 below shows they
  // are not even read.
  ProfileWriteString(fake::ConfigPath("ZUROR.INI"), "Chemin", "ZUROR", P("elsewhere").string().c_str());
  ASSERT_TRUE(orva_cherche_repertoire_systeme());
  // Compares the directories themselves, so two spellings of one path still match.
  EXPECT_TRUE(fs::equivalent(SystemDirectory(), P("prog")));
  EXPECT_TRUE(fs::equivalent(orva_chemin_numero(orva_repertoire_table(kProgramDirectory)), P("prog")));
  EXPECT_TRUE(fs::equivalent(orva_chemin_numero(orva_repertoire_table(kStartingDirectory)), P("start")));
  EXPECT_EQ(fs::current_path(), P("start"));  // the search leaves the starting directory current
  EXPECT_EQ(gSettingsReads, 0);
}

TEST_F(SearchPathTest, TheZurorVariableIsTrustedWithoutLookingForTheFiles) {
  // This directory exists but holds no WINIT.RSR, while the program's does: the variable still
  // wins.
  fs::create_directories(P("empty"));
  Touch(P("prog/WINIT.RSR"));
  fake::SetEnv("ZUROR", P("empty").string().c_str());
  ASSERT_TRUE(orva_cherche_repertoire_systeme());
  EXPECT_TRUE(fs::equivalent(SystemDirectory(), P("empty")));
  // Opening the resource files then fails: they are in none of the three directories... except
  // the program's, which the open order also tries.
  fs::remove(P("prog/WINIT.RSR"));
  EXPECT_EQ(orva_ouvre_fichier("WINIT.RSR", "rb", -1), nullptr);
  EXPECT_EQ(fs::current_path(), P("start"));
}

TEST_F(SearchPathTest, TheSettingsEntryThenTheDataDirectory) {
  Touch(P("sys/winit.rsr"));  // installed in lower case: found all the same
  ProfileWriteString(fake::ConfigPath("ZUROR.INI"), "Chemin", "ZUROR", P("sys").string().c_str());
  ASSERT_TRUE(orva_cherche_repertoire_systeme());
  EXPECT_TRUE(fs::equivalent(SystemDirectory(), P("sys")));

  orva_oublie_repertoires();
  // Unlike the variable, the settings entry is checked for the files. This one leads nowhere, so
  // the search goes on to the data directory.
  ProfileWriteString(fake::ConfigPath("ZUROR.INI"), "Chemin", "ZUROR", P("nothing-here").string().c_str());
  Touch(P("share/tolka/WINIT.RSR"));
  fake::S().dataDir = P("share/tolka").string();
  ASSERT_TRUE(orva_cherche_repertoire_systeme());
  EXPECT_TRUE(fs::equivalent(SystemDirectory(), P("share/tolka")));
}

TEST_F(SearchPathTest, NothingFoundPutsTheHelpTextInTheTraceAndEndsWithStatusOne) {
  EXPECT_FALSE(orva_cherche_repertoire_systeme());
  orva_oublie_repertoires();
  // The statement runs in a child process. If the call returned instead of ending the program,
  // exit(0) would give status 0 and fail the test.
  EXPECT_EXIT(
      {
        orva_init_path_ressource();
        std::exit(0);
      },
      ::testing::ExitedWithCode(1), "");
  // The child's trace stayed in the child, so the lines are traced again here.
  for (const std::string& line : SystemFilesHelpText()) orva_trace(line.c_str());
  std::string trace = orva_contenu_trace();
  // rfind from position 0 can only match at the very start, so this tests a prefix.
  EXPECT_EQ(trace.rfind("Impossible de trouver le r", 0), 0u);
  EXPECT_NE(trace.find("\n\r\nV\xE9rifiez"), std::string::npos);  // the text's own LF, then the trace's CR LF
  EXPECT_EQ(SystemFilesHelpText().size(), 11u);
}

TEST_F(SearchPathTest, TheOpenOrderIsCurrentThenProgramThenSystemDirectory) {
  Touch(P("sys/WINIT.RSR"));
  Touch(P("sys/A.RSR"), "sys");
  Touch(P("prog/A.RSR"), "prog");
  Touch(P("prog/B.RSR"), "prog");
  Touch(P("start/B.RSR"), "start");
  fake::SetEnv("ZUROR", P("sys").string().c_str());
  orva_init_path_ressource();
  // A failed open reads as "null", which no test file contains, so it shows up as a plain
  // mismatch.
  auto Read = [](std::FILE* f) {
    std::string s;
    if (f == nullptr) return std::string("null");
    int c;
    while ((c = std::fgetc(f)) != EOF) s += char(c);
    std::fclose(f);
    return s;
  };
  // With -1 the directories are tried in turn. B.RSR is in start and prog, and the current
  // directory wins; A.RSR is in prog and sys, and the program's wins.
  EXPECT_EQ(Read(orva_ouvre_fichier("B.RSR", "rb", -1)), "start");
  EXPECT_EQ(Read(orva_ouvre_fichier("A.RSR", "rb", -1)), "prog");
  // Naming a directory skips that order: the copy in prog is passed over.
  EXPECT_EQ(Read(orva_ouvre_fichier("A.RSR", "rb", kSystemDirectory)), "sys");
  EXPECT_EQ(Read(orva_ouvre_fichier("A.RSRC", "rb", kSystemDirectory)), "sys");  // extension cut to 3
  EXPECT_EQ(fs::current_path(), P("start"));
}

TEST(FileNames, LongNamesNeverOpenAndExtensionsAreCutToThreeCharacters) {
  EXPECT_EQ(orva_nom_effectif("bgeneral.rsrc"), "bgeneral.rsr");
  EXPECT_EQ(orva_nom_effectif("a.b.cdef"), "a.b.cde");
  // The dot belongs to the directory, so the file name has no extension to cut.
  EXPECT_EQ(orva_nom_effectif("dir.longext/file"), "dir.longext/file");
  // The backslash separates too; otherwise "rsr\abc" would be taken for an extension and cut.
  EXPECT_EQ(orva_nom_effectif("c:\\x.rsr\\abc"), "c:\\x.rsr\\abc");
  EXPECT_EQ(orva_nom_effectif(std::string(79, 'a').c_str()), std::string(79, 'a'));
  // 79 characters is the longest name accepted. A longer one becomes empty, and opening it gives
  // null.
  EXPECT_EQ(orva_nom_effectif(std::string(80, 'a').c_str()), "");
  EXPECT_EQ(orva_ouvre_nom(std::string(80, 'a').c_str(), "rb"), nullptr);
}

TEST(ProgramDirectory, RootsKeepTheirSeparator) {
  // Without its separator "c:" would mean the current directory of that drive, not its root.
  EXPECT_EQ(ProgramDirectoryOf("c:\\tolka.exe"), "c:\\");
  EXPECT_EQ(ProgramDirectoryOf("c:\\jeux\\tolka.exe"), "c:\\jeux");
  EXPECT_EQ(ProgramDirectoryOf("/tolka"), "/");
  EXPECT_EQ(ProgramDirectoryOf("/usr/bin/tolka"), "/usr/bin");
  EXPECT_EQ(ProgramDirectoryOf("tolka"), "");
}

// An in-memory tree for the crawl.
struct Tree {
  std::map<std::string, std::vector<std::string>> children;
  std::string marker;
  std::vector<std::string> visited;
};

CrawlFileSystem TreeFs() {
  // Indexing the map gives an empty list for a directory that was not listed, so leaves need no
  // entry.
  return CrawlFileSystem{[](const std::string& d, void* c) { return static_cast<Tree*>(c)->children[d]; },
                         [](const std::string& d, void* c) {
                           auto* tree = static_cast<Tree*>(c);
                           // Recorded before the comparison, so the directory that ends the crawl
                           // is in the list as well.
                           tree->visited.push_back(d);
                           return d == tree->marker;
                         },
                         nullptr, '\\'};
}

TEST(Crawl, DepthFirstInEnumerationOrderSkippingDotNames) {
  Tree t;
  t.children["c:\\"] = {".hidden", "a", "b"};
  t.children["c:\\a"] = {"x"};
  t.children["c:\\b"] = {"zuror"};
  t.marker = "c:\\b\\zuror";
  CrawlFileSystem fs = TreeFs();
  // The callbacks cast the context to Tree, so it must be set before the crawl starts.
  fs.context = &t;
  EXPECT_EQ(CrawlForSystemFiles(fs, "c:\\"), "c:\\b\\zuror");
  // The subtree of a is finished before b is entered, and .hidden is not visited.
  EXPECT_EQ(t.visited, (std::vector<std::string>{"c:\\", "c:\\a", "c:\\a\\x", "c:\\b", "c:\\b\\zuror"}));
}

TEST(Crawl, AnOverLongPathEndsOnlyTheSearchOfItsDirectory) {
  Tree t;
  std::string longName(60, 'L');  // "c:\deep" (7) + 60 + "WINIT.RSR" (9) + 1 = 77: fine; 70 is not
  std::string tooLong(70, 'T');
  t.children["c:\\"] = {"deep", "later"};
  // By the sum above tooLong makes 87, which is over the limit. "never" would fit but comes after
  // it, so it is dropped with the rest of deep, while the crawl goes on to "later".
  t.children["c:\\deep"] = {longName, tooLong, "never"};
  t.children["c:\\later"] = {};
  t.marker = "c:\\later";
  CrawlFileSystem fs = TreeFs();
  fs.context = &t;
  EXPECT_EQ(CrawlForSystemFiles(fs, "c:\\"), "c:\\later");
  EXPECT_EQ(t.visited, (std::vector<std::string>{"c:\\", "c:\\deep", "c:\\deep\\" + longName, "c:\\later"}));
}

}  // namespace

namespace {

TEST(ErrorTrace, WrittenAtExitInTheTerminalsEncoding) {
  orva_oublie_repertoires();
  testing::internal::CaptureStdout();
  // The trace holds Windows-1252 bytes: \xE9 is an e with an acute accent and \x80 the euro sign.
  // Elsewhere than on Windows they come out as UTF-8, in two and three bytes.
  orva_trace("r\xE9pertoire \x80");
  orva_ecrit_trace();
  std::string out = testing::internal::GetCapturedStdout();
#ifdef _WIN32
  EXPECT_EQ(out, "r\xE9pertoire \x80\r\n");
#else
  EXPECT_EQ(out, "r\xC3\xA9pertoire \xE2\x82\xAC\r\n");
#endif
  EXPECT_EQ(orva_contenu_trace(), "");  // disposed of
}

}  // namespace
