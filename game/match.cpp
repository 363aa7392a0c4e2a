/*
 * Keeps the match score and prepares it for the score sheet. ScoreMatchGame writes one game into
 * the row chosen by currentSet and gameInSet, rebuilds the totals and then advances those two
 * indices. ScoreSheetNumbers reads the same indices to tell which games have been played. Rows not
 * yet reached count as zero in the totals, so a new match has to start from a cleared record.
 */
#include "game/match.h"

#include <cstring>

#include "game/messages.h"

MatchRecord matchRecord{};

void ResetMatch() { std::memset(&matchRecord, 0, sizeof matchRecord); }

namespace {

// Sums are rebuilt from the game rows each time, so running this again on the same rows does not
// count a game twice.
void RecomputeTotals(MatchRecord& record) {
  for (MatchPlayer& player : record.players) {
    for (MatchSet& set : player.sets) {
      set.sums = MatchRow{0, 0, 0};
      for (MatchRow& row : set.games) {
        row.gamePoints = std::int16_t(row.winPoints + row.bonus);
        set.sums.winPoints = std::int16_t(set.sums.winPoints + row.winPoints);
        set.sums.bonus = std::int16_t(set.sums.bonus + row.bonus);
        set.sums.gamePoints = std::int16_t(set.sums.gamePoints + row.gamePoints);
      }
    }
  }
  // A set's points: what the player's set total exceeds the opponent's first game of the set by;
  // a difference of 0 or less leaves the set points as they were.
  for (int p = 0; p < 2; ++p) {
    MatchPlayer& player = record.players[p];
    const MatchPlayer& opponent = record.players[1 - p];
    player.matchPoints = 0;
    for (int s = 0; s < kSetsPerMatch; ++s) {
      // With games of 18, 6 and 0 against 0, 6 and 15, the first player gets 24 - 0 = 24 set
      // points and the second 21 - 18 = 3.
      const int d = player.sets[s].sums.gamePoints - opponent.sets[s].games[0].gamePoints;
      if (d > 0) player.sets[s].setPoints = std::int16_t(d);
      player.matchPoints = std::int16_t(player.matchPoints + player.sets[s].setPoints);
    }
  }
}

}  // namespace

bool ScoreMatchGame(MatchRecord& record, std::int16_t score0, std::int16_t score1) {
  // After the ninth game currentSet is 3, which would index past the sets, so this test must come
  // before the rows are taken.
  if (record.currentSet < 0 || record.currentSet >= kSetsPerMatch || record.gameInSet < 0 ||
      record.gameInSet >= kGamesPerSet)
    return true;
  MatchRow& human = record.players[0].sets[record.currentSet].games[record.gameInSet];
  MatchRow& computer = record.players[1].sets[record.currentSet].games[record.gameInSet];
  constexpr std::int16_t kHalf = 24;
  // Only the winner's row is written; the loser's keeps its zeros. A 30 to 18 win gives 12 + 6 =
  // 18 game points.
  if (score1 > score0) {
    computer.winPoints = 12;
    computer.bonus = std::int16_t(score1 - kHalf);
  } else if (score0 > score1) {
    human.winPoints = 12;
    human.bonus = std::int16_t(score0 - kHalf);
  } else {
    human.winPoints = 6;
    computer.winPoints = 6;
  }
  RecomputeTotals(record);
  // The indices advance only after scoring; the third game of a set moves on to game 0 of the
  // next.
  if (++record.gameInSet == kGamesPerSet) {
    record.gameInSet = 0;
    ++record.currentSet;
  }
  return record.currentSet >= kSetsPerMatch;
}

bool RecordMatchGame(std::int16_t score0, std::int16_t score1) {
  const bool over = ScoreMatchGame(matchRecord, score0, score1);
  ShowScoreSheet();
  return over;
}

std::vector<std::pair<std::int16_t, std::int16_t>> ScoreSheetNumbers(const MatchRecord& record) {
  std::vector<std::pair<std::int16_t, std::int16_t>> out;
  std::int16_t item = 3;
  auto put = [&](std::int16_t value) { out.emplace_back(item++, value); };
  for (const MatchPlayer& player : record.players) {
    for (int s = 0; s < kSetsPerMatch; ++s) {
      const MatchSet& set = player.sets[s];
      for (int r = 0; r < 4; ++r) {
        const bool played = s < record.currentSet || (s == record.currentSet && r < record.gameInSet) || r == 3;
        const MatchRow& row = r == 3 ? set.sums : set.games[r];
        if (played) {
          put(row.winPoints);
          put(row.bonus);
          put(row.gamePoints);
        } else {
          // Items left out still use up their numbers, so later values keep their places in the
          // dialog.
          item = std::int16_t(item + 3);
        }
      }
      if (s <= record.currentSet)
        put(set.setPoints);
      else
        ++item;
    }
    put(player.matchPoints);
    // Each player takes 3 sets of 13 items and one match total, 40 in all: 3 to 42. Skipping 43
    // starts the computer at 44.
    ++item;
  }
  return out;
}

std::int16_t ScoreSheetResultMessage(const MatchRecord& record) {
  const int human = record.players[0].matchPoints, computer = record.players[1].matchPoints;
  if (human == 0 && computer == 0) return 0;
  if (computer > human) return kMsgComputerWon;
  if (human > computer) return kMsgHumanWon;
  return kMsgDraw;
}
