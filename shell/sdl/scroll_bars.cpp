/*
 * Decides which scroll bars a window needs and converts between a scroll offset and the thumb's
 * place along a bar. LayOutScrollBars yields the ranges that the other functions take; a range of
 * zero or less means a bar that cannot move. HitScrollBar asks ScrollThumbStart for the thumb, so
 * both agree on where it lies.
 */
#include "shell/sdl/scroll_bars.h"

#include <algorithm>

ScrollLayout LayOutScrollBars(int clientWidth, int clientHeight, int neededWidth, int neededHeight) {
  int w = std::max(0, clientWidth), h = std::max(0, clientHeight);
  bool horizontal = false, vertical = false;
  if (w < neededWidth) {
    horizontal = true;
    h -= kScrollBarThickness;
    if (h < neededHeight) {
      vertical = true;
      w -= kScrollBarThickness;
    }
  }
  // A 640 x 470 client needing 640 x 480 gets a vertical bar here, which leaves a width of 624 and
  // so forces a horizontal one: 624 x 454 stays visible, with ranges 16 and 26.
  if (h < neededHeight && !vertical) {
    vertical = true;
    w -= kScrollBarThickness;
    if (w < neededWidth && !horizontal) {
      horizontal = true;
      h -= kScrollBarThickness;
    }
  }
  ScrollLayout layout;
  layout.visibleWidth = std::max(0, w);
  layout.visibleHeight = std::max(0, h);
  layout.horizontalRange = std::max(0, neededWidth - layout.visibleWidth);
  layout.verticalRange = std::max(0, neededHeight - layout.visibleHeight);
  // The screen buffer's coordinates are 16-bit.
  layout.screenWidth = std::min(std::max(layout.visibleWidth, neededWidth), 32000);
  layout.screenHeight = std::min(std::max(layout.visibleHeight, neededHeight), 32000);
  return layout;
}

int ClipScrollStep(int position, int step, int range) {
  if (range <= 0) return 0;
  // From 95, a step of 32 in a range of 101 stops at 100 and returns 5.
  const int target = std::clamp(position + step, 0, std::max(0, range - 1));
  return target - position;
}

namespace {
int Track(int length) { return length - 2 * kScrollArrowLength - kScrollThumbLength; }
}  // namespace

int ScrollThumbStart(int length, int position, int range) {
  const int track = Track(length);
  if (track < 0 || range <= 0) return -1;
  // At least 1, because it is the divisor below.
  const int last = std::max(1, range - 1);
  return kScrollArrowLength + track * std::clamp(position, 0, last) / last;
}

ScrollPart HitScrollBar(int along, int length, int position, int range) {
  if (along < 0 || along >= length || range <= 0) return ScrollPart::None;
  // A bar too short for two full arrows is split between them: at length 20 each gets 10.
  if (along < std::min(kScrollArrowLength, length / 2)) return ScrollPart::LineUp;
  if (along >= length - std::min(kScrollArrowLength, length - length / 2)) return ScrollPart::LineDown;
  const int thumb = ScrollThumbStart(length, position, range);
  if (thumb < 0) return ScrollPart::None;
  if (along < thumb) return ScrollPart::PageUp;
  if (along >= thumb + kScrollThumbLength) return ScrollPart::PageDown;
  return ScrollPart::Thumb;
}

// With length 148 (track 100) and range 31, offset 7 is drawn at 16 + 23 = 39, and 39 gives (23 *
// 30 + 99) / 100 = 7 again; rounding down would give 6.
int ScrollPositionForThumb(int thumbStart, int length, int range) {
  const int track = Track(length);
  if (track <= 0 || range <= 0) return 0;
  const int last = std::max(0, range - 1);
  const int along = std::clamp(thumbStart - kScrollArrowLength, 0, track);
  // Rounded up, the inverse of ScrollThumbStart's rounding down: a thumb dropped where it was
  // drawn keeps its offset.
  return (along * last + track - 1) / track;
}
