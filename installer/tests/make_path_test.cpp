// MakePath against a recorded machine: which drive is selected, which directories are entered and made.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "installer/core/make_path.h"

namespace {

// Each callback writes to log before it answers, so refused calls are recorded too and a test can
// compare MakePath's exact order of calls.
struct FakeMachine {
  std::set<char> drives{'C', 'D'};
  std::set<std::string> directories{"C:\\TOLKA"};
  std::set<std::string> unmakeable;
  std::vector<std::string> log;

  PathOperations Operations() {
    // The lambdas capture nothing and get their machine back through c, which is the `this` given
    // last. The FakeMachine must therefore outlive the PathOperations made from it.
    return {[](char letter, void* c) {
              auto* m = static_cast<FakeMachine*>(c);
              m->log.push_back(std::string("drive ") + letter);
              return m->drives.count(letter) != 0;
            },
            [](const char* path, void* c) {
              auto* m = static_cast<FakeMachine*>(c);
              m->log.push_back(std::string("cd ") + path);
              return m->directories.count(path) != 0;
            },
            [](const char* path, void* c) {
              auto* m = static_cast<FakeMachine*>(c);
              m->log.push_back(std::string("mkdir ") + path);
              if (m->unmakeable.count(path)) return false;
              m->directories.insert(path);
              return true;
            },
            this};
  }
};

TEST(MakePath, CreatesEveryMissingLevel) {
  FakeMachine m;
  // The lower-case letter selects drive D while the paths keep the spelling given, and the
  // trailing backslash adds no empty third level.
  EXPECT_TRUE(MakePath("d:\\JEUX\\NEW\\", m.Operations()));
  const std::vector<std::string> expected = {"drive D", "cd d:\\JEUX", "mkdir d:\\JEUX", "cd d:\\JEUX\\NEW",
                                             "mkdir d:\\JEUX\\NEW"};
  EXPECT_EQ(m.log, expected);
}

TEST(MakePath, AnExistingPathIsOnlyEntered) {
  FakeMachine m;
  EXPECT_TRUE(MakePath("C:\\TOLKA", m.Operations()));
  EXPECT_EQ(m.log, (std::vector<std::string>{"drive C", "cd C:\\TOLKA"}));
}

TEST(MakePath, FailsWithoutADriveOrWhenALevelCannotBeMade) {
  struct Case {
    const char* path;
    bool ok;
  } cases[] = {
      {"\\JEUX", false},   {"JEUX", false},     {"", false},
      {"1:\\JEUX", false}, {"E:\\JEUX", false},  // no drive E
      {"C:", true},        {"C:\\", true},      {"D:\\BAD\\X", false},
  };
  for (const Case& c : cases) {
    // A fresh machine for each case, so directories made by one path cannot help the next.
    FakeMachine m;
    // Makes "D:\\BAD\\X" fail at its first level. "C:" and "C:\\" name no level below the drive
    // and still count as success.
    m.unmakeable.insert("D:\\BAD");
    EXPECT_EQ(MakePath(c.path, m.Operations()), c.ok) << c.path;
  }
}

TEST(MakePath, StopsAtTheFirstLevelThatCannotBeMade) {
  FakeMachine m;
  m.unmakeable.insert("D:\\A\\B");
  EXPECT_FALSE(MakePath("D:\\A\\B\\C", m.Operations()));
  // The last call is the refused one, so level C was never tried. D:\A, made before it, stays: a
  // failure undoes nothing.
  EXPECT_EQ(m.log.back(), "mkdir D:\\A\\B");
  EXPECT_EQ(m.directories.count("D:\\A"), 1u);
}

}  // namespace
