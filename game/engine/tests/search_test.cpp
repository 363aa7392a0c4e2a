#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "game/engine/options.h"
#include "game/engine/search.h"
#include "game/engine/tests/engine_test_support.h"
#include "game/engine/tests/plain_search.h"
#include "memory_resources/random/random.h"

namespace {

std::uint32_t frozenTicks() { return 0; }

struct Outcome {
  std::int16_t value;
  std::int16_t move;
  std::uint64_t nodes;
  std::int32_t seed;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << "{value " << o.value << ", move " << o.move << ", nodes " << o.nodes << ", seed " << o.seed << "}";
}

Outcome RunSearch(bool plain, std::int16_t side, const Board& board, std::int16_t depth, std::int32_t seed) {
  searchDepth = depth;
  randSeed = seed;
  Outcome o{};
  if (plain) {
    plainSearchNodeCount = 0;
    o.value = PlainSearch(side, board, o.move, 0);
    o.nodes = plainSearchNodeCount;
  } else {
    searchNodeCount = 0;
    o.value = Search(side, board, o.move, 0);
    o.nodes = searchNodeCount;
  }
  o.seed = randSeed;
  return o;
}

Board RandomPosition(std::mt19937& rng) {
  Board board{};
  const int inPlay = 4 + static_cast<int>(rng() % 45);
  const int store0 = static_cast<int>(rng() % static_cast<unsigned>(std::min(25, 48 - inPlay + 1)));
  board[12] = static_cast<std::uint8_t>(store0);
  board[13] = static_cast<std::uint8_t>(48 - inPlay - store0);
  for (int k = 0; k < inPlay; ++k) {
    ++board[rng() % 12];
  }
  return board;
}

class EngineSearch : public ::testing::Test {
 protected:
  void SetUp() override { searchTickSource = &frozenTicks; }
  void TearDown() override {
    searchTickSource = &MonotonicTicks;
    rules = 0;
    searchDepth = 8;
  }
};

}  // namespace

// The engine's search must be the plain recursion node for node: same move, value, node count and
// random draws, on random positions of both rule sets and from the opening.
TEST_F(EngineSearch, AgreesExactlyWithPlainTranscription) {
  std::mt19937 rng(7);
  for (std::int16_t rulesValue : {std::int16_t{0}, std::int16_t{1}}) {
    rules = rulesValue;
    for (int i = 0; i < 400; ++i) {
      const Board board = RandomPosition(rng);
      const std::int16_t side = static_cast<std::int16_t>(rng() % 2);
      const std::int16_t depth = static_cast<std::int16_t>(rng() % 7);
      const std::int32_t seed = static_cast<std::int32_t>(rng());
      ASSERT_EQ(RunSearch(false, side, board, depth, seed), RunSearch(true, side, board, depth, seed))
          << "rules " << rules << " position " << i;
    }
    const Board opening = MakeBoard({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0});
    EXPECT_EQ(RunSearch(false, 1, opening, 6, 1), RunSearch(true, 1, opening, 6, 1));
  }
}

TEST_F(EngineSearch, OnePlyTakesTheGreatestGainAndNoiseOnlyBreaksTies) {
  // Side 1 may play pits 8 to 11 (6 and 7 cannot reach). Pit 8 gains 2, pit 9 gains 4, pit 10 gains 2,
  // pit 11 makes 3 in pit 2 and 2 in pits 1 and 0: 7 stones, the best.
  const Board board = MakeBoard({1, 1, 2, 4, 4, 4, 4, 4, 4, 4, 2, 3, 5, 6});
  for (std::int32_t seed : {1, 99, 123456}) {
    const Outcome o = RunSearch(false, 1, board, 1, seed);
    EXPECT_EQ(o.move, 5);
    EXPECT_NEAR(o.value, 100 * (6 + 7 - 5), 1);
  }
  // Two moves with the same gain: the noise may prefer either, but never a worse move.
  const Board even = MakeBoard({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0});
  for (std::int32_t seed = 1; seed < 200; ++seed) {
    const Outcome o = RunSearch(false, 0, even, 1, seed);
    EXPECT_GE(o.move, 2);  // pits 0 and 1 cannot reach side 1, so they are illegal
    EXPECT_LE(std::abs(o.value), 1);
    EXPECT_EQ(o.nodes, 5u);
  }
}

// When the first legal move in pit order ends the game, the node is decided there: no other move is
// tried (one node, no random draw), even when a later legal move would have won by more.
TEST_F(EngineSearch, FirstGameEndingMoveDecidesTheNode) {
  std::mt19937 rng(11);
  int found = 0;
  for (std::int16_t rulesValue : {std::int16_t{0}, std::int16_t{1}}) {
    rules = rulesValue;
    for (int tries = 0; tries < 200000 && found < 40 * (rulesValue + 2); ++tries) {
      const Board board = RandomPosition(rng);
      const std::int16_t side = static_cast<std::int16_t>(rng() % 2);
      int first = -1;
      int laterLegal = 0;
      std::uint8_t firstWinner = 0;
      for (int i = 0; i < 6; ++i) {
        Board after = board;
        if (!PlainPlayMove(side, after, i)) {
          continue;
        }
        std::int16_t r0, r1;
        std::uint8_t winner = 0;
        const bool over = PlainCheckGameOver(after, winner, r0, r1);
        if (first < 0) {
          if (!over) {
            break;
          }
          first = i;
          firstWinner = winner;
        } else {
          ++laterLegal;
        }
      }
      if (first < 0 || laterLegal == 0) {
        continue;
      }
      ++found;
      const int d = board[12 + side] - board[13 - side];
      const int expected = firstWinner == side ? 100 * d + 10000 : firstWinner == kNoWinner ? 0 : 100 * d - 10000;
      const Outcome o = RunSearch(false, side, board, 6, 77);
      EXPECT_EQ(o, (Outcome{static_cast<std::int16_t>(expected), static_cast<std::int16_t>(first), 1u, 77}));
    }
  }
  EXPECT_EQ(found, 120);
}

