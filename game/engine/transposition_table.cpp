#include "game/engine/transposition_table.h"

TranspositionTable::TranspositionTable(size_t megabytes)
{
    const size_t wanted = megabytes * 1024 * 1024 / sizeof(Bucket);
    size_t count = 1;
    while (count * 2 <= wanted) {
        count *= 2;
    }
    buckets_.assign(count, Bucket{});
    mask_ = count - 1;
}

void TranspositionTable::Clear()
{
    for (Bucket& bucket : buckets_) {
        bucket = Bucket{};
    }
    generation_ = 0;
}

const TableEntry* TranspositionTable::Probe(std::uint64_t key) const
{
    const Bucket& bucket = buckets_[key & mask_];
    if (bucket.deepest.bound != Bound::kNone && bucket.deepest.key == key) {
        return &bucket.deepest;
    }
    if (bucket.newest.bound != Bound::kNone && bucket.newest.key == key) {
        return &bucket.newest;
    }
    return nullptr;
}

void TranspositionTable::Store(std::uint64_t key, int value, int depth, Bound bound, int move)
{
    Bucket& bucket = buckets_[key & mask_];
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
