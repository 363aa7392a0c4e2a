#include "game/engine/endgame_builder.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "game/engine/endgame_index.h"

namespace {

template <typename T>
T LoadRelaxed(T& cell) {
  return std::atomic_ref<T>(cell).load(std::memory_order_relaxed);
}

template <typename T>
void StoreRelaxed(T& cell, T v) {
  std::atomic_ref<T>(cell).store(v, std::memory_order_relaxed);
}

// Runs work(from, to) over [begin, end) on up to `threads` threads, in pieces handed out as the
// threads come for them, so a thread the machine holds up delays the others little.
template <typename Work>
void RunParallel(std::uint64_t begin, std::uint64_t end, int threads, const Work& work) {
  constexpr std::uint64_t kPiece = 8192;
  const std::uint64_t count = end - begin;
  const int workers =
      static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(threads), count / kPiece + 1));
  if (workers <= 1) {
    work(begin, end);
    return;
  }
  std::atomic<std::uint64_t> next{begin};
  const auto take = [&] {
    for (;;) {
      const std::uint64_t from = next.fetch_add(kPiece, std::memory_order_relaxed);
      if (from >= end) {
        return;
      }
      work(from, std::min(end, from + kPiece));
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(static_cast<size_t>(workers - 1));
  for (int w = 1; w < workers; ++w) {
    pool.emplace_back(take);
  }
  take();
  for (std::thread& t : pool) {
    t.join();
  }
}

// The positions of a slice that non-capturing play keeps among themselves: a move without a capture
// (or a relay pass) keeps the stores and hands the turn over, so the mover's store s becomes the other
// side's and the next mover's is 48 - n - s. Each such pair of store splits (one split when they are
// equal) is solved on its own. A position of the component is numbered slot x arrangements + rank, slot
// 0 for the lower split.
struct Component {
  int n = 0;
  int lowSplit = 0;
  int highSplit = 0;
  std::uint64_t arrangements = 0;
  std::uint64_t size = 0;
  std::uint64_t slotEntry[2] = {0, 0};  // the table entry of rank 0 of each slot
};

Component MakeComponent(int n, int split) {
  Component c;
  c.n = n;
  c.lowSplit = split;
  c.highSplit = 48 - n - split;
  c.arrangements = PitArrangements(n);
  c.size = (c.lowSplit == c.highSplit ? std::uint64_t{1} : std::uint64_t{2}) * c.arrangements;
  c.slotEntry[0] = EndgameEntry(n, c.lowSplit, 0);
  c.slotEntry[1] = EndgameEntry(n, c.highSplit, 0);
  return c;
}

struct ComponentSolver {
  bool relay;
  const Component& c;
  std::vector<std::int8_t>& values;

  std::uint64_t EntryOf(std::uint32_t local) const {
    return local < c.arrangements ? c.slotEntry[0] + local : c.slotEntry[1] + (local - c.arrangements);
  }

  int MoverOf(std::uint32_t local) const { return local < c.arrangements ? c.lowSplit : c.highSplit; }

  FastBoard MakeBoard(const std::uint8_t pits[12], int mover) const {
    Board board{};
    for (int k = 0; k < 12; ++k) {
      board[k] = pits[k];
    }
    board[kStoreOfSide0] = static_cast<std::uint8_t>(mover);
    board[kStoreOfSide1] = static_cast<std::uint8_t>(48 - c.n - mover);
    return ToFastBoard(board);
  }

  // Positions met in increasing order: the next arrangement is a step from the last one met when it is
  // near, instead of unranking it afresh.
  struct Walk {
    std::uint8_t pits[12] = {};
    std::uint64_t at = ~std::uint64_t{0};  // the position `pits` is the arrangement of
  };

  FastBoard Position(std::uint32_t local, Walk& walk) const {
    const bool high = local >= c.arrangements;
    const std::uint64_t rank = high ? local - c.arrangements : local;
    const bool sameSlot = walk.at != ~std::uint64_t{0} && (walk.at >= c.arrangements) == high;
    if (sameSlot && local > walk.at && local - walk.at <= 8) {
      for (std::uint64_t k = walk.at; k < local; ++k) {
        NextPits(walk.pits);
      }
    } else if (!(sameSlot && local == walk.at)) {
      UnrankPits(rank, c.n, walk.pits);
    }
    walk.at = local;
    return MakeBoard(walk.pits, MoverOf(local));
  }

  static std::uint64_t RankOfSide1(const FastBoard& b, int stones) {
    std::uint8_t pits[12];
    for (int k = 0; k < 12; ++k) {
      pits[k] = static_cast<std::uint8_t>(CountAt(b, (k + 6) % 12));
    }
    return RankPits(pits, stones);
  }

  // `b` with side 1 to move, still in this component, as a position of it.
  std::uint32_t LocalOfSide1(const FastBoard& b) const {
    const std::uint64_t rank = RankOfSide1(b, c.n);
    return static_cast<std::uint32_t>(StoreCount(b, 1) == c.lowSplit ? rank : c.arrangements + rank);
  }

  // The value of side 0 to move on `b` from the values as they stand; `inComponent` hears of every
  // move (or the pass) that stays in the component, with the position it leads to.
  template <typename Sink>
  int Evaluate(const FastBoard& b, const Sink& inComponent) const {
    const int store0 = StoreCount(b, 0);
    const int store1 = StoreCount(b, 1);
    const FastGameEnd here = TestFastGameOver(b);
    if (here.over) {
      return here.rest0 - here.rest1;
    }
    std::uint64_t mask = relay ? RelayLegalMoves<0>(b) : StandardLegalMoves<0>(b);
    if (mask == 0) {
      // A relay side with stones but no pit of two passes; the other side then has a move.
      const std::uint32_t child = LocalOfSide1(b);
      inComponent(child);
      return -LoadRelaxed(values[static_cast<size_t>(EntryOf(child))]);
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
        const int rest = c.n - captured;
        v = captured -
            LoadRelaxed(
                values[static_cast<size_t>(EndgameEntry(rest, StoreCount(child, 1), RankOfSide1(child, rest)))]);
      } else {
        const std::uint32_t local = LocalOfSide1(child);
        inComponent(local);
        v = -LoadRelaxed(values[static_cast<size_t>(EntryOf(local))]);
      }
      best = std::max(best, v);
    }
    return best;
  }
};

