/*
 * Checks the computer's choice of move on one fixed middle-game board. The levels below expert
 * must give the same move as a direct Search at the depth listed for the level, while the expert
 * level need only give a legal move under either rule set and keep searchDepth. The engine reads
 * its settings from globals, so the fixture saves and restores them and stops the search clock.
 */
#include <gtest/gtest.h>

#include "game/computer_move.h"
#include "game/engine/levels.h"
#include "game/engine/move_legality.h"
#include "game/engine/options.h"
#include "game/engine/search.h"
#include "memory_resources/random/random.h"

namespace {

std::uint32_t frozenTicks() { return 0; }

const Board kMiddleGame = {0, 5, 6, 1, 7, 2, 3, 0, 8, 1, 2, 5, 4, 4};

class ComputerMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedLevel = levelIndex;
    savedRules = rules;
    savedDepth = searchDepth;
    searchTickSource = &frozenTicks;
  }
  void TearDown() override {
    levelIndex = savedLevel;
    rules = savedRules;
    searchDepth = savedDepth;
    searchTickSource = &MonotonicTicks;
  }
  std::int16_t savedLevel = 0;
  std::int16_t savedRules = 0;
  std::int16_t savedDepth = 0;
};

}  // namespace

TEST_F(ComputerMoveTest, TheFixedLevelsAreTheSearchToTheirDepth) {
  for (std::int16_t level = 0; level < kExpertLevel; ++level) {
    levelIndex = level;
    searchDepth = kLevelDepths[level];
    // Both searches start from the same seed, so random choices cannot make them differ.
    randSeed = 11;
    std::int16_t expected = -1;
    Search(1, kMiddleGame, expected, 0);
    randSeed = 11;
    EXPECT_EQ(ComputerMove(1, kMiddleGame), expected) << "level " << level;
  }
}

TEST_F(ComputerMoveTest, TheExpertLevelPlaysALegalMoveUnderBothRulesAndLeavesTheDepthAlone) {
  levelIndex = kExpertLevel;
  searchDepth = 8;
  for (std::int16_t r = 0; r < 2; ++r) {
    rules = r;
    const std::int16_t move = ComputerMove(1, kMiddleGame);
    ASSERT_GE(move, 0);
    ASSERT_LE(move, 5);
    // Moves count from the side's first pit: move 3 is pit 9.
    const std::int16_t pit = static_cast<std::int16_t>(6 + move);
    EXPECT_TRUE(r == 0 ? IsStandardMoveLegal(kMiddleGame, pit) : IsRelayMoveLegal(kMiddleGame, pit));
    EXPECT_EQ(searchDepth, 8);
  }
}