TEST_F(EngineSearch, GameEndingMoveReturnsAtOnceWithoutNoise) {
  // Side 1's only pits: 6 holds 1 stone. Pit 6 sows into 7; side 1 is not empty... Instead side 1 with
  // pit 11 holding 1: it moves to pit 0 (2 stones there after), captured; side 1 is then empty: over.
  const Board board = MakeBoard({1, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 1, 10, 16});
  const Outcome o = RunSearch(false, 1, board, 8, 42);
  // d before the move = 16 - 10 = 6; after: store1 18 against 10 + 21: side 1 loses.
  EXPECT_EQ(o.move, 5);
  EXPECT_EQ(o.value, 100 * 6 - 10000);
  EXPECT_EQ(o.nodes, 1u);
  EXPECT_EQ(o.seed, 42);  // no leaf was reached, no random draw
}

TEST_F(EngineSearch, NoLegalRelayMoveIsWorstAndLeavingNoneIsBest) {
  rules = 1;
  // Side 1 holds only single stones: no move at all.
  const Board stuck = MakeBoard({4, 4, 4, 4, 4, 4, 1, 1, 1, 0, 1, 1, 8, 11});
  const Outcome o = RunSearch(false, 1, stuck, 4, 5);
  EXPECT_EQ(o.move, -1);
  EXPECT_EQ(o.value, -32767);
  EXPECT_EQ(o.nodes, 1u);
  // Side 0 one ply above sees +32767 for a move that leaves side 1 stuck.
  const Board before = MakeBoard({2, 0, 0, 0, 0, 3, 1, 1, 1, 0, 1, 1, 19, 19});
  // Pit 0 (2): 1 back into 0, 1 into pit 1; no capture; pit 5 keeps the game going and side 1 is
  // left with single stones.
  const Outcome parent = RunSearch(false, 0, before, 3, 5);
  EXPECT_EQ(parent.move, 0);
  EXPECT_EQ(parent.value, 32767);
  EXPECT_EQ(parent, RunSearch(true, 0, before, 3, 5));
}

namespace {
int tickReads = 0;
std::uint32_t lateAfterRoot() {
  // The root reads the start; every later read is 601 ticks on: ten seconds have passed.
  return tickReads++ == 0 ? 1000u : 1601u;
}
std::uint32_t justInTime() { return tickReads++ == 0 ? 1000u : 1600u; }
}  // namespace

TEST_F(EngineSearch, TenSecondRuleCutsTheTreeAtPlyFour) {
  const Board opening = MakeBoard({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0});
  for (std::int16_t rulesValue : {std::int16_t{0}, std::int16_t{1}}) {
    rules = rulesValue;
    const Outcome fourPlies = RunSearch(false, 1, opening, 4, 3);
    tickReads = 0;
    searchTickSource = &lateAfterRoot;
    const Outcome late = RunSearch(false, 1, opening, 7, 3);
    EXPECT_EQ(late, fourPlies);
    EXPECT_EQ(searchStartTicks, 1000u);
    EXPECT_GT(tickReads, 1);
    tickReads = 0;
    const Outcome latePlain = RunSearch(true, 1, opening, 7, 3);
    EXPECT_EQ(latePlain, fourPlies);

    // Exactly 600 ticks is not yet over the limit.
    searchTickSource = &frozenTicks;
    const Outcome full = RunSearch(false, 1, opening, 6, 3);
    tickReads = 0;
    searchTickSource = &justInTime;
    EXPECT_EQ(RunSearch(false, 1, opening, 6, 3), full);
    searchTickSource = &frozenTicks;
  }
}

TEST_F(EngineSearch, OverfullBoardGetsNoMove) {
  const Board board = MakeBoard({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 1, 0});
  const Outcome o = RunSearch(false, 0, board, 4, 3);
  EXPECT_EQ(o, (Outcome{-32767, -1, 0, 3}));
}

// The clock used until the game installs TickCount counts sixtieths of a second.
TEST(EngineSearchClock, MonotonicTicksRunAtSixtyASecond) {
  const std::uint32_t start = MonotonicTicks();
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  std::uint32_t previous = start;
  while (std::chrono::steady_clock::now() < until) {
    const std::uint32_t now = MonotonicTicks();
    ASSERT_GE(static_cast<std::int32_t>(now - previous), 0);
    previous = now;
  }
  const std::int32_t elapsed = static_cast<std::int32_t>(previous - start);
  EXPECT_GE(elapsed, 10);
  EXPECT_LE(elapsed, 14);
}
