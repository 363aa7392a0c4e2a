// Scroll-bar geometry. The drawing travel is length - 46 and the dragging travel length - 48;
// the value arithmetic is done in 64 bits so that a full int16 range cannot overflow.
#include "toolbox_ui/controls/scroll_bar.h"

namespace {

Rect MakeRect(bool horizontal, const Rect& b, SInt32 from, SInt32 to, SInt16 inset) {
  // [from, to) along the axis; across it the bar's width less `inset` on each side.
  if (horizontal) return Rect{SInt16(b.top + inset), SInt16(from), SInt16(b.bottom - inset), SInt16(to)};
  return Rect{SInt16(from), SInt16(b.left + inset), SInt16(to), SInt16(b.right - inset)};
}

Rect EmptyOr(Rect r) {
  if (r.bottom < r.top) r.bottom = r.top;
  if (r.right < r.left) r.right = r.left;
  return r;
}

}  // namespace

SInt16 orva_position_curseur(SInt16 value, SInt16 min, SInt16 max, SInt32 travel) {
  if (max == min) return 0;
  std::int64_t pos = (std::int64_t(value) - min) * travel / (std::int64_t(max) - min);
  if (pos > travel - 1) pos = travel - 1;
  if (pos < 0) pos = 0;
  return SInt16(pos);
}

ScrollBarGeometry orva_geometrie_barre(const Rect& b, SInt16 value, SInt16 min, SInt16 max) {
  ScrollBarGeometry g{};
  g.horizontal = (b.right - b.left) > (b.bottom - b.top);
  const SInt32 start = g.horizontal ? b.left : b.top;
  const SInt32 end = g.horizontal ? b.right : b.bottom;
  g.length = SInt16(end - start);
  g.firstArrow = MakeRect(g.horizontal, b, start, start + kScrollArrowLength, 0);
  g.secondArrow = MakeRect(g.horizontal, b, end - kScrollArrowLength, end, 0);
  const SInt32 pos = orva_position_curseur(value, min, max, SInt32(g.length) - 46);
  const SInt32 thumbStart = start + kScrollArrowLength + pos;
  g.thumb = MakeRect(g.horizontal, b, thumbStart, thumbStart + kScrollThumbLength, 1);
  g.pageUp = EmptyOr(MakeRect(g.horizontal, b, start + kScrollArrowLength, thumbStart, 1));
  g.pageDown = EmptyOr(MakeRect(g.horizontal, b, thumbStart + kScrollThumbLength, end - kScrollArrowLength, 1));
  return g;
}

SInt16 orva_valeur_deplacement(const Rect& b, SInt16 value, SInt16 min, SInt16 max, SInt16 d) {
  const bool horizontal = (b.right - b.left) > (b.bottom - b.top);
  const SInt32 length = horizontal ? b.right - b.left : b.bottom - b.top;
  const SInt32 travel = length - 48;
  if (travel <= 0) return min;
  std::int64_t p = std::int64_t(orva_position_curseur(value, min, max, travel)) + d;
  // Both orientations may go to the full travel: stopping a vertical bar one pixel short would
  // keep a thumb dragged to the bottom from reaching max once the range is wider than the bar.
  if (p > travel) p = travel;
  if (p < 0) p = 0;
  const std::int64_t range = std::int64_t(max) - min;
  std::int64_t v = min + (travel + 2 * p * (range + 1)) / (2 * std::int64_t(travel));
  if (v > max) v = max;
  if (v < min) v = min;
  return SInt16(v);
}
