// The 'FONT' decoder and the glyph pipeline on arbitrary bytes: decoding must refuse what does not
// fit, and every glyph of an accepted strike must build, scale and style within its images.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
  std::vector<UInt8> image;
  for (int ch = 0; ch < 256; ++ch) {
    StrikeGlyph glyph;
    FindStrikeGlyph(strike, UInt8(ch), &glyph);
    int w, h;
    GlyphBox(strike, glyph, requested, &w, &h);
    if (w <= 0 || h <= 0 || std::int64_t(w) * h > (1 << 16)) continue;  // keeps runs fast
    image.assign(std::size_t(w) * std::size_t(h), 10);
    RenderGlyphImage(strike, glyph, image.data(), w, h);
    const int ascent = ScaleRounded(strike.ascent, requested, loaded);
    const int advance = ScaleRounded(glyph.width, requested, loaded);
    // The styled image adds margins of up to the advance and half the height (keeps runs fast).
    if ((std::int64_t(w) + std::abs(advance) + h + 8) * (std::int64_t(h) + 8) > (1 << 14)) continue;
    StyledGlyph styled;
    if (StyleGlyphImage(image.data(), w, h, ascent, advance, UInt8(ch & 0x1F), 11, 226, &styled)) {
      DisposPtr(reinterpret_cast<Ptr>(styled.image));
    }
  }
  return 0;
}
