/*
 * Keeps each stone's record, its drawn place and the board's counts in step. A move raises the
 * record to the end of the array, adds it to the count and then chooses its place, in that order,
 * because a store's place depends on its count. Pits use a random search that avoids overlap. The
 * end-of-game collection finds records beyond their pit's count and sends them through the same
 * move.
 */
#include "game/stone_placement.h"

#include <cstdlib>

#include "game/board_geometry.h"
#include "game/engine/random_range.h"
#include "game/stone_records.h"
#include "graphics/rect_math.h"

namespace {

constexpr int kFreeCandidates = 21;  // candidates 0 to 20 may end the search by being free
constexpr int kLastCandidate = 21;

// The middle 24 x 24 of the 32 x 32 picture. Only cores are compared, so two pictures may overlap
// by up to 8 pixels at their edges and still count as free.
Rect CoreAt(SInt16 h, SInt16 v) {
  Rect core;
  SetRect(&core, SInt16(h + 4), SInt16(v + 4), SInt16(h + 28), SInt16(v + 28));
  return core;
}

void PlaceInPit(std::int16_t pit, std::int16_t stone) {
  Rect pitRect;
  PitRect(pit, &pitRect);
  // Starting below every score makes candidate 0 the fallback when all of them score 0.
  int bestScore = -1;
  SInt16 bestH = SInt16(pitRect.left + 32), bestV = SInt16(pitRect.top + 32);
  for (int k = 0; k <= kLastCandidate; ++k) {
    // The range widens with k: candidate 0 starts at left + 32, which centres the picture in a pit
    // 95 wide, and later ones may lie up to k further out.
    const SInt16 h = RandomRange(SInt16(pitRect.left + 32 - k), SInt16(pitRect.left + 33 + k));
    const SInt16 v = RandomRange(SInt16(pitRect.top + 32 - k), SInt16(pitRect.top + 33 + k));
    const Rect core = CoreAt(h, v);
    int score = 9999;
    bool free = true;
    for (std::int16_t i = 0; i < kStoneCount; ++i) {
      // The record already names this pit, so it must be left out or its old place would block the
      // new one.
      if (i == stone || stones[i].location != pit) continue;
      const Rect other = CoreAt(stones[i].h, stones[i].v);
      const int dx = std::abs(core.left - other.left);
      const int dy = std::abs(core.top - other.top);
      // An integer estimate of the distance, the longer side plus half the shorter: 10 and 6 give
      // 13.
      const int distance = dx > dy ? dx + dy / 2 : dy + dx / 2;
      if (distance < score) score = distance;
      Rect common;
      if (SectRect(&core, &other, &common)) free = false;
    }
    if (score > bestScore) {
      bestScore = score;
      bestH = h;
      bestV = v;
    }
    if (free && k < kFreeCandidates) {
      stones[stone].h = h;
      stones[stone].v = v;
      return;
    }
  }
  stones[stone].h = bestH;
  stones[stone].v = bestV;
}

}  // namespace

std::int16_t MoveStoneRecord(Board& board, std::int16_t location, std::int16_t stone) {
  // Raising shifts the later records down, so from here on the stone is found at `moved`, no
  // longer at `stone`.
  const std::int16_t moved = RaiseStoneRecord(stone, location);
  if (location >= 0 && location < kPitCount) {
    board[location] = std::uint8_t(board[location] + 1);
  } else if (location == kStoneInStore0) {
    board[kStoreOfSide0] = std::uint8_t(board[kStoreOfSide0] + 1);
  } else if (location == kStoneInStore1) {
    board[kStoreOfSide1] = std::uint8_t(board[kStoreOfSide1] + 1);
  }
  // Placed after the count has grown: a store's first stone has count 1, right edge 56 and h 24.
  SetStoneLocation(board, location, moved);
  return moved;
}

void SetStoneLocation(const Board& board, std::int16_t location, std::int16_t stone) {
  if (stone < 0 || stone >= kStoneCount) return;
  stones[stone].location = location;
  if (location == kStoneInStore0 || location == kStoneInStore1) {
    Rect store;
    StoreRect(location == kStoneInStore0 ? 0 : 1, board, &store);
    stones[stone].h = SInt16(store.right - 32);
    stones[stone].v = store.top;
  } else if (location >= 0 && location < kPitCount) {
    PlaceInPit(location, stone);
  }
}

namespace {

// The index of the first record in a pit beyond that pit's count, or -1.
std::int16_t FirstUncountedPitStone(const Board& board) {
  int seen[kPitCount] = {};
  for (std::int16_t i = 0; i < kStoneCount; ++i) {
    const std::int16_t at = stones[i].location;
    // The first records in array order fill the count: with a count of 2 and records 5, 9 and 14
    // in the pit, 14 is returned.
    if (at >= 0 && at < kPitCount && seen[at]++ >= board[at]) return i;
  }
  return -1;
}

int PitSide(std::int16_t pit) { return pit < kPitCount / 2 ? 0 : 1; }

}  // namespace

int CollectStoneRecords(Board& board) {
  // The stores' counts already include the collected stones: take them out first, so that each
  // record moved in gets the place of its own rank in the row.
  int uncounted[2] = {};
  {
    int seen[kPitCount] = {};
    for (const StoneRecord& s : stones)
      if (s.location >= 0 && s.location < kPitCount && seen[s.location]++ >= board[s.location])
        ++uncounted[PitSide(s.location)];
  }
  int collect[2];
  for (int side = 0; side < 2; ++side) {
    // Limited to the store's count so that the subtraction cannot go below zero. With 3 uncounted
    // and a store of 10, the store drops to 7 and the moves below bring it back to 10.
    collect[side] = uncounted[side] < board[StoreIndex(side)] ? uncounted[side] : board[StoreIndex(side)];
    board[StoreIndex(side)] = std::uint8_t(board[StoreIndex(side)] - collect[side]);
  }
  int moved = 0;
  // The search restarts each time because a move shifts the indices. It ends because each pass
  // takes one record out of the pits.
  for (std::int16_t i = FirstUncountedPitStone(board); i >= 0; i = FirstUncountedPitStone(board)) {
    const int side = PitSide(stones[i].location);
    if (collect[side] == 0) {
      // More records than the store counts: the record can be drawn nowhere.
      stones[i].location = kStoneNowhere;
      continue;
    }
    --collect[side];
    MoveStoneRecord(board, StoneStoreLocation(side), i);
    ++moved;
  }
  return moved;
}
