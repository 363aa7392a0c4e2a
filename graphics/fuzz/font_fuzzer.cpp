// The 'FONT' decoder and the glyph pipeline on arbitrary bytes: decoding must refuse what does not
// fit, and every glyph of an accepted strike must build, scale and style within its images.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "graphics/font_strike.h"
#include "graphics/glyph_image.h"
#include "memory_resources/memory_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3 || size > (1 << 20)) return 0;
  // Two leading bytes choose the strike's size and the request; the rest is the resource.
  const int loaded = 1 + data[0] % 40;
  const int requested = 1 + data[1] % 48;
  std::vector<UInt8> resource(data + 2, data + size);
  FontStrike strike;
  ForgetStrike(&strike);
  if (DecodeFontStrike(resource.data(), Size(resource.size()), &strike) != FontDecodeResult::ok) return 0;
  strike.loadedSize = SInt16(loaded);
  strike.requestedSize = SInt16(requested);
  // Characters outside the strike's range, and many a damaged table's entries, share one glyph:
  // each distinct image is built once and each distinct styling of it made once, since the same
  // calls again would test nothing new (and made the runs slow).
  std::map<std::pair<int, int>, std::vector<UInt8>> images;  // (bitStart, columns) -> image
  std::set<std::tuple<int, int, int, int>> styled;           // (bitStart, columns, width, face)
  // Pixels built per input, as a string of text bounds them: glyphs are built while some of the
  // budget is left, so any one glyph may be as large as the limits below, but a strike of many
  // glyphs only builds its first ones (the others take the same paths). Scaling and styling each
  // pixel is slow with every comparison traced, so these budgets set the runs' pace.
  std::int64_t renderBudget = std::int64_t(1) << 13, styleBudget = std::int64_t(1) << 12;
  for (int ch = 0; ch < 256; ++ch) {
    StrikeGlyph glyph;
    FindStrikeGlyph(strike, UInt8(ch), &glyph);
    int w, h;
    GlyphBox(strike, glyph, requested, &w, &h);
    if (w <= 0 || h <= 0 || std::int64_t(w) * h > (1 << 16)) continue;  // keeps runs fast
    auto found = images.find({glyph.bitStart, glyph.columns});
    if (found == images.end()) {
      if (renderBudget <= 0) continue;
      renderBudget -= std::int64_t(w) * h;
      found = images.try_emplace({glyph.bitStart, glyph.columns}).first;
    }
    std::vector<UInt8>& image = found->second;
    if (image.empty()) {
      image.assign(std::size_t(w) * std::size_t(h), 10);
      RenderGlyphImage(strike, glyph, image.data(), w, h);
    }
    const int ascent = ScaleRounded(strike.ascent, requested, loaded);
    const int advance = ScaleRounded(glyph.width, requested, loaded);
    // The styled image adds margins of up to the advance and half the height (keeps runs fast).
    const std::int64_t margins = (std::int64_t(w) + std::abs(advance) + h + 8) * (std::int64_t(h) + 8);
    if (margins > (1 << 14) || styleBudget <= 0) continue;
    const UInt8 face = UInt8(ch & 0x1F);
    if (!styled.insert({glyph.bitStart, glyph.columns, glyph.width, face}).second) continue;
    styleBudget -= margins;
    StyledGlyph out;
    if (StyleGlyphImage(image.data(), w, h, ascent, advance, face, 11, 226, &out)) {
      DisposPtr(reinterpret_cast<Ptr>(out.image));
    }
  }
  return 0;
}
