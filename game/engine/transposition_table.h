// The Expert search's memory of positions already searched: a fixed-size table of buckets of two
// entries, indexed by the Zobrist key. The first entry of a bucket keeps the deepest search (depth-preferred
// replacement), the second always takes the newest, so shallow results near the leaves still get stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum class Bound : std::uint8_t { kNone = 0, kExact = 1, kLower = 2, kUpper = 3 };

// Remaining depth of a result that reached no horizon: the game's own value, good at any depth.
constexpr int kProvenDepth = 127;

struct TableEntry {
  std::uint64_t key = 0;
  std::int16_t value = 0;
  std::int8_t depth = -1;  // remaining plies searched below the position
  Bound bound = Bound::kNone;
  std::int8_t move = -1;  // best move found, pit in the side 0 to 5, or -1
  std::uint8_t generation = 0;
};

class TranspositionTable {
 public:
  // Size in mebibytes, rounded down to a power of two of buckets (at least one).
  explicit TranspositionTable(std::size_t megabytes = 64);

  void Clear();
  // A new search: entries of older searches give way first.
  void NewSearch() { ++generation_; }

  // The entry for `key`, or nullptr.
  const TableEntry* Probe(std::uint64_t key) const;
  void Store(std::uint64_t key, int value, int depth, Bound bound, int move);

  size_t BucketCount() const { return buckets_.size(); }
  size_t Bytes() const { return buckets_.size() * sizeof(Bucket); }

 private:
  struct Bucket {
    TableEntry deepest;
    TableEntry newest;
  };
  // The mask is one less than the bucket count, so the index fits a size_t on 32-bit hosts too.
  std::size_t BucketIndex(std::uint64_t key) const { return static_cast<std::size_t>(key & mask_); }

  std::vector<Bucket> buckets_;
  std::uint64_t mask_ = 0;
  std::uint8_t generation_ = 0;
};
