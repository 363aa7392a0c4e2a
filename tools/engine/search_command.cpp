/*
 * Searches single positions, given on the command line or one per line on stdin, and answers in
 * JSON. A plain depth goes through RunOne, which sets the search's global variables and then calls
 * Search; a level goes through a Player with its own context. The clock is switched off, if asked
 * for, before the search starts.
 */
#include <iostream>
#include <sstream>

#include "game/engine/options.h"
#include "game/engine/search.h"
#include "memory_resources/random/random.h"
#include "tools/engine/command_line.h"
#include "tools/engine/commands.h"
#include "tools/engine/json_output.h"
#include "tools/engine/players.h"

namespace {

std::uint32_t FrozenTicks() { return 0; }

constexpr std::int64_t kMaxDepth = 32;

// The callers check the ranges while filling this in; RunOne uses the values as they are.
struct SearchRequest {
  std::int16_t rulesValue;
  std::int16_t side;
  std::int16_t depth;
  std::int32_t seed;
  Board board;
};

// Sets every global it works with on each call, so a batch line starts from its own seed and a
// node count of zero whatever the line before it left behind.
std::string RunOne(const SearchRequest& request) {
  rules = request.rulesValue;
  searchDepth = request.depth;
  randSeed = request.seed;
  searchNodeCount = 0;
  std::int16_t move = -1;
  const std::int16_t value = Search(request.side, request.board, move, 0);
  return JsonObject()
      .Field("move", static_cast<std::int64_t>(move))
      .Field("value", static_cast<std::int64_t>(value))
      .Field("nodes", static_cast<std::int64_t>(searchNodeCount))
      .Field("seed", static_cast<std::int64_t>(randSeed))
      .Text();
}

}  // namespace

// Replaces the tick source for the whole process, and nothing here puts it back. Player::Choose
// picks it up too when its clockStopped is false.
void StopSearchClock() { searchTickSource = &FrozenTicks; }

// --level L: a level of the game; the answer tells also the depth reached and the time taken.
int RunLevelSearch(const CommandLine& line) {
  if (line.Has("depth")) {
    throw UsageError("give one of --depth and --level");
  }
  PlayerSpec spec = ParseLevel(line.Value("level"), "--level");
  // The level's own values are the fallbacks, so an option changes only what it names.
  spec.timeMs = static_cast<std::int32_t>(line.IntegerOr("time-ms", 1, 3600000, spec.timeMs));
  spec.tableMegabytes = static_cast<std::int32_t>(line.IntegerOr("table-mb", 1, 1024, spec.tableMegabytes));
  const std::int16_t rulesValue = line.Rules();
  const int side = static_cast<int>(line.Integer("side", 0, 1));
  // Not const, because a fixed-depth level steps it in Choose and the answer reports the result;
  // the Expert level reports it as given.
  std::int32_t seed = static_cast<std::int32_t>(line.IntegerOr("seed", INT32_MIN, INT32_MAX, 1));
  const Board board = ParseBoard(line.Positional(), "board");
  if (line.Switch("no-time-limit")) {
    StopSearchClock();
  }
  Player player(spec);
  const PlayerMove m = player.Choose(rulesValue, side, board, seed, false);
  JsonObject out;
  out.Field("move", static_cast<std::int64_t>(m.move))
      .Field("value", static_cast<std::int64_t>(m.value))
      .Field("nodes", static_cast<std::int64_t>(m.nodes))
      .Field("seed", static_cast<std::int64_t>(seed))
      .Field("depth", static_cast<std::int64_t>(m.depth))
      .Field("ms", m.milliseconds);
  // Only the Expert search fills this in; for the other levels it would be a meaningless false.
  if (spec.expert) {
    out.Field("exact", m.exact);
  }
  out.Print();
  return 0;
}

int RunSearchCommand(const std::vector<std::string>& args) {
  const CommandLine line(args, {"rules", "side", "depth", "seed", "level", "time-ms", "table-mb"}, {"no-time-limit"});
  if (line.Has("level")) {
    return RunLevelSearch(line);
  }
  // A plain depth search reads neither option, so they are refused and not silently ignored.
  if (line.Has("time-ms") || line.Has("table-mb")) {
    throw UsageError("--time-ms and --table-mb go with --level expert");
  }
  SearchRequest request{};
  request.rulesValue = line.Rules();
  request.side = static_cast<std::int16_t>(line.Integer("side", 0, 1));
  request.depth = static_cast<std::int16_t>(line.Integer("depth", 0, kMaxDepth));
  request.seed = static_cast<std::int32_t>(line.Integer("seed", INT32_MIN, INT32_MAX));
  request.board = ParseBoard(line.Positional(), "board");
  if (line.Switch("no-time-limit")) {
    StopSearchClock();
  }
  std::printf("%s\n", RunOne(request).c_str());
  return 0;
}

// One search per input line, "RULES SIDE DEPTH SEED" then the 14 counts, one JSON line out per line in.
// Blank lines are skipped; a bad line stops the run with its line number.
int RunSearchBatchCommand(const std::vector<std::string>& args) {
  const CommandLine line(args, {}, {"no-time-limit"});
  if (!line.Positional().empty()) {
    throw UsageError("search-batch takes no arguments but --no-time-limit (got \"" + line.Positional()[0] + "\")");
  }
  if (line.Switch("no-time-limit")) {
    StopSearchClock();
  }
  std::string text;
  for (long number = 1; std::getline(std::cin, text); ++number) {
    std::istringstream words(text);
    std::vector<std::string> fields;
    for (std::string word; words >> word;) {
      fields.push_back(word);
    }
    if (fields.empty()) {
      continue;
    }
    const std::string where = "line " + std::to_string(number);
    // Four settings and 14 counts make 18 fields.
    if (fields.size() != 18) {
      throw UsageError(where + ": expected RULES SIDE DEPTH SEED and 14 counts, got " + std::to_string(fields.size()) +
                       " fields");
    }
    SearchRequest request{};
    request.rulesValue = ParseRules(fields[0], where + " rules");
    request.side = static_cast<std::int16_t>(ParseInteger(fields[1], where + " side", 0, 1));
    request.depth = static_cast<std::int16_t>(ParseInteger(fields[2], where + " depth", 0, kMaxDepth));
    request.seed = static_cast<std::int32_t>(ParseInteger(fields[3], where + " seed", INT32_MIN, INT32_MAX));
    // Fields 4 to 17 are the board, the same 14 counts as on the command line.
    request.board = ParseBoard(std::vector<std::string>(fields.begin() + 4, fields.end()), where + " board");
    std::printf("%s\n", RunOne(request).c_str());
  }
  std::fflush(stdout);
  return 0;
}
