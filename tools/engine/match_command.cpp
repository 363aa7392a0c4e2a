/*
 * Plays a series of games between two players on several threads and prints one JSON summary. The
 * options become two PlayerSpecs, from which each worker builds its own pair of Players. Workers
 * draw game numbers from a shared counter and write each outcome to that game's own slot, so the
 * results need no lock. The totals are made only after the threads are joined. The global rules
 * and the search clock are shared by all games and must be set before the first thread starts.
 */
#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "game/engine/clear_board.h"
#include "game/engine/game_over.h"
#include "game/engine/moves.h"
#include "game/engine/options.h"
#include "tools/engine/command_line.h"
#include "tools/engine/commands.h"
#include "tools/engine/json_output.h"
#include "tools/engine/players.h"

namespace {

// A cap on the turns of one game, passes included, so that two players who go on without an end
// cannot hold a worker for ever.
constexpr int kMaxPlies = 1000;

// The arrays are indexed by player, which is also the side on the board: index 0 is the first
// player even in games that the second one starts.
struct GameOutcome {
  int difference = 0;  // final stores, the first player's minus the second's
  // Stays false when the ply cap or two passes in a row stopped the game. Its stores are still
  // compared, so such a game counts as a win, draw or loss as well as unfinished.
  bool finished = false;
  std::int64_t msTotal[2] = {0, 0};
  std::int64_t msMax[2] = {0, 0};
  std::int64_t moves[2] = {0, 0};
};

// One game: `first` (0 or 1, which of the two players) starts. The first player sits on side 0.
GameOutcome PlayGame(std::int16_t rulesValue, Player* players[2], int first, std::int32_t seed) {
  for (int k = 0; k < 2; ++k) {
    players[k]->NewGame();
  }
  Board board{};
  StoneLooks looks;  // the game shows them; drawn here so that the random sequence is the game's
  {
    // The draws step the one global random state, which the games running at once share.
    static std::mutex globalRandom;
    // The lock ends with this block, before any search begins, so the games themselves run side by
    // side.
    const std::lock_guard<std::mutex> hold(globalRandom);
    ClearBoard(board, looks);
  }
  for (int p = 0; p < kPitCount; ++p) {
    board[p] = 4;
  }
  GameOutcome out;
  // Each game steps its own copy, handed to Choose by reference, so its noise does not depend on
  // what other threads draw in the meantime.
  std::int32_t randomState = seed;
  int side = first;
  int passesInARow = 0;
  std::uint8_t winner = 0;
  std::int16_t rest0 = 0;
  std::int16_t rest1 = 0;
  for (int ply = 0; ply < kMaxPlies && passesInARow < 2; ++ply) {
    // Tested before a move is asked for, so no player has to search a board on which the game is
    // already over.
    if (CheckGameOver(board, winner, rest0, rest1)) {
      out.finished = true;
      break;
    }
    const PlayerMove m = players[side]->Choose(rulesValue, side, board, randomState, false);
    // A negative move is a pass: the board stays as it is and the turn goes over.
    if (m.move >= 0) {
      // PlayMove reads the global rules; each game's are the same, set before the threads start.
      if (!PlayMove(static_cast<std::int16_t>(side), board, m.move, false)) {
        throw std::runtime_error("a player chose an illegal move");
      }
    }
    // Only passes that follow each other count: pass, move, pass leaves 1, while pass, pass gives
    // 2 and ends the loop.
    passesInARow = m.move >= 0 ? 0 : passesInARow + 1;
    out.msTotal[side] += m.milliseconds;
    out.msMax[side] = std::max(out.msMax[side], m.milliseconds);
    // A pass counts as a move here, since its search took time too and belongs in the mean.
    ++out.moves[side];
    side = 1 - side;
  }
  out.difference = board[kStoreOfSide0] - board[kStoreOfSide1];
  return out;
}

// Reads the options that end in the player's number k, such as level0 or depth1, over the defaults
// of the level or depth chosen.
PlayerSpec Spec(const CommandLine& line, int k) {
  const std::string level = "level" + std::to_string(k);
  const std::string depth = "depth" + std::to_string(k);
  // Equal answers mean that both options were given or neither was; both cases are refused.
  if (line.Has(depth) == line.Has(level)) {
    throw UsageError("give one of --" + depth + " and --" + level);
  }
  PlayerSpec spec = line.Has(depth) ? DepthPlayer(static_cast<std::int16_t>(line.Integer(depth, 0, 32)))
                                    : ParseLevel(line.Value(level), "--" + level);
  const std::string time = "time-ms" + std::to_string(k);
  // The player's own option wins over the common one, which wins over the level's default. With
  // --time-ms 500 --time-ms1 2000 player 0 gets 500 and player 1 gets 2000.
  spec.timeMs =
      static_cast<std::int32_t>(line.IntegerOr(time, 1, 3600000, line.IntegerOr("time-ms", 1, 3600000, spec.timeMs)));
  const std::string weight = "side-weight" + std::to_string(k);
  spec.sideStonesWeight = static_cast<std::int16_t>(line.IntegerOr(weight, 0, 16, spec.sideStonesWeight));
  const std::string endgame = "endgame" + std::to_string(k);
  if (line.Has(endgame)) {
    // The spec holds just a pointer, so the copies of this player in all workers read the same
    // database.
    spec.endgame = LoadEndgameOrThrow(line.Value(endgame), line.Rules());
  }
  return spec;
}

}  // namespace

