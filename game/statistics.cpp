/*
 * Keeps the player's counts in one global and mirrors them in a small text file after each
 * recorded change. The path has to be set before LoadStatistics; with an empty path the counts
 * live in memory only. Loading also decides whether the file may be replaced, through
 * statisticsFileKept, which SaveStatistics obeys. The recording functions ignore the result of a
 * save, so a failed write costs the file its update but leaves the counts in memory correct.
 */
#include "game/statistics.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "memory_resources/file_writing/whole_file_write.h"
#include "shell/profile_file.h"

GameStatistics statistics{};
std::string statisticsPath;
bool statisticsFileKept = false;

namespace {

constexpr std::string_view kHeader = "TOLKA_STATISTICS_1";
constexpr std::size_t kMaxFileBytes = 4096;
const char* const kRuleNames[2] = {"standard", "relay"};

bool Number(std::string_view word, std::uint32_t* out) {
  // Nine digits at most, so the largest value is 999,999,999, which fits 32 bits.
  if (word.empty() || word.size() > 9) return false;
  for (char c : word)
    if (c < '0' || c > '9') return false;
  std::uint32_t value = 0;
  const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
  if (result.ec != std::errc{} || result.ptr != word.data() + word.size()) return false;
  *out = value;
  return true;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const std::size_t space = line.find(' ');
    // A doubled space gives an empty word, which the word counts in ReadStatisticsText then
    // refuse.
    words.push_back(line.substr(0, space));
    if (space == std::string_view::npos) break;
    line.remove_prefix(space + 1);
  }
  return words;
}

void Bump(std::uint32_t& count) {
  // Stops at the limit instead of wrapping round to zero. The limit must not exceed nine digits,
  // or Number would refuse the file written with it.
  if (count < kStatisticsMaxCount) ++count;
}

}  // namespace

// Lines are found again by position, so their order must match ReadStatisticsText. "relay 2 5 1 3"
// means relay rules, level index 2, five won, one drawn, three lost.
std::string WriteStatisticsText(const GameStatistics& s) {
  std::string out(kHeader);
  out += '\n';
  for (int r = 0; r < 2; ++r)
    for (int l = 0; l < kLevelCount; ++l)
      out += std::string(kRuleNames[r]) + " " + std::to_string(l) + " " + std::to_string(s.won[r][l]) + " " +
             std::to_string(s.drawn[r][l]) + " " + std::to_string(s.lost[r][l]) + "\n";
  out += "matches " + std::to_string(s.matchesWon) + "\n";
  out += "capture " + std::to_string(s.longestCapture) + "\n";
  return out;
}

bool ReadStatisticsText(std::string_view text, GameStatistics* out) {
  if (text.size() > kMaxFileBytes) return false;
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  // The header, one line per rule and level, then two totals: with five levels, 1 + 2 * 5 + 2 =
  // 13. An extra empty line at the end makes 14 and is refused.
  const std::size_t expected = 1 + 2 * kLevelCount + 2;
  if (lines.size() != expected || lines[0] != kHeader) return false;
  // Filled apart from the caller's copy, so a line refused halfway leaves *out untouched.
  GameStatistics s{};
  std::size_t k = 1;
  for (int r = 0; r < 2; ++r) {
    for (int l = 0; l < kLevelCount; ++l, ++k) {
      const std::vector<std::string_view> w = Words(lines[k]);
      std::uint32_t level = 0;
      // The level must equal the loop's own, so lines that are swapped or repeated are refused
      // instead of being counted under the wrong level.
      if (w.size() != 5 || w[0] != kRuleNames[r] || !Number(w[1], &level) || level != std::uint32_t(l) ||
          !Number(w[2], &s.won[r][l]) || !Number(w[3], &s.drawn[r][l]) || !Number(w[4], &s.lost[r][l]))
        return false;
    }
  }
  // With five levels k is 11 here, the matches line, and 12 afterwards, the capture line.
  std::vector<std::string_view> w = Words(lines[k++]);
  if (w.size() != 2 || w[0] != "matches" || !Number(w[1], &s.matchesWon)) return false;
  w = Words(lines[k]);
  // No move captures more than the 48 stones there are.
  if (w.size() != 2 || w[0] != "capture" || !Number(w[1], &s.longestCapture) || s.longestCapture > 48) return false;
  *out = s;
  return true;
}

bool LoadStatistics() {
  // Cleared first, so each early return below leaves zero counts and not those of an earlier load.
  statistics = GameStatistics{};
  statisticsFileKept = false;
  if (statisticsPath.empty()) return true;
  RemoveLeftoverTemporary(statisticsPath);
  std::string text;
  switch (ReadSettingsFile(statisticsPath, kMaxFileBytes, &text)) {
    case SettingsFileRead::Missing:
      return true;  // none yet
    case SettingsFileRead::Unreadable:
    case SettingsFileRead::NotAFile:
      // The player's own file, or something else put there: neither is replaced by zeros.
      statisticsFileKept = true;
      std::fprintf(stderr,
                   "tolka: %s cannot be read or is not a regular file; it is kept as it is and the "
                   "statistics will not be saved\n",
                   statisticsPath.c_str());
      return true;
    case SettingsFileRead::Read:
      break;
  }
  // Unlike a file that cannot be read, one that is read but malformed is replaced at once by
  // zeros. This is the only case that returns false.
  if (!ReadStatisticsText(text, &statistics)) {
    std::fprintf(stderr, "tolka: %s is damaged; the statistics start again from zero\n", statisticsPath.c_str());
    statistics = GameStatistics{};
    SaveStatistics();
    return false;
  }
  return true;
}

bool SaveStatistics() {
  // Refuses without a message: LoadStatistics has already reported a kept file, and an empty path
  // means there is nowhere to save.
  if (statisticsPath.empty() || statisticsFileKept) return false;
  // A pipe or a device put there during the session is not written into (the write would wait).
  if (!IsPlaceForSettingsFile(statisticsPath)) {
    std::fprintf(stderr, "tolka: the statistics could not be saved: %s is not a regular file\n",
                 statisticsPath.c_str());
    return false;
  }
  const std::string failure = WriteWholeFile(statisticsPath, WriteStatisticsText(statistics));
  if (!failure.empty()) {
    std::fprintf(stderr, "tolka: the statistics could not be saved: %s\n", failure.c_str());
    return false;
  }
  return true;
}

void RecordGameResult(std::int16_t rules, std::int16_t level, std::uint8_t winner) {
  const int r = rules != 0 ? 1 : 0;
  // A level outside the table is ignored, which keeps the array index in range; nothing is counted
  // or saved.
  if (level < 0 || level >= kLevelCount) return;
  // Winner 0 is counted as won and 1 as lost; any other value counts as a draw.
  if (winner == 0)
    Bump(statistics.won[r][level]);
  else if (winner == 1)
    Bump(statistics.lost[r][level]);
  else
    Bump(statistics.drawn[r][level]);
  SaveStatistics();
}

void RecordMatchWon() {
  Bump(statistics.matchesWon);
  SaveStatistics();
}

void RecordCapture(std::uint32_t stones) {
  // Equalling the record changes nothing, so no write is made. A value above 48 must not get in,
  // because ReadStatisticsText would then refuse the whole file at the next load and the other
  // counts would be lost with it.
  if (stones <= statistics.longestCapture || stones > 48) return;
  statistics.longestCapture = stones;
  SaveStatistics();
}

void ResetStatistics() {
  // When the file is being kept, only the counts in memory go back to zero; the save is refused
  // and the file stays.
  statistics = GameStatistics{};
  SaveStatistics();
}
