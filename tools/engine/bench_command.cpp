#include <chrono>

#include "game/engine/options.h"
#include "game/engine/search.h"
#include "memory_resources/random/random.h"
#include "tools/engine/command_line.h"
#include "tools/engine/commands.h"
#include "tools/engine/json_output.h"

namespace {

struct BenchPosition {
  std::int16_t rulesValue;
  std::int16_t side;
  std::int16_t depth;
  Board board;
};

// The opening for both rule sets and both sides, and a few positions of the middle and the end game.
const BenchPosition kPositions[] = {
    {0, 1, 11, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0}},   {0, 0, 10, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0}},
    {1, 1, 11, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0}},   {1, 0, 10, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0}},
    {0, 1, 11, {0, 5, 6, 1, 7, 2, 3, 0, 8, 1, 2, 5, 4, 4}},   {0, 0, 11, {2, 0, 3, 9, 1, 1, 0, 4, 6, 2, 1, 3, 10, 6}},
    {1, 1, 10, {3, 1, 6, 2, 0, 5, 4, 2, 7, 1, 3, 2, 8, 4}},   {1, 0, 11, {1, 2, 0, 4, 3, 2, 2, 0, 5, 1, 2, 1, 14, 11}},
    {0, 1, 13, {1, 0, 2, 3, 0, 1, 2, 1, 0, 3, 1, 2, 17, 15}}, {1, 0, 12, {2, 1, 0, 3, 1, 2, 0, 2, 1, 3, 2, 0, 16, 15}},
};

}  // namespace

// Searches a fixed set of positions with the clock stopped. The total node count is a signature of
// the search: it changes only when the search itself changes.
int RunBenchCommand(const std::vector<std::string>& args) {
  const CommandLine line(args, {}, {});
  if (!line.Positional().empty()) {
    throw UsageError("bench takes no arguments (got \"" + line.Positional()[0] + "\")");
  }
  StopSearchClock();
  std::uint64_t nodes = 0;
  std::uint64_t checksum = 0;
  const auto start = std::chrono::steady_clock::now();
  for (const BenchPosition& position : kPositions) {
    rules = position.rulesValue;
    searchDepth = position.depth;
    randSeed = 1;
    searchNodeCount = 0;
    std::int16_t move = -1;
    const std::int16_t value = Search(position.side, position.board, move, 0);
    nodes += searchNodeCount;
    checksum = (checksum * 31 + static_cast<std::uint64_t>(value + 32768) * 7 + static_cast<std::uint64_t>(move + 1)) %
               1000000007;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  JsonObject()
      .Field("positions", static_cast<std::int64_t>(std::size(kPositions)))
      .Field("nodes", static_cast<std::int64_t>(nodes))
      .Field("checksum", static_cast<std::int64_t>(checksum))
      .Field("milliseconds", seconds * 1000.0)
      .Field("nodesPerSecond", seconds > 0 ? static_cast<double>(nodes) / seconds : 0.0)
      .Print();
  return 0;
}
