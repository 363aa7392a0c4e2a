// The statistics file: a round trip, the damaged files it refuses, a damaged file reset with a
// note and written afresh, and the counting of results, matches and captures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "game/statistics.h"
#include "memory_resources/file_writing/tests/temporary_folder.h"

namespace {

class StatisticsTest : public ::testing::Test {
 protected:
  std::filesystem::path folder;
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("tolka-stats-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    statisticsPath = (folder / "Tolka.sta").string();
    statistics = GameStatistics{};
    statisticsFileKept = false;
  }
  void TearDown() override {
    statisticsPath.clear();
    statisticsFileKept = false;
    statistics = GameStatistics{};
    std::filesystem::remove_all(folder);
  }
  std::string FileText() const {
    std::ifstream in(statisticsPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void WriteFile(const std::string& text) const { std::ofstream(statisticsPath, std::ios::binary) << text; }
};

GameStatistics Sample() {
  GameStatistics s{};
  for (int r = 0; r < 2; ++r)
    for (int l = 0; l < kLevelCount; ++l) {
      s.won[r][l] = std::uint32_t(1 + r * 10 + l);
      s.drawn[r][l] = std::uint32_t(l);
      s.lost[r][l] = std::uint32_t(100 * r + 7);
    }
  s.matchesWon = 3;
  s.longestCapture = 12;
  return s;
}

bool Same(const GameStatistics& a, const GameStatistics& b) { return WriteStatisticsText(a) == WriteStatisticsText(b); }

TEST_F(StatisticsTest, RoundTrip) {
  const GameStatistics s = Sample();
  GameStatistics back{};
  ASSERT_TRUE(ReadStatisticsText(WriteStatisticsText(s), &back));
  EXPECT_TRUE(Same(back, s));
  EXPECT_EQ(WriteStatisticsText(GameStatistics{}).rfind("TOLKA_STATISTICS_1\nstandard 0 0 0 0\n", 0), 0u);
}

TEST_F(StatisticsTest, DamagedTextsAreRefused) {
  const std::string good = WriteStatisticsText(Sample());
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  const struct {
    std::string text;
    const char* what;
  } cases[] = {
      {"", "empty"},
      {good.substr(0, good.size() / 2), "truncated"},
      {replaced("TOLKA_STATISTICS_1", "TOLKA_STATISTICS_2"), "another version"},
      {replaced("standard 0 1 0 7", "standard 0 1 x 7"), "a letter"},
      {replaced("standard 0 1 0 7", "standard 0 1 -1 7"), "a negative count"},
      {replaced("standard 0 1 0 7", "standard 0 1 0 7 9"), "a count too many"},
      {replaced("standard 0 1 0 7", "standard 3 1 0 7"), "levels out of order"},
      {replaced("standard 0 1 0 7", "standard 0 1 0 9999999999"), "a count past nine digits"},
      {replaced("capture 12", "capture 49"), "a capture of more stones than there are"},
      {replaced("matches 3", "match 3"), "a misspelt key"},
      {good + "extra\n", "a line too many"},
      {std::string(5000, '\n'), "too large"},
  };
  for (const auto& c : cases) {
    GameStatistics out = Sample();
    out.matchesWon = 77;
    EXPECT_FALSE(ReadStatisticsText(c.text, &out)) << c.what;
    EXPECT_EQ(out.matchesWon, 77u) << c.what;
  }
  // Windows line ends are read as well.
  std::string crlf;
  for (char ch : good) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  GameStatistics back{};
  EXPECT_TRUE(ReadStatisticsText(crlf, &back));
}

TEST_F(StatisticsTest, ADamagedFileIsResetAndWrittenAfresh) {
  WriteFile("TOLKA_STATISTICS_1\nstandard 0 garbage\n");
  statistics.matchesWon = 5;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(LoadStatistics());
  const std::string note = testing::internal::GetCapturedStderr();
  EXPECT_NE(note.find("damaged"), std::string::npos) << note;
  EXPECT_TRUE(Same(statistics, GameStatistics{}));
  EXPECT_EQ(FileText(), WriteStatisticsText(GameStatistics{}));
  // A missing file is no damage: zeros, nothing said.
  std::filesystem::remove(statisticsPath);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(LoadStatistics());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(StatisticsTest, ResultsMatchesAndCapturesAreCountedAndKept) {
  RecordGameResult(0, 2, 0);
  RecordGameResult(0, 2, 1);
  RecordGameResult(1, 4, 255);
  RecordGameResult(1, 9, 0);  // no such level: not counted
  RecordMatchWon();
  RecordCapture(6);
  RecordCapture(4);  // shorter: the longest stays
  EXPECT_EQ(statistics.won[0][2], 1u);
  EXPECT_EQ(statistics.lost[0][2], 1u);
  EXPECT_EQ(statistics.drawn[1][4], 1u);
  EXPECT_EQ(statistics.matchesWon, 1u);
  EXPECT_EQ(statistics.longestCapture, 6u);
  const GameStatistics kept = statistics;
  statistics = GameStatistics{};
  ASSERT_TRUE(LoadStatistics());
  EXPECT_TRUE(Same(statistics, kept));
  ResetStatistics();
  ASSERT_TRUE(LoadStatistics());
  EXPECT_TRUE(Same(statistics, GameStatistics{}));
}

#ifndef _WIN32
// Before, a pipe at Tolka.sta stopped the game at start (the read waited for a writer) and, taken
// for a damaged file, was written into. Now it is kept: zeros, a note, and no save. A guard ends the
// test instead of letting a regression hang it.
TEST_F(StatisticsTest, APipeIsKeptAndNeverWaitedOn) {
  ::alarm(60);
  ASSERT_EQ(::mkfifo(statisticsPath.c_str(), 0600), 0);
  statistics.matchesWon = 5;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(LoadStatistics());
  const std::string note = testing::internal::GetCapturedStderr();
  EXPECT_NE(note.find("kept as it is"), std::string::npos) << note;
  EXPECT_TRUE(statisticsFileKept);
  EXPECT_TRUE(Same(statistics, GameStatistics{}));
  RecordGameResult(0, 2, 0);
  EXPECT_FALSE(SaveStatistics());
  EXPECT_TRUE(std::filesystem::is_fifo(statisticsPath));
  EXPECT_FALSE(std::filesystem::exists(statisticsPath + ".tmp"));
  // One put there during the session is not written into either.
  std::filesystem::remove(statisticsPath);
  EXPECT_TRUE(LoadStatistics());
  EXPECT_FALSE(statisticsFileKept);
  ASSERT_EQ(::mkfifo(statisticsPath.c_str(), 0600), 0);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(SaveStatistics());
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(std::filesystem::is_fifo(statisticsPath));
  ::alarm(0);
}

// A file of mode 000 holds the player's statistics all the same: before, it was taken for no file and
// replaced by the first result.
TEST_F(StatisticsTest, AFileThatCannotBeReadIsNeverReplaced) {
  const std::string text = WriteStatisticsText(Sample());
  WriteFile(text);
  std::string skipReason;
  std::optional<bool> kept = WithUnreadableFile(
      folder, statisticsPath,
      [] {
        testing::internal::CaptureStderr();
        const bool loaded = LoadStatistics();
        testing::internal::GetCapturedStderr();
        RecordGameResult(0, 1, 0);
        return loaded && statisticsFileKept && !SaveStatistics();
      },
      &skipReason);
  std::filesystem::permissions(statisticsPath,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  if (!kept) GTEST_SKIP() << "no unreadable file can be made here: " << skipReason;
  EXPECT_TRUE(*kept);
  EXPECT_EQ(FileText(), text);
}

#endif  // _WIN32

}  // namespace
