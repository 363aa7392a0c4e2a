// The nine-game match: three sets of three games against the computer, each game scored and added
// to one program-wide record, which the score sheet shows.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

struct MatchRow {
  std::int16_t winPoints;   // 12 a win, 6 a draw, 0 a loss
  std::int16_t bonus;       // a winner's stones beyond 24, else 0
  std::int16_t gamePoints;  // winPoints + bonus
};

struct MatchSet {
  MatchRow games[3];
  MatchRow sums;  // the three game rows added field by field
  std::int16_t setPoints;
};

struct MatchPlayer {
  MatchSet sets[3];
  std::int16_t matchPoints;
};

struct MatchRecord {
  std::int16_t currentSet;  // 0 to 2; 3 once the match is over
  std::int16_t gameInSet;   // 0 to 2
  MatchPlayer players[2];   // 0 the human, 1 the computer
};

extern MatchRecord matchRecord;

constexpr std::int16_t kGamesPerSet = 3;
constexpr std::int16_t kSetsPerMatch = 3;

// Every field to zero (New match).
void ResetMatch();

// Scores the game being played in `record` from the final stores of the human (score0) and of the
// computer (score1), recomputes the sums, set points and match points, and moves on to the next
// game. Returns true when that was the ninth game. A record already over is left alone (true).
bool ScoreMatchGame(MatchRecord& record, std::int16_t score0, std::int16_t score1);

// ScoreMatchGame on matchRecord, then the score sheet. True when the match is over.
bool RecordMatchGame(std::int16_t score0, std::int16_t score1);

// The numbers the score sheet shows, as (item, value) in item order: items 3 to 42 for the human
// and 44 to 83 for the computer, games not yet played and sets not yet begun left out.
std::vector<std::pair<std::int16_t, std::int16_t>> ScoreSheetNumbers(const MatchRecord& record);
// The result line of item 84: message 17, 18 or 19, or 0 while both players' match points are 0.
std::int16_t ScoreSheetResultMessage(const MatchRecord& record);

constexpr std::int16_t kScoreSheetDialog = 2000;
constexpr std::int16_t kScoreSheetResultItem = 84;

// The score sheet dialog 2000 (12000); skipped when the template is missing.
void ShowScoreSheet();
