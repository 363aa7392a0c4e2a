#include <iostream>
#include <sstream>

#include "game/engine/options.h"
#include "game/engine/search.h"
#include "graphics/random/random.h"
#include "tools/engine/command_line.h"
#include "tools/engine/commands.h"
#include "tools/engine/json_output.h"

namespace {

uint32_t FrozenTicks() { return 0; }

constexpr int64_t kMaxDepth = 32;

struct SearchRequest {
    int16_t rulesValue;
    int16_t side;
    int16_t depth;
    int32_t seed;
    Board board;
};

std::string RunOne(const SearchRequest& request)
{
    rules = request.rulesValue;
    searchDepth = request.depth;
    randSeed = request.seed;
    searchNodeCount = 0;
    int16_t move = -1;
    const int16_t value = Search(request.side, request.board, move, 0);
    return JsonObject()
        .Field("move", static_cast<int64_t>(move))
        .Field("value", static_cast<int64_t>(value))
        .Field("nodes", static_cast<int64_t>(searchNodeCount))
        .Field("seed", static_cast<int64_t>(randSeed))
        .Text();
}

}  // namespace

void StopSearchClock() { searchTickSource = &FrozenTicks; }

int RunSearchCommand(const std::vector<std::string>& args)
{
    const CommandLine line(args, {"rules", "side", "depth", "seed"}, {"no-time-limit"});
    SearchRequest request{};
    request.rulesValue = line.Rules();
    request.side = static_cast<int16_t>(line.Integer("side", 0, 1));
    request.depth = static_cast<int16_t>(line.Integer("depth", 0, kMaxDepth));
    request.seed = static_cast<int32_t>(line.Integer("seed", INT32_MIN, INT32_MAX));
    request.board = ParseBoard(line.Positional(), "board");
    if (line.Switch("no-time-limit")) {
        StopSearchClock();
    }
    std::printf("%s\n", RunOne(request).c_str());
    return 0;
}

// One search per input line, "RULES SIDE DEPTH SEED" then the 14 counts, one JSON line out per line in.
// Blank lines are skipped; a bad line stops the run with its line number.
int RunSearchBatchCommand(const std::vector<std::string>& args)
{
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
        if (fields.size() != 18) {
            throw UsageError(where + ": expected RULES SIDE DEPTH SEED and 14 counts, got " +
                             std::to_string(fields.size()) + " fields");
        }
        SearchRequest request{};
        request.rulesValue = ParseRules(fields[0], where + " rules");
        request.side = static_cast<int16_t>(ParseInteger(fields[1], where + " side", 0, 1));
        request.depth = static_cast<int16_t>(ParseInteger(fields[2], where + " depth", 0, kMaxDepth));
        request.seed = static_cast<int32_t>(ParseInteger(fields[3], where + " seed", INT32_MIN, INT32_MAX));
        request.board = ParseBoard(std::vector<std::string>(fields.begin() + 4, fields.end()), where + " board");
        std::printf("%s\n", RunOne(request).c_str());
    }
    std::fflush(stdout);
    return 0;
}
