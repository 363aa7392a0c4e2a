#include <cstdio>
#include <string>

#include "game/engine/clear_board.h"
#include "game/engine/game_over.h"
#include "game/engine/moves.h"
#include "game/engine/options.h"
#include "game/engine/random_range.h"
#include "game/engine/search.h"
#include "tools/engine/command_line.h"
#include "tools/engine/commands.h"
#include "tools/engine/json_output.h"
#include "tools/engine/players.h"

namespace {

// The board as a player sees it: side 1's row on top, right to left, side 0's row below.
void PrintBoard(const Board& board) {
  std::fprintf(stderr, "          11  10   9   8   7   6\n   side 1 ");
  for (int p = 11; p >= 6; --p) {
    std::fprintf(stderr, "%3d ", board[p]);
  }
  std::fprintf(stderr, "  store %d\n   side 0 ", board[kStoreOfSide1]);
  for (int p = 0; p <= 5; ++p) {
    std::fprintf(stderr, "%3d ", board[p]);
  }
  std::fprintf(stderr, "  store %d\n           0   1   2   3   4   5\n", board[kStoreOfSide0]);
}

// --depthN D (a plain depth) or --levelN L (a level of the game), the Expert level with --time-ms.
PlayerSpec SideSpec(const CommandLine& line, int side) {
  const std::string depth = "depth" + std::to_string(side);
  const std::string level = "level" + std::to_string(side);
  if (line.Has(depth) == line.Has(level)) {
    throw UsageError("give one of --" + depth + " and --" + level);
  }
  PlayerSpec spec = line.Has(depth) ? DepthPlayer(static_cast<std::int16_t>(line.Integer(depth, 0, 32)))
                                    : ParseLevel(line.Value(level), "--" + level);
  spec.timeMs = static_cast<std::int32_t>(line.IntegerOr("time-ms", 1, 3600000, spec.timeMs));
  return spec;
}

}  // namespace

// Plays one game between two searches. The starting side is drawn as the who-starts dialog draws it
// (side 0, the human's seat, starts when RandomRange(0, 10000) > 5000), then ClearBoard and 4 stones
// a pit. A side whose search names no move passes, as the computer does in the game. The game stops
// unfinished after --max-plies turns or when both sides pass in a row (nothing could ever change).
int RunSelfplayCommand(const std::vector<std::string>& args) {
  const CommandLine line(args, {"rules", "depth0", "depth1", "level0", "level1", "time-ms", "seed", "max-plies"},
                         {"no-time-limit", "verbose"});
  rules = line.Rules();
  Player players[2] = {Player(SideSpec(line, 0)), Player(SideSpec(line, 1))};
  const std::int32_t seed = static_cast<std::int32_t>(line.Integer("seed", INT32_MIN, INT32_MAX));
  const std::int64_t maxPlies = line.IntegerOr("max-plies", 1, 1000000, 1000);
  const bool verbose = line.Switch("verbose");
  if (!line.Positional().empty()) {
    throw UsageError("selfplay takes no board (got \"" + line.Positional()[0] + "\")");
  }
  if (line.Switch("no-time-limit")) {
    StopSearchClock();
  }

  randSeed = seed;
  const bool humanFirst = RandomRange(0, 10000) > 5000;
  Board board{};
  StoneLooks looks;  // the game shows them; drawn here so that the random sequence is the game's
  ClearBoard(board, looks);
  for (int p = 0; p < kPitCount; ++p) {
    board[p] = 4;
  }
  if (verbose) {
    std::fprintf(stderr, "%s rules, side 0 plays %s, side 1 %s; side %d starts\n", RulesName(rules),
                 players[0].Spec().name.c_str(), players[1].Spec().name.c_str(), humanFirst ? 0 : 1);
    PrintBoard(board);
  }

  std::string moves = "[";
  int side = humanFirst ? 0 : 1;
  int plies = 0;
  int passesInARow = 0;
  std::uint8_t winner = 0;
  std::int16_t rest0 = 0;
  std::int16_t rest1 = 0;
  bool finished = false;
  std::uint64_t nodes = 0;
  for (;;) {
    if (CheckGameOver(board, winner, rest0, rest1)) {
      finished = true;
      break;
    }
    if (plies >= maxPlies || passesInARow >= 2) {
      break;
    }
    const PlayerMove chosen = players[side].Choose(rules, side, board, randSeed, false);
    const std::int16_t move = chosen.move;
    const std::int16_t value = chosen.value;
    nodes += chosen.nodes;
    if (move >= 0 && !PlayMove(static_cast<std::int16_t>(side), board, move, false)) {
      throw std::runtime_error("the search chose an illegal move");
    }
    passesInARow = move >= 0 ? 0 : passesInARow + 1;
    ++plies;
    moves += (plies > 1 ? "," : "");
    moves += JsonObject()
                 .Field("side", static_cast<std::int64_t>(side))
                 .Field("pit", static_cast<std::int64_t>(move))
                 .Field("value", static_cast<std::int64_t>(value))
                 .Field("ms", chosen.milliseconds)
                 .Text();
    if (verbose) {
      if (move >= 0) {
        std::fprintf(stderr, "\n%d. side %d plays pit %d (%d in its row), value %d\n", plies, side, move + 6 * side,
                     move, value);
      } else {
        std::fprintf(stderr, "\n%d. side %d has no move and passes\n", plies, side);
      }
      PrintBoard(board);
    }
    side = 1 - side;
  }
  moves += "]";

  JsonObject out;
  out.Field("rules", RulesName(rules)).Field("seed", static_cast<std::int64_t>(seed)).Field("humanFirst", humanFirst);
  out.Raw("moves", moves).Field("plies", static_cast<std::int64_t>(plies)).Field("finished", finished);
  out.Raw("stores", JsonPair(board[kStoreOfSide0], board[kStoreOfSide1]));
  if (finished) {
    out.Raw("rest", JsonPair(rest0, rest1)).Field("winner", static_cast<std::int64_t>(winner));
  } else {
    out.Raw("rest", JsonPair(rest0, rest1)).Null("winner");
  }
  out.Field("nodes", static_cast<std::int64_t>(nodes));
  out.Print();
  if (verbose) {
    if (finished) {
      std::fprintf(stderr, "\ngame over: side 0 %d (%d collected), side 1 %d (%d collected): %s\n",
                   board[kStoreOfSide0], rest0, board[kStoreOfSide1], rest1,
                   winner == kNoWinner ? "a draw"
                   : winner == 0       ? "side 0 wins"
                                       : "side 1 wins");
    } else {
      std::fprintf(stderr, "\nstopped unfinished after %d turns\n", plies);
    }
  }
  return 0;
}
