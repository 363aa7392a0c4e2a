#include "game/engine/endgame_builder.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "game/engine/endgame_index.h"

namespace {

struct SliceSolver {
  bool relay;
  int n;
  std::vector<std::int8_t>& values;
  // Positions whose value can still change: those with a move (or a pass) that stays in the slice.
  std::vector<std::uint8_t> open;

  std::int8_t Read(std::uint64_t entry) const {
    return std::atomic_ref<std::int8_t>(values[static_cast<size_t>(entry)]).load(std::memory_order_relaxed);
  }

  void Write(std::uint64_t entry, std::int8_t v) const {
    std::atomic_ref<std::int8_t>(values[static_cast<size_t>(entry)]).store(v, std::memory_order_relaxed);
  }

  static FastBoard MakeBoard(const std::uint8_t pits[12], int store0, int store1) {
    Board board{};
    for (int k = 0; k < 12; ++k) {
      board[k] = pits[k];
    }
    board[kStoreOfSide0] = static_cast<std::uint8_t>(store0);
    board[kStoreOfSide1] = static_cast<std::uint8_t>(store1);
    return ToFastBoard(board);
  }

  // The entry of `b` with side 1 to move (it has `stones` in its pits), looked up mirrored.
  static std::uint64_t EntryForSide1(const FastBoard& b, int stones) {
    std::uint8_t pits[12];
    for (int k = 0; k < 12; ++k) {
      pits[k] = static_cast<std::uint8_t>(CountAt(b, (k + 6) % 12));
    }
    return EndgameEntry(stones, StoreCount(b, 1), RankPits(pits, stones));
  }

  // The value of side 0 to move on `b` from the values as they stand; `inSlice` tells whether any
  // move (or the pass) stays within this slice.
  int Evaluate(const FastBoard& b, bool& inSlice) const {
    inSlice = false;
    const int store0 = StoreCount(b, 0);
    const int store1 = StoreCount(b, 1);
    const FastGameEnd here = TestFastGameOver(b);
    if (here.over) {
      return here.rest0 - here.rest1;
    }
    std::uint64_t mask = relay ? RelayLegalMoves<0>(b) : StandardLegalMoves<0>(b);
    if (mask == 0) {
      // A relay side with stones but no pit of two passes; the other side then has a move.
      inSlice = true;
      return -Read(EntryForSide1(b, n));
    }
    int best = -128;
    while (mask != 0) {
      const int pit = std::countr_zero(mask) >> 3;
      mask &= mask - 1;
      FastBoard child = b;
      if (relay) {
        PlayFastRelayMove(child, 0, pit);
      } else {
        PlayFastStandardMove(child, 0, pit);
      }
      const int captured = StoreCount(child, 0) - store0;
      const FastGameEnd end = TestFastGameOver(child);
      int v;
      if (end.over) {
        v = (StoreCount(child, 0) + end.rest0 - store1 - end.rest1) - (store0 - store1);
      } else if (captured > 0) {
        v = captured - Read(EntryForSide1(child, n - captured));
      } else {
        inSlice = true;
        v = -Read(EntryForSide1(child, n));
      }
      best = std::max(best, v);
    }
    return best;
  }

  // One sweep over the open positions of [begin, end) of the slice; the count of values changed.
  std::uint64_t Sweep(std::uint64_t begin, std::uint64_t end, bool first) {
    const std::uint64_t arrangements = PitArrangements(n);
    const std::uint64_t offset = SliceOffset(n);
    std::uint64_t changed = 0;
    std::uint8_t pits[12];
    for (std::uint64_t i = begin; i < end; ++i) {
      if (!first && open[static_cast<size_t>(i)] == 0) {
        continue;
      }
      const int mover = LowestLiveStore(n) + static_cast<int>(i / arrangements);
      UnrankPits(i % arrangements, n, pits);
      bool inSlice = false;
      const int v = Evaluate(MakeBoard(pits, mover, 48 - n - mover), inSlice);
      if (first) {
        open[static_cast<size_t>(i)] = inSlice ? 1 : 0;
      }
      if (Read(offset + i) != v) {
        Write(offset + i, static_cast<std::int8_t>(v));
        ++changed;
      }
    }
    return changed;
  }
};

}  // namespace

std::unique_ptr<EndgameDatabase> BuildEndgameDatabase(
    std::int16_t rules, int maxStones, int threads, const std::function<bool(const EndgameBuildProgress&)>& progress) {
  maxStones = std::clamp(maxStones, 0, kEndgameMaxStones);
  threads = std::max(threads, 1);
  // Every position starts at 0, the value of play that never ends; sweeps then only ever move a
  // value towards what one side can force in a finite number of moves.
  std::vector<std::int8_t> values(static_cast<size_t>(EndgameTableEntries(maxStones)), 0);
  const double total = static_cast<double>(values.size());
  for (int n = 0; n <= maxStones; ++n) {
    SliceSolver solver{rules != 0, n, values, {}};
    const std::uint64_t size = SliceOffset(n + 1) - SliceOffset(n);
    solver.open.assign(static_cast<size_t>(size), 0);
    const int workers = static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(threads), size / 4096 + 1));
    for (int sweep = 1;; ++sweep) {
      std::atomic<std::uint64_t> changed{0};
      auto part = [&](int w) {
        const std::uint64_t begin = size * static_cast<std::uint64_t>(w) / static_cast<std::uint64_t>(workers);
        const std::uint64_t end = size * static_cast<std::uint64_t>(w + 1) / static_cast<std::uint64_t>(workers);
        changed += solver.Sweep(begin, end, sweep == 1);
      };
      if (workers == 1) {
        part(0);
      } else {
        std::vector<std::thread> pool;
        pool.reserve(static_cast<size_t>(workers));
        for (int w = 0; w < workers; ++w) {
          pool.emplace_back(part, w);
        }
        for (std::thread& t : pool) {
          t.join();
        }
      }
      if (progress) {
        EndgameBuildProgress p;
        p.stones = n;
        p.maxStones = maxStones;
        p.sweep = sweep;
        p.changed = changed.load();
        p.fraction = static_cast<double>(SliceOffset(changed.load() == 0 ? n + 1 : n)) / total;
        if (!progress(p)) {
          return nullptr;
        }
      }
      // The first sweep fills the values that leave the slice; a sweep that changes nothing after
      // it has reached the fixed point.
      if (changed.load() == 0 && sweep > 1) {
        break;
      }
    }
  }
  return std::make_unique<EndgameDatabase>(rules, maxStones, std::move(values));
}
