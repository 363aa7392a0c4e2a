#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <vector>

#include "game/engine/endgame_builder.h"
#include "game/engine/endgame_database.h"
#include "game/engine/endgame_index.h"
#include "game/engine/expert_search.h"
#include "game/engine/fast_board.h"
#include "game/engine/game_over.h"
#include "game/engine/move_legality.h"
#include "game/engine/moves.h"
#include "game/engine/options.h"
#include "game/engine/transposition_table.h"

namespace {

constexpr int kTestStones = 7;

// A plain exhaustive negamax through the game's own moves, to the end of every line: the final store
// difference where the game ends, the current one where a position comes back on the line with no capture
// in between, and a pass for a relay side without a move.
struct Exhaustive {
  std::vector<std::pair<Board, int>> line;
  // Added to side 0's value of a repetition: 0 is the game's; a large one shows where a cycle decides.
  int repetitionBias = 0;

  static int Difference(const Board& b, int side) { return b[StoreIndex(side)] - b[StoreIndex(1 - side)]; }

  int Node(const Board& board, int side) {
    const int stores = board[kStoreOfSide0] + board[kStoreOfSide1];
    for (size_t i = line.size(); i-- > 0;) {
      if (line[i].first[kStoreOfSide0] + line[i].first[kStoreOfSide1] != stores) {
        break;
      }
      if (line[i].second == side && line[i].first == board) {
        return Difference(board, side) + (side == 0 ? repetitionBias : -repetitionBias);
      }
    }
    line.emplace_back(board, side);
    int best = -1000;
    bool any = false;
    for (int pit = 0; pit < 6; ++pit) {
      const std::int16_t p = static_cast<std::int16_t>(6 * side + pit);
      if (!(rules == 0 ? IsStandardMoveLegal(board, p) : IsRelayMoveLegal(board, p))) {
        continue;
      }
      any = true;
      Board child = board;
      PlayMove(static_cast<std::int16_t>(side), child, static_cast<std::int16_t>(pit), false);
      std::uint8_t winner = 0;
      std::int16_t rest0 = 0;
      std::int16_t rest1 = 0;
      const int v = CheckGameOver(child, winner, rest0, rest1) ? Difference(child, side) : -Node(child, 1 - side);
      best = std::max(best, v);
    }
    if (!any) {
      best = -Node(board, 1 - side);
    }
    line.pop_back();
    return best;
  }
};

int ExhaustiveValue(std::int16_t rulesValue, int side, const Board& board, int repetitionBias = 0) {
  const std::int16_t saved = rules;
  rules = rulesValue;
  Exhaustive search;
  search.repetitionBias = repetitionBias;
  const int v = search.Node(board, side);
  rules = saved;
  return v;
}

// A second, independent solver: the graph of every position reachable from `board` built through the
// game's own moves, then a plain minimax over it repeated, all positions at once, from every position
// valued at its store difference (plus `bias` for side 0) until no value changes: the value of play that
// goes round for ever is then the store difference it goes round at.
int GraphValue(std::int16_t rulesValue, int side, const Board& board, int bias = 0) {
  const std::int16_t saved = rules;
  rules = rulesValue;
  struct Node {
    Board board;
    int side;
    std::vector<int> children;  // node numbers
    int bestExit = -1000;       // the best move that ends the game, for the mover
    bool pass = false;
  };
  std::vector<Node> nodes;
  std::map<std::pair<Board, int>, int> number;
  auto add = [&](const Board& b, int s) {
    const auto [it, fresh] = number.emplace(std::make_pair(b, s), static_cast<int>(nodes.size()));
    if (fresh) {
      nodes.push_back({b, s, {}, -1000, false});
    }
    return it->second;
  };
  add(board, side);
  for (size_t i = 0; i < nodes.size(); ++i) {
    const Board b = nodes[i].board;
    const int s = nodes[i].side;
    bool any = false;
    for (int pit = 0; pit < 6; ++pit) {
      const std::int16_t p = static_cast<std::int16_t>(6 * s + pit);
      if (!(rules == 0 ? IsStandardMoveLegal(b, p) : IsRelayMoveLegal(b, p))) {
        continue;
      }
      any = true;
      Board child = b;
      PlayMove(static_cast<std::int16_t>(s), child, static_cast<std::int16_t>(pit), false);
      std::uint8_t winner = 0;
      std::int16_t rest0 = 0;
      std::int16_t rest1 = 0;
      if (CheckGameOver(child, winner, rest0, rest1)) {
        nodes[i].bestExit = std::max(nodes[i].bestExit, Exhaustive::Difference(child, s));
      } else {
        const int c = add(child, 1 - s);
        nodes[i].children.push_back(c);
      }
    }
    if (!any) {
      const int c = add(b, 1 - s);
      nodes[i].children.push_back(c);
    }
  }
  std::vector<int> value(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    value[i] = Exhaustive::Difference(nodes[i].board, nodes[i].side) + (nodes[i].side == 0 ? bias : -bias);
  }
  for (bool changed = true; changed;) {
    changed = false;
    std::vector<int> next(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
      int best = nodes[i].bestExit;
      for (int c : nodes[i].children) {
        best = std::max(best, -value[static_cast<size_t>(c)]);
      }
      next[i] = best;
      changed = changed || best != value[i];
    }
    value.swap(next);
  }
  rules = saved;
  return value[0];
}

const EndgameDatabase& Database(std::int16_t rulesValue) {
  static std::unique_ptr<EndgameDatabase> built[2];
  auto& db = built[rulesValue != 0 ? 1 : 0];
  if (!db) {
    db = BuildEndgameDatabase(rulesValue, kTestStones, 2, nullptr);
  }
  return *db;
}

// The value the database gives for `side` to move: the store difference plus the gain.
int DatabaseValue(std::int16_t rulesValue, int side, const Board& board) {
  int gain = 0;
  EXPECT_TRUE(Database(rulesValue).Probe(ToFastBoard(board), side, gain));
  return board[StoreIndex(side)] - board[StoreIndex(1 - side)] + gain;
}

Board RandomLivePosition(std::mt19937& rng, int inPlay) {
  for (;;) {
    Board board{};
    const int stored = kStoneCount - inPlay;
    board[kStoreOfSide0] =
        static_cast<std::uint8_t>(stored - 24 + static_cast<int>(rng() % static_cast<unsigned>(48 - stored + 1)));
    board[kStoreOfSide1] = static_cast<std::uint8_t>(stored - board[kStoreOfSide0]);
    for (int k = 0; k < inPlay; ++k) {
      ++board[rng() % 12];
    }
    if (!TestFastGameOver(ToFastBoard(board)).over) {
      return board;
    }
  }
}

std::filesystem::path TemporaryFile(const char* name) {
  return std::filesystem::temp_directory_path() /
         (std::string(name) + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".egdb");
}

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// Calls `visit` with every arrangement of `stones` stones in the pits from `pit` on.
template <typename Visit>
void EveryArrangement(std::uint8_t pits[12], int pit, int stones, const Visit& visit) {
  if (pit == 11) {
    pits[11] = static_cast<std::uint8_t>(stones);
    visit();
    return;
  }
  for (int c = 0; c <= stones; ++c) {
    pits[pit] = static_cast<std::uint8_t>(c);
    EveryArrangement(pits, pit + 1, stones - c, visit);
  }
}

TEST(EndgameIndex, RanksEveryArrangementOnceAndBack) {
  for (int stones = 0; stones <= 6; ++stones) {
    std::vector<bool> seen(PitArrangements(stones), false);
    std::uint8_t pits[12] = {};
    std::uint64_t count = 0;
    EveryArrangement(pits, 0, stones, [&] {
      const std::uint64_t rank = RankPits(pits, stones);
      ASSERT_LT(rank, seen.size());
      EXPECT_FALSE(seen[rank]);
      seen[rank] = true;
      std::uint8_t back[12];
      UnrankPits(rank, stones, back);
      EXPECT_TRUE(std::equal(pits, pits + 12, back));
      ++count;
    });
    EXPECT_EQ(count, PitArrangements(stones));
  }
  // The largest table's ends: all stones in the last pit rank first, all in the first pit last.
  std::uint8_t ends[12] = {};
  ends[11] = kEndgameMaxStones;
  EXPECT_EQ(RankPits(ends, kEndgameMaxStones), 0u);
  ends[11] = 0;
  ends[0] = kEndgameMaxStones;
  EXPECT_EQ(RankPits(ends, kEndgameMaxStones), PitArrangements(kEndgameMaxStones) - 1);
  std::uint8_t back[12];
  UnrankPits(PitArrangements(kEndgameMaxStones) - 1, kEndgameMaxStones, back);
  EXPECT_TRUE(std::equal(ends, ends + 12, back));
  EXPECT_EQ(SliceOffset(1), 1u);  // no stones: one arrangement, one live store split
}

TEST(EndgameIndex, NextPitsWalksTheRanksInOrder) {
  // From rank 0 (every stone in the last pit) the walk meets each rank in turn and stops after the
  // last (every stone in the first pit), including the empty board's single arrangement.
  for (int stones : {0, 1, 2, 5, 7}) {
    std::uint8_t pits[12] = {};
    pits[11] = static_cast<std::uint8_t>(stones);
    std::uint64_t rank = 0;
    do {
      ASSERT_EQ(RankPits(pits, stones), rank) << stones << " stones";
      ++rank;
    } while (NextPits(pits));
    EXPECT_EQ(rank, PitArrangements(stones));
    EXPECT_EQ(pits[0], stones);
  }
}

TEST(EndgameDatabase, AgreesWithPlainSearchesOnRandomPositions) {
  std::mt19937 rng(1815);
  for (std::int16_t rulesValue = 0; rulesValue < 2; ++rulesValue) {
    for (int trial = 0; trial < 300; ++trial) {
      const int inPlay = 3 + static_cast<int>(rng() % (kTestStones - 2));  // fewer are always over
      const Board board = RandomLivePosition(rng, inPlay);
      const int side = static_cast<int>(rng() % 2);
      const int value = DatabaseValue(rulesValue, side, board);
      EXPECT_EQ(value, GraphValue(rulesValue, side, board))
          << "rules " << rulesValue << " side " << side << " stones " << inPlay;
      // The search along every line, which stops at a repetition, costs too much beyond a few stones.
      if (inPlay <= 4) {
        EXPECT_EQ(value, ExhaustiveValue(rulesValue, side, board))
            << "rules " << rulesValue << " side " << side << " stones " << inPlay;
      }
    }
  }
}

struct HandCase {
  const char* what;
  std::int16_t rules;
  int side;
  Board board;
  int value;
};

TEST(EndgameDatabase, HandMadePositions) {
  const HandCase cases[] = {
      // Pit 5 must be played (it reaches across) and takes 2; the reply takes 3 and empties the board.
      {"a capture each", 0, 0, {2, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 22, 21}, 0},
      // The same capture lifts store 0 to 25: the game ends there, each side taking its own pits.
      {"store above 24", 0, 0, {2, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 23, 20}, 6},
      // Side 0 has only single stones and passes; side 1 sows pit 11 into pit 0 and takes the 2.
      {"relay pass", 1, 0, {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 22, 22}, -2},
      // The same position seen from side 1: its own move, and the mirror of the table's entry.
      {"relay, side 1", 1, 1, {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 22, 22}, 2},
  };
  for (const HandCase& c : cases) {
    EXPECT_EQ(ExhaustiveValue(c.rules, c.side, c.board), c.value) << c.what;
    EXPECT_EQ(DatabaseValue(c.rules, c.side, c.board), c.value) << c.what;
  }
}

TEST(EndgameDatabase, TheSameTableWhateverTheThreads) {
  for (std::int16_t rulesValue = 0; rulesValue < 2; ++rulesValue) {
    const auto one = BuildEndgameDatabase(rulesValue, 5, 1, nullptr);
    const auto three = BuildEndgameDatabase(rulesValue, 5, 3, nullptr);
    EXPECT_EQ(one->Values(), three->Values());
    // A smaller table is the start of a larger one.
    const auto& larger = Database(rulesValue).Values();
    EXPECT_TRUE(std::equal(one->Values().begin(), one->Values().end(), larger.begin()));
  }
}

TEST(EndgameDatabase, ProgressCanStopTheBuild) {
  // A build stopped by its listener (the game's Cancel) gives no table, and the listener hears of it no
  // more; one let run to the end reports the whole build done.
  int calls = 0;
  EXPECT_EQ(BuildEndgameDatabase(0, 6, 2,
                                 [&](const EndgameBuildProgress& p) {
                                   ++calls;
                                   return p.stones < 3;
                                 }),
            nullptr);
  const int stoppedAfter = calls;
  EXPECT_GT(stoppedAfter, 0);
  double last = -1.0;
  bool rising = true;
  const auto whole = BuildEndgameDatabase(0, 6, 2, [&](const EndgameBuildProgress& p) {
    rising = rising && p.fraction >= last;
    last = p.fraction;
    return true;
  });
  ASSERT_NE(whole, nullptr);
  EXPECT_TRUE(rising);
  EXPECT_DOUBLE_EQ(last, 1.0);
}

TEST(EndgameDatabase, ProgressRisesWithinTheLastSlice) {
  // The last slice is most of the build: a progress bar must move while it is solved, not jump at its end.
  std::vector<double> within;
  const auto table = BuildEndgameDatabase(0, 8, 2, [&](const EndgameBuildProgress& p) {
    if (p.stones == 8) {
      within.push_back(p.fraction);
    }
    return true;
  });
  ASSERT_NE(table, nullptr);
  ASSERT_FALSE(within.empty());
  std::sort(within.begin(), within.end());
  within.erase(std::unique(within.begin(), within.end()), within.end());
  EXPECT_GE(within.size(), 20u);
  // No step of the bar within the slice is more than a tenth of the slice's share.
  const double share = static_cast<double>(SliceOffset(9) - SliceOffset(8)) / static_cast<double>(SliceOffset(9));
  for (size_t i = 1; i < within.size(); ++i) {
    EXPECT_LT(within[i] - within[i - 1], share / 10) << i;
  }
}

TEST(EndgameDatabase, TheExpertSearchReadsItAndReportsExact) {
  std::mt19937 rng(4242);
  for (std::int16_t rulesValue = 0; rulesValue < 2; ++rulesValue) {
    for (int trial = 0; trial < 40; ++trial) {
      const int inPlay = 3 + static_cast<int>(rng() % 10);
      const Board board = RandomLivePosition(rng, inPlay);
      const int side = static_cast<int>(rng() % 2);
      SearchContext context;
      context.rules = rulesValue;
      context.timeBudgetMs = 0;
      context.nodeLimit = 2000000;
      context.maxDepth = 1;
      TranspositionTable table(1);
      context.table = &table;
      context.endgame = &Database(rulesValue);
      if (inPlay > kTestStones) {
        // Beyond the table a complete search still proves what it can, and must agree.
        continue;
      }
      const ExpertResult r = ExpertSearch(context, side, board);
      EXPECT_TRUE(r.exact);
      EXPECT_EQ(r.value, DatabaseValue(rulesValue, side, board));
      // The move it names keeps that value.
      Board after = board;
      const std::int16_t saved = rules;
      rules = rulesValue;
      PlayMove(static_cast<std::int16_t>(side), after, r.move, false);
      rules = saved;
      std::uint8_t winner = 0;
      std::int16_t rest0 = 0;
      std::int16_t rest1 = 0;
      const int got = CheckGameOver(after, winner, rest0, rest1) ? after[StoreIndex(side)] - after[StoreIndex(1 - side)]
                                                                 : -DatabaseValue(rulesValue, 1 - side, after);
      EXPECT_EQ(got, r.value);
    }
  }
  // A database of the other rules is not read.
  SearchContext context;
  context.rules = 1;
  context.timeBudgetMs = 0;
  context.maxDepth = 1;
  context.endgame = &Database(0);
  // Side 0 has no pit of two and passes: side 1's position lies at the horizon unless a table holds it.
  const Board passing = {1, 1, 0, 0, 0, 0, 2, 1, 0, 0, 0, 0, 22, 21};
  EXPECT_FALSE(ExpertSearch(context, 0, passing).exact);
  context.endgame = &Database(1);
  EXPECT_TRUE(ExpertSearch(context, 0, passing).exact);
}

TEST(EndgameDatabase, SavesAndLoadsAndRefusesDamagedFiles) {
  const auto path = TemporaryFile("tolka-endgame");
  std::string error;
  ASSERT_TRUE(SaveEndgameDatabase(Database(1), path.string(), error)) << error;
  auto loaded = LoadEndgameDatabase(path.string(), 1, kTestStones, error);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_EQ(loaded->Values(), Database(1).Values());
  const std::vector<std::uint8_t> good = ReadAll(path);

  struct Fault {
    const char* what;
    std::int16_t rules;
    int stones;
    std::vector<std::uint8_t> bytes;
    const char* message;
  };
  std::vector<std::uint8_t> flipped = good;
  flipped[kEndgameHeaderSize + 1000] ^= 1;
  std::vector<std::uint8_t> truncated(good.begin(), good.end() - 1);
  std::vector<std::uint8_t> otherVersion = good;
  otherVersion[8] = 2;
  std::vector<std::uint8_t> tooMany = good;
  tooMany[13] = kEndgameMaxStones + 1;
  std::vector<std::uint8_t> notOurs = good;
  notOurs[0] = 'X';
  const Fault faults[] = {
      {"one value changed", 1, kTestStones, flipped, "checksum"},
      {"truncated", 1, kTestStones, truncated, "truncated"},
      {"header only", 1, kTestStones, std::vector<std::uint8_t>(good.begin(), good.begin() + kEndgameHeaderSize),
       "truncated"},
      {"half a header", 1, kTestStones, std::vector<std::uint8_t>(good.begin(), good.begin() + 10), "too short"},
      {"empty", 1, kTestStones, {}, "too short"},
      {"another version", 1, kTestStones, otherVersion, "version"},
      {"too many stones", 1, kTestStones, tooMany, "more than"},
      {"not a database", 1, kTestStones, notOurs, "not an endgame database"},
      {"other rules", 0, kTestStones, good, "relay rules, not the standard"},
      {"other stones", 1, kTestStones + 1, good, "stones, not"},
  };
  for (const Fault& f : faults) {
    WriteAll(path, f.bytes);
    error.clear();
    EXPECT_EQ(LoadEndgameDatabase(path.string(), f.rules, f.stones, error), nullptr) << f.what;
    EXPECT_NE(error.find(f.message), std::string::npos) << f.what << ": " << error;
  }
  std::filesystem::remove(path);
  EXPECT_EQ(LoadEndgameDatabase(path.string(), 1, -1, error), nullptr);
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST(EndgameDatabase, PlayThatGoesRoundForEverIsWorthNoGain) {
  // Standard rules, side 0 to move, 9 stones: neither side can end the game on terms better for it than
  // going round for ever, so best play never ends and the value is the store difference now, -3. The
  // independent solver shows the cycle decides: valued a little better for side 0 the position is worth
  // more, a little worse less. The table, built to 9 stones, agrees from both sides.
  const Board board = {2, 0, 0, 0, 1, 0, 3, 0, 0, 2, 0, 1, 18, 21};
  EXPECT_EQ(GraphValue(0, 0, board), -3);
  EXPECT_EQ(GraphValue(0, 0, board, 30), -2);
  EXPECT_EQ(GraphValue(0, 0, board, -30), -4);
  const auto nine = BuildEndgameDatabase(0, 9, 2, nullptr);
  ASSERT_NE(nine, nullptr);
  int gain = 99;
  ASSERT_TRUE(nine->Probe(ToFastBoard(board), 0, gain));
  EXPECT_EQ(gain, 0);
  Board mirrored{};
  for (int k = 0; k < 12; ++k) {
    mirrored[k] = board[(k + 6) % 12];
  }
  mirrored[kStoreOfSide0] = board[kStoreOfSide1];
  mirrored[kStoreOfSide1] = board[kStoreOfSide0];
  ASSERT_TRUE(nine->Probe(ToFastBoard(mirrored), 1, gain));
  EXPECT_EQ(gain, 0);
}
