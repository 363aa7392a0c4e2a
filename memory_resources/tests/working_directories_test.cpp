// The volume calls over the working-directory table: the current directory numbered on demand,
// changing by number and by name, and a number outside the table.
#include <gtest/gtest.h>

#include <filesystem>

#include "memory_resources/file_services.h"
#include "memory_resources/system_error.h"
#include "memory_resources/working_directories.h"

namespace {

namespace fs = std::filesystem;

class WorkingDirectories : public ::testing::Test {
 protected:
  fs::path start, a, b;
  // The table is emptied first so that numbers from an earlier test cannot be found. Both
  // directories are built on the absolute start path and so stay valid when a test changes the
  // current directory.
  void SetUp() override {
    orva_oublie_repertoires();
    ClearRecordedSystemErrors();
    start = fs::current_path();
    const fs::path root =
        start / (std::string("wd_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    a = root / "a";
    b = root / "b b";
    fs::create_directories(a);
    fs::create_directories(b);
  }
  void TearDown() override {
    // Leaving the test's directories comes first, because some systems refuse to remove a
    // directory that is current.
    fs::current_path(start);
    fs::remove_all(a.parent_path());
    orva_oublie_repertoires();
  }
};

TEST_F(WorkingDirectories, GetVolNumbersTheCurrentDirectoryOnce) {
  SInt16 first = 0, again = 0;
  char name[8] = "x";
  ASSERT_EQ(GetVol(name, &first), 0);
  EXPECT_GT(first, 0);
  EXPECT_STREQ(name, "");
  fs::current_path(a);
  SInt16 inA = 0;
  GetVol(nullptr, &inA);
  EXPECT_NE(inA, first);
  fs::current_path(start);
  GetVol(nullptr, &again);
  EXPECT_EQ(again, first) << "a directory already in the table keeps its number";
}

TEST_F(WorkingDirectories, SetVolByNumberAndPBHSetVolByNameOrDirectoryField) {
  // Visiting b once puts it in the table; the number obtained is then used from elsewhere.
  fs::current_path(b);
  SInt16 inB = 0;
  GetVol(nullptr, &inB);
  fs::current_path(start);
  EXPECT_EQ(SetVol(nullptr, inB), 0);
  EXPECT_EQ(fs::current_path(), b);

  const std::string pathA = a.string();
  // ioResult starts at -1 so that the 0 checked below proves it was written.
  HParamBlockRec byName{pathA.c_str(), 0, 0, -1};
  EXPECT_EQ(PBHSetVol(&byName), 0);
  EXPECT_EQ(byName.ioResult, 0);
  EXPECT_EQ(fs::current_path(), a);

  // An empty name and a zero ioVRefNum leave ioWDDirID to supply the number.
  HParamBlockRec byField{"", 0, inB, -1};
  EXPECT_EQ(PBHSetVol(&byField), 0);
  EXPECT_EQ(fs::current_path(), b);
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

TEST_F(WorkingDirectories, ANumberOutsideTheTableIsReportedAndNothingChanges) {
  SInt16 here = 0;
  GetVol(nullptr, &here);
  // Only one directory is registered, so here + 1 is the first number past the table. 0 and -3
  // fail the range test in PBHSetVol, while 32767 passes it and fails in the table lookup.
  for (SInt16 bad : {SInt16(here + 1), SInt16(0), SInt16(-3), SInt16(32767)}) {
    ClearRecordedSystemErrors();
    EXPECT_EQ(SetVol(nullptr, bad), 1) << bad;
    EXPECT_EQ(RecordedSystemErrors(), std::vector<std::string>{kPBHSetVolBadPath}) << bad;
    EXPECT_EQ(fs::current_path(), start);
  }
  const std::string nowhere = (a / "nowhere").string();
  HParamBlockRec missing{nowhere.c_str(), 0, 0, 0};
  EXPECT_EQ(PBHSetVol(&missing), 1) << "a name that is no directory fails";
  EXPECT_EQ(fs::current_path(), start);
}

}  // namespace
