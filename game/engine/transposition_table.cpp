#include "game/engine/transposition_table.h"

#include <algorithm>
#include <cstdint>
#include <limits>

TranspositionTable::TranspositionTable(std::size_t megabytes) {
  // In 64 bits, so that 4096 MB or more does not wrap to a tiny table on 32-bit hosts (the
  // allocation then fails loudly instead).
  const std::uint64_t wanted64 = static_cast<std::uint64_t>(megabytes) * 1024 * 1024 / sizeof(Bucket);
  const std::size_t wanted = static_cast<std::size_t>(
      std::min<std::uint64_t>(wanted64, std::numeric_limits<std::size_t>::max() / sizeof(Bucket)));
  std::size_t count = 1;
  while (count <= wanted / 2) {
    count *= 2;
  }
  buckets_.assign(count, Bucket{});
  mask_ = count - 1;
}

void TranspositionTable::Clear() {
  for (Bucket& bucket : buckets_) {
    bucket = Bucket{};
  }
  generation_ = 0;
}

const TableEntry* TranspositionTable::Probe(std::uint64_t key) const {
  const Bucket& bucket = buckets_[BucketIndex(key)];
  if (bucket.deepest.bound != Bound::kNone && bucket.deepest.key == key) {
    return &bucket.deepest;
  }
  if (bucket.newest.bound != Bound::kNone && bucket.newest.key == key) {
    return &bucket.newest;
  }
  return nullptr;
}

void TranspositionTable::Store(std::uint64_t key, int value, int depth, Bound bound, int move) {
  Bucket& bucket = buckets_[BucketIndex(key)];
  TableEntry entry;
  entry.key = key;
  entry.value = static_cast<std::int16_t>(value);
  entry.depth = static_cast<std::int8_t>(depth);
  entry.bound = bound;
  entry.move = static_cast<std::int8_t>(move);
  entry.generation = generation_;
  // The same position again replaces itself wherever it is, so a bucket never holds it twice.
  if (bucket.deepest.key == key && bucket.deepest.bound != Bound::kNone) {
    if (depth >= bucket.deepest.depth || bucket.deepest.generation != generation_) {
      bucket.deepest = entry;
    }
    return;
  }
  if (bucket.deepest.bound == Bound::kNone || depth >= bucket.deepest.depth ||
      bucket.deepest.generation != generation_) {
    bucket.newest = bucket.deepest;
    bucket.deepest = entry;
    return;
  }
  bucket.newest = entry;
}
