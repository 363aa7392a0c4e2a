/*
 * Computes board rectangles and hit tests by plain arithmetic from pit numbers, stone counts and
 * the mouse position; nothing is stored between calls.
 */
#include "game/board_geometry.h"

#include "graphics/rect_math.h"

void PitRect(std::int16_t pit, Rect* out) {
  // The top row runs backwards: pit 8 gets column 3, so left 320 and top 80.
  const int column = pit <= 5 ? pit : 11 - pit;
  const SInt16 left = SInt16(35 + 95 * column);
  const SInt16 top = pit <= 5 ? 175 : 80;
  SetRect(out, left, top, SInt16(left + 95), SInt16(top + 95));
}

void StoreRect(std::int16_t side, const Board& board, Rect* out) {
  const SInt16 top = side == 0 ? 278 : 40;
  const int count = board[StoreIndex(side == 0 ? 0 : 1)];
  SetRect(out, 0, top, SInt16(32 + 24 * count), SInt16(top + 48));
}

std::int16_t HitTestPit(Point where) {
  for (std::int16_t pit = 0; pit < kPitCount; ++pit) {
    Rect r;
    PitRect(pit, &r);
    if (PtInRect(where, &r)) return pit;
  }
  return -1;
}

std::int16_t LandingPit(std::int16_t pit, std::int16_t count, std::int16_t rules) {
  // Pit 3 with 13 stones: 3 + 13 + 1 = 17, which lands in 5, or in 4 when rules is not 0.
  int landing = pit + count + count / 12;
  if (rules != 0) landing -= 1;
  while (landing >= 12) landing -= 12;
  return std::int16_t(landing);
}

Rect CountBoxAt(Point where) {
  Rect box;
  SetRect(&box, where.h, where.v, SInt16(where.h + 32), SInt16(where.v + 16));
  if (box.top < 80) OffsetRect(&box, 0, SInt16(80 - box.top));
  if (box.top + 16 > 254) OffsetRect(&box, 0, SInt16(254 - box.top));
  // A mouse at h = 590 gives left 573.
  if (box.left + 32 > 605) OffsetRect(&box, SInt16(573 - box.left), 0);
  return box;
}
