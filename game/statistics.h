// The player's statistics: games won, drawn and lost at each level under each rule set, matches
// won and the longest capture, kept in Tolka.sta beside Tolka.cfg. Every change is written at once
// (atomically); a damaged file is reset, with a note on standard error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/engine/levels.h"

constexpr std::uint32_t kStatisticsMaxCount = 999999999;

struct GameStatistics {
  std::uint32_t won[2][kLevelCount];  // [rules][level]
  std::uint32_t drawn[2][kLevelCount];
  std::uint32_t lost[2][kLevelCount];
  std::uint32_t matchesWon;
  std::uint32_t longestCapture;  // stones, in one move of the human's
};

extern GameStatistics statistics;
// Where the statistics are kept; empty: nowhere (nothing is read or written).
extern std::string statisticsPath;

// The file's text.
std::string WriteStatisticsText(const GameStatistics& s);
// Parses the text; false (out untouched) when it is not a complete statistics file of ours.
bool ReadStatisticsText(std::string_view text, GameStatistics* out);

// True when the last LoadStatistics found a file it could not read, or something other than a
// regular file (a pipe, a device, a folder): it is kept as it is and SaveStatistics writes nothing.
extern bool statisticsFileKept;

// Reads statisticsPath into `statistics`: a missing file gives zeros; a damaged one zeros, a note on
// standard error, and a fresh file; one that cannot be read or is not a regular file zeros, a note,
// and is kept (statisticsFileKept). Never waits on a pipe. Returns false when the file was damaged.
bool LoadStatistics();
// Writes `statistics` to statisticsPath; false (the old file kept) when it could not be written or
// must not be (statisticsFileKept, or no longer a regular file).
bool SaveStatistics();

// Each counts one event and saves. winner: 0 the human, 1 the computer, anything else a draw.
void RecordGameResult(std::int16_t rules, std::int16_t level, std::uint8_t winner);
void RecordMatchWon();
void RecordCapture(std::uint32_t stones);
// Zeros everything and saves.
void ResetStatistics();