class Builder {
 public:
  Builder(std::int16_t rules, int maxStones, int threads,
          const std::function<bool(const EndgameBuildProgress&)>& progress)
      : relay_(rules != 0),
        maxStones_(maxStones),
        threads_(threads),
        progress_(progress),
        values_(static_cast<size_t>(EndgameTableEntries(maxStones)), 0),
        total_(static_cast<double>(values_.size())) {}

  bool Run() {
    for (int n = 0; n <= maxStones_; ++n) {
      const int components = (48 - n) / 2 - LowestLiveStore(n) + 1;
      for (int k = 0; k < components; ++k) {
        if (!Solve(MakeComponent(n, LowestLiveStore(n) + k), k, components)) {
          return false;
        }
      }
      EndgameBuildProgress p;
      p.stones = n;
      p.maxStones = maxStones_;
      p.fraction = static_cast<double>(SliceOffset(n + 1)) / total_;
      if (!Report(p)) {
        return false;
      }
    }
    return true;
  }

  std::vector<std::int8_t>& Values() { return values_; }

 private:
  // Every position starts at 0, the value of play that never ends. A first pass values each position
  // from the values as they stand and notes the moves that stay in the component; after that a
  // position is valued again only when one it moves to has changed, until none changes. Values only
  // ever move away from 0, towards what one side can force in a finite number of moves, and the
  // fixed point reached does not depend on the order (see the README).
  bool Solve(const Component& c, int index, int components) {
    const ComponentSolver solver{relay_, c, values_};
    const auto size = static_cast<size_t>(c.size);
    // Moves that stay in the component, by the position they lead to: predecessors of l are
    // predecessors[first[l]] to predecessors[first[l + 1] - 1].
    std::vector<std::uint32_t> first(size + 1, 0);
    std::vector<std::uint8_t> open(size, 0);     // has a move that stays in the component
    std::vector<std::uint8_t> changed(size, 0);  // the first pass gave it a value other than 0

    const auto phase = [&](double from, double to, int sweep, const auto& work) {
      const std::uint64_t block = std::max<std::uint64_t>(std::uint64_t{1} << 20, c.size / 24);
      for (std::uint64_t begin = 0; begin < c.size; begin += block) {
        const std::uint64_t end = std::min(c.size, begin + block);
        RunParallel(begin, end, threads_, work);
        if (!ReportWithin(c, index, components,
                          from + (to - from) * static_cast<double>(end) / static_cast<double>(c.size), sweep, 0)) {
          return false;
        }
      }
      return true;
    };

    const bool firstPass = phase(0.0, 0.45, 1, [&](std::uint64_t begin, std::uint64_t end) {
      ComponentSolver::Walk walk;
      for (std::uint64_t l = begin; l < end; ++l) {
        bool inComponent = false;
        const FastBoard b = solver.Position(static_cast<std::uint32_t>(l), walk);
        const int v = solver.Evaluate(b, [&](std::uint32_t child) {
          inComponent = true;
          std::atomic_ref<std::uint32_t>(first[child]).fetch_add(1, std::memory_order_relaxed);
        });
        open[static_cast<size_t>(l)] = inComponent ? 1 : 0;
        changed[static_cast<size_t>(l)] = v != 0 ? 1 : 0;
        StoreRelaxed(values_[static_cast<size_t>(solver.EntryOf(static_cast<std::uint32_t>(l)))],
                     static_cast<std::int8_t>(v));
      }
    });
    if (!firstPass) {
      return false;
    }
    // first[l] becomes the end of l's predecessors; filling them counts it down to their start.
    std::uint64_t sum = 0;
    for (size_t l = 0; l < size; ++l) {
      sum += first[l];
      first[l] = static_cast<std::uint32_t>(sum);
    }
    first[size] = static_cast<std::uint32_t>(sum);
    std::vector<std::uint32_t> predecessors(static_cast<size_t>(sum));
    const bool linked = phase(0.45, 0.9, 1, [&](std::uint64_t begin, std::uint64_t end) {
      ComponentSolver::Walk walk;
      for (std::uint64_t l = begin; l < end; ++l) {
        if (open[static_cast<size_t>(l)] == 0) {
          continue;
        }
        const FastBoard b = solver.Position(static_cast<std::uint32_t>(l), walk);
        solver.Evaluate(b, [&](std::uint32_t child) {
          const std::uint32_t at = std::atomic_ref<std::uint32_t>(first[child]).fetch_sub(1, std::memory_order_relaxed);
          predecessors[at - 1] = static_cast<std::uint32_t>(l);
        });
      }
    });
    if (!linked) {
      return false;
    }
    // A change of a position reaches those that move to it. One that fell (its mover does worse)
    // offers each of them a better move: they take the better of it and what they had, without being
    // valued again. One that rose takes a move's worth away, which can lower only a value of 0 or less
    // (a positive value rests on a move to a negative one, and negative values only fall): those are
    // valued again in full. Offers and full valuations gather for the next round, apart from the round
    // that reads the values, so no update is lost to another thread's.
    constexpr std::int8_t kNoOffer = -128;
    std::vector<std::uint8_t> full(size, 0);
    std::vector<std::int8_t> offer(size, kNoOffer);
    std::vector<std::uint8_t> nextFull(size, 0);
    std::vector<std::int8_t> nextOffer(size, kNoOffer);
    const auto announce = [&](std::uint32_t l, int before, int after, std::vector<std::uint8_t>& toFull,
                              std::vector<std::int8_t>& toOffer) {
      for (std::uint32_t e = first[l]; e < first[l + 1]; ++e) {
        const std::uint32_t p = predecessors[e];
        if (after > before) {
          StoreRelaxed(toFull[p], std::uint8_t{1});
        } else {
          const auto bid = static_cast<std::int8_t>(-after);
          std::atomic_ref<std::int8_t> cell(toOffer[p]);
          std::int8_t seen = cell.load(std::memory_order_relaxed);
          while (seen < bid && !cell.compare_exchange_weak(seen, bid, std::memory_order_relaxed)) {
          }
        }
      }
    };
    RunParallel(0, c.size, threads_, [&](std::uint64_t begin, std::uint64_t end) {
      for (std::uint64_t l = begin; l < end; ++l) {
        if (changed[static_cast<size_t>(l)] != 0) {
          const auto local = static_cast<std::uint32_t>(l);
          announce(local, 0, LoadRelaxed(values_[static_cast<size_t>(solver.EntryOf(local))]), full, offer);
        }
      }
    });
    changed = {};
    // The later rounds touch few positions: threads would wait on one another longer than they work.
    std::uint64_t lastChanges = c.size;
    for (int round = 2;; ++round) {
      std::atomic<std::uint64_t> changes{0};
      RunParallel(0, c.size, lastChanges >= 16384 ? threads_ : 1, [&](std::uint64_t begin, std::uint64_t end) {
        std::uint64_t mine = 0;
        ComponentSolver::Walk walk;
        for (std::uint64_t l = begin; l < end; ++l) {
          if (full[static_cast<size_t>(l)] == 0 && offer[static_cast<size_t>(l)] == kNoOffer) {
            continue;
          }
          const auto local = static_cast<std::uint32_t>(l);
          std::int8_t& cell = values_[static_cast<size_t>(solver.EntryOf(local))];
          // The table holds signed gains.
          // NOLINTNEXTLINE(bugprone-signed-char-misuse)
          const int before = LoadRelaxed(cell);
          int v = std::max<int>(before, offer[static_cast<size_t>(l)]);
          if (full[static_cast<size_t>(l)] != 0 && before <= 0) {
            v = solver.Evaluate(solver.Position(local, walk), [](std::uint32_t) {});
          }
          full[static_cast<size_t>(l)] = 0;
          offer[static_cast<size_t>(l)] = kNoOffer;
          if (v != before) {
            StoreRelaxed(cell, static_cast<std::int8_t>(v));
            ++mine;
            announce(local, before, v, nextFull, nextOffer);
          }
        }
        changes += mine;
      });
      // Rounds shrink quickly; the bar creeps on towards the component's end meanwhile.
      const double within = 0.9 + 0.1 * static_cast<double>(round - 1) / static_cast<double>(round + 15);
      if (!ReportWithin(c, index, components, within, round, changes.load())) {
        return false;
      }
      if (changes.load() == 0) {
        break;
      }
      lastChanges = changes.load();
      full.swap(nextFull);
      offer.swap(nextOffer);
    }
    return true;
  }

