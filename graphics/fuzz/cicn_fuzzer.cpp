// 'cicn' resources from outside: accepted icons must plot at their own size and at any other.
#include <cstddef>
#include <cstdint>

#include "graphics/color_icon.h"
#include "graphics/fuzz/fuzz_canvas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 100000) return 0;
  if (!fuzz_canvas::UseCanvas()) return 0;
  CIconHandle icon = ParseCIcon(data, Size(size));
  if (!icon) return 0;
  const Rect own = (*icon)->iconMask.bounds;
  PlotCIcon(&own, icon);
  const Rect other{-3, -7, 40, 50};
  PlotCIcon(&other, icon);
  DisposCIcon(icon);
  return 0;
}
