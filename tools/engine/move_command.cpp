#include "game/engine/game_over.h"
#include "game/engine/moves.h"
#include "game/engine/options.h"
#include "tools/engine/command_line.h"
#include "tools/engine/commands.h"
#include "tools/engine/json_output.h"

// An illegal move leaves the board as it was and reports "over" false and "winner" null without looking
// further; "rest" is then the stones on each side of that unchanged board.
int RunMoveCommand(const std::vector<std::string>& args) {
  const CommandLine line(args, {"rules", "side", "pit"}, {});
  rules = line.Rules();
  const std::int16_t side = static_cast<std::int16_t>(line.Integer("side", 0, 1));
  const std::int16_t pit = static_cast<std::int16_t>(line.Integer("pit", 0, 5));
  Board board = ParseBoard(line.Positional(), "board");

  const bool legal = PlayMove(side, board, pit, false);
  JsonObject out;
  out.Field("legal", legal);
  if (!legal) {
    int rest0 = 0;
    int rest1 = 0;
    for (int p = 0; p < 6; ++p) {
      rest0 += board[p];
      rest1 += board[p + 6];
    }
    out.Raw("board", JsonBoard(board)).Field("over", false).Null("winner").Raw("rest", JsonPair(rest0, rest1));
    out.Print();
    return 0;
  }
  std::uint8_t winner = 0;
  std::int16_t rest0 = 0;
  std::int16_t rest1 = 0;
  const bool over = CheckGameOver(board, winner, rest0, rest1);
  out.Raw("board", JsonBoard(board)).Field("over", over);
  if (over) {
    out.Field("winner", static_cast<std::int64_t>(winner));
  } else {
    out.Null("winner");
  }
  out.Raw("rest", JsonPair(rest0, rest1));
  out.Print();
  return 0;
}
