#include "game/engine/expert_search.h"
#include "game/engine/transposition_table.h"
#include "tools/engine/command_line.h"
#include "tools/engine/commands.h"
#include "tools/engine/json_output.h"

// The value of a position under best play by both sides: the Expert search deepened until it proves
// the value or its time runs out (then "exact" is false and the value is that of the deepest search).
int RunSolveCommand(const std::vector<std::string>& args) {
  const CommandLine line(args, {"rules", "side", "time-ms", "table-mb", "endgame"}, {});
  SearchContext context;
  context.rules = line.Rules();
  const int side = static_cast<int>(line.Integer("side", 0, 1));
  context.timeBudgetMs = static_cast<std::int32_t>(line.IntegerOr("time-ms", 1, 86400000, 60000));
  context.maxDepth = 127;
  TranspositionTable table(static_cast<size_t>(line.IntegerOr("table-mb", 1, 4096, 256)));
  context.table = &table;
  if (line.Has("endgame")) {
    context.endgame = LoadEndgameOrThrow(line.Value("endgame"), context.rules);
  }
  const Board board = ParseBoard(line.Positional(), "board");
  const ExpertResult r = ExpertSearch(context, side, board);
  JsonObject()
      .Field("value", static_cast<std::int64_t>(r.value))
      .Field("move", static_cast<std::int64_t>(r.move))
      .Field("exact", r.exact)
      .Field("depth", static_cast<std::int64_t>(r.depth))
      .Field("nodes", static_cast<std::int64_t>(context.nodes))
      .Field("ms", r.milliseconds)
      .Print();
  return 0;
}