// N games between two players, who starts alternating (game g: the first player when g is even), game g
// with the seed S + g. Wins, draws and losses are the first player's; points count a draw as a half.
int RunMatchCommand(const std::vector<std::string>& args) {
  const CommandLine line(args,
                         {"rules", "level0", "level1", "depth0", "depth1", "time-ms", "time-ms0", "time-ms1",
                          "side-weight0", "side-weight1", "endgame0", "endgame1", "games", "seed", "jobs"},
                         {"no-time-limit"});
  rules = line.Rules();
  const PlayerSpec specs[2] = {Spec(line, 0), Spec(line, 1)};
  const int games = static_cast<int>(line.Integer("games", 1, 100000));
  // Half the 32-bit range leaves room for adding the game number: at most 1073741823 + 99999,
  // which cannot overflow.
  const std::int32_t seed = static_cast<std::int32_t>(line.Integer("seed", INT32_MIN / 2, INT32_MAX / 2));
  const int jobs = static_cast<int>(line.IntegerOr("jobs", 1, 64, 1));
  if (!line.Positional().empty()) {
    throw UsageError("match takes no board (got \"" + line.Positional()[0] + "\")");
  }
  if (line.Switch("no-time-limit")) {
    StopSearchClock();
  }
  // Sized before the workers start and not resized while they run, so each can write its own
  // element without a lock.
  std::vector<GameOutcome> outcomes(static_cast<size_t>(games));
  std::atomic<int> next{0};
  std::mutex failureLock;
  std::string failure;
  auto worker = [&]() {
    try {
      Player a(specs[0]);
      Player b(specs[1]);
      // The atomic increment hands each number to one worker only. Each worker stops at its first
      // number past the end, so 10 games on 4 threads leave the counter at 14 if none fails.
      for (int g = next++; g < games; g = next++) {
        // The first player sits on side 0 and starts the even games.
        Player* seats[2] = {&a, &b};
        outcomes[static_cast<size_t>(g)] = PlayGame(rules, seats, g % 2 == 0 ? 0 : 1, seed + g);
      }
    } catch (const std::exception& error) {
      // An exception that left the thread's function would end the program. Its text is kept and
      // thrown again after the join; this worker takes no more games, the others go on.
      const std::lock_guard<std::mutex> hold(failureLock);
      failure = error.what();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(std::min(jobs, games)));
  for (int j = 0; j < std::min(jobs, games); ++j) {
    threads.emplace_back(worker);
  }
  for (std::thread& t : threads) {
    t.join();
  }
  // Needs no lock, as the joins above have ended every writer.
  if (!failure.empty()) {
    throw std::runtime_error(failure);
  }
  int wins = 0;
  int draws = 0;
  int losses = 0;
  int unfinished = 0;
  std::int64_t msTotal[2] = {0, 0};
  std::int64_t msMax[2] = {0, 0};
  std::int64_t moves[2] = {0, 0};
  std::int64_t difference = 0;
  for (const GameOutcome& o : outcomes) {
    wins += o.difference > 0;
    draws += o.difference == 0;
    losses += o.difference < 0;
    unfinished += !o.finished;
    difference += o.difference;
    for (int k = 0; k < 2; ++k) {
      msTotal[k] += o.msTotal[k];
      msMax[k] = std::max(msMax[k], o.msMax[k]);
      moves[k] += o.moves[k];
    }
  }
  // The mean is over moves, not over games, so long games weigh more. A player who never came to
  // move gets 0.0 in place of a division by zero.
  auto mean = [&](int k) {
    return moves[k] > 0 ? static_cast<double>(msTotal[k]) / static_cast<double>(moves[k]) : 0.0;
  };
  char meanText[2][32];
  for (int k = 0; k < 2; ++k) {
    std::snprintf(meanText[k], sizeof meanText[k], "%.1f", mean(k));
  }
  char pointsText[32];
  // For example, 5 wins and 2 draws in 10 games give (5 + 1) / 10, printed as 0.600.
  std::snprintf(pointsText, sizeof pointsText, "%.3f", (wins + 0.5 * draws) / games);
  JsonObject()
      .Field("rules", RulesName(rules))
      .Field("player0", specs[0].name.c_str())
      .Field("player1", specs[1].name.c_str())
      .Field("games", static_cast<std::int64_t>(games))
      .Field("wins", static_cast<std::int64_t>(wins))
      .Field("draws", static_cast<std::int64_t>(draws))
      .Field("losses", static_cast<std::int64_t>(losses))
      .Raw("points", pointsText)
      .Field("unfinished", static_cast<std::int64_t>(unfinished))
      .Field("storeDifference", difference)
      .Raw("meanMs", "[" + std::string(meanText[0]) + "," + meanText[1] + "]")
      .Raw("maxMs", JsonPair(msMax[0], msMax[1]))
      .Print();
  return 0;
}