  bool ReportWithin(const Component& c, int index, int components, double within, int sweep, std::uint64_t changes) {
    EndgameBuildProgress p;
    p.stones = c.n;
    p.maxStones = maxStones_;
    p.sweep = sweep;
    p.changed = changes;
    const double slice = static_cast<double>(SliceOffset(c.n + 1) - SliceOffset(c.n));
    p.fraction = (static_cast<double>(SliceOffset(c.n)) + slice * (index + within) / components) / total_;
    return Report(p);
  }

  bool Report(EndgameBuildProgress& p) {
    // Rounding in the sums above must never make the bar step back.
    p.fraction = std::max(p.fraction, lastFraction_);
    lastFraction_ = p.fraction;
    return !progress_ || progress_(p);
  }

  bool relay_;
  int maxStones_;
  int threads_;
  const std::function<bool(const EndgameBuildProgress&)>& progress_;
  std::vector<std::int8_t> values_;
  double total_;
  double lastFraction_ = 0.0;
};

}  // namespace

std::unique_ptr<EndgameDatabase> BuildEndgameDatabase(
    std::int16_t rules, int maxStones, int threads, const std::function<bool(const EndgameBuildProgress&)>& progress) {
  maxStones = std::clamp(maxStones, 0, kEndgameMaxStones);
  Builder builder(rules, maxStones, std::max(threads, 1), progress);
  if (!builder.Run()) {
    return nullptr;
  }
  return std::make_unique<EndgameDatabase>(rules, maxStones, std::move(builder.Values()));
}
