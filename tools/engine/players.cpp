/*
 * Turns a level name or a depth into a PlayerSpec and finds moves by it. Choose fills a new
 * SearchContext for each move and runs either the timed Expert search or the fixed-depth one. Only
 * the Expert's table lasts from move to move, until NewGame clears it.
 */
#include "tools/engine/players.h"

#include "game/engine/expert_search.h"
#include "game/engine/levels.h"
#include "game/engine/search.h"
#include "tools/engine/command_line.h"

namespace {

// A clock that stands still, so a search that reads it sees no time pass.
std::uint32_t StoppedTicks() { return 0; }

}  // namespace

PlayerSpec ParseLevel(const std::string& text, const std::string& what) {
  PlayerSpec spec;
  spec.name = text;
  if (text == "expert") {
    spec.expert = true;
    spec.timeMs = kExpertMoveMilliseconds;
    spec.tableMegabytes = kExpertTableMegabytes;
    spec.sideStonesWeight = kExpertSideStonesWeight;
    return spec;
  }
  // The range is tested before the digit becomes an index into kLevelDepths.
  if (text.size() == 1 && text[0] >= '0' && text[0] < '0' + kExpertLevel) {
    spec.depth = kLevelDepths[text[0] - '0'];
    return spec;
  }
  throw UsageError(what + ": unknown level \"" + text + "\" (0, 1, 2, 3 or expert)");
}

PlayerSpec DepthPlayer(std::int16_t depth) {
  PlayerSpec spec;
  spec.depth = depth;
  spec.name = "depth " + std::to_string(depth);
  return spec;
}

// Fixed-depth players get no table, which is why NewGame tests the pointer.
Player::Player(const PlayerSpec& spec) : spec_(spec) {
  if (spec_.expert) {
    table_ = std::make_unique<TranspositionTable>(static_cast<size_t>(spec_.tableMegabytes));
  }
}

void Player::NewGame() {
  if (table_) {
    table_->Clear();
  }
}

PlayerMove Player::Choose(std::int16_t rulesValue, int side, const Board& board, std::int32_t& randomState,
                          bool clockStopped) {
  SearchContext context;
  context.rules = rulesValue;
  context.randomState = randomState;
  context.clock = clockStopped ? &StoppedTicks : searchTickSource;
  PlayerMove out;
  if (spec_.expert) {
    context.timeBudgetMs = spec_.timeMs;
    context.table = table_.get();
    context.sideStonesWeight = spec_.sideStonesWeight;
    context.endgame = spec_.endgame;
    const ExpertResult r = ExpertSearch(context, side, board);
    out.move = r.move;
    out.value = r.value;
    out.depth = r.depth;
    out.exact = r.exact;
    out.milliseconds = r.milliseconds;
  } else {
    context.depth = spec_.depth;
    const std::int64_t start = MonotonicMilliseconds();
    out.value = SearchWithContext(context, static_cast<std::int16_t>(side), board, out.move, 0);
    out.milliseconds = MonotonicMilliseconds() - start;
    out.depth = spec_.depth;
    // The context held a copy; writing it back lets the next move go on from there. The Expert
    // branch leaves the caller's state alone.
    randomState = context.randomState;
  }
  out.nodes = context.nodes;
  return out;
}
