// Styling a glyph image built from a damaged strike: its numbers must not make the image huge.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/glyph_image.h"
#include "graphics/text.h"
#include "memory_resources/memory_manager.h"

namespace {

// kFg and kBk are the palette indexes that black and white map to; kInk and kNone are the two
// values the source images here are made of.
constexpr UInt8 kInk = 0, kNone = 10, kFg = 11, kBk = 226;

// An image takes one byte a pixel, width * height in all, with no row padding. A null image gives
// an empty vector.
std::vector<UInt8> Pixels(const StyledGlyph& g) {
  return g.image ? std::vector<UInt8>(g.image, g.image + g.width * g.height) : std::vector<UInt8>{};
}

TEST(GlyphStyle, AnAscentBeyondTheGlyphStylesLikeOneAtItsEdge) {
  const std::vector<UInt8> image = {kInk, kNone, kInk, kInk, kNone, kInk};  // 2 x 3
  StyledGlyph sound, damaged;
  ASSERT_TRUE(StyleGlyphImage(image.data(), 2, 3, 3, 2, italic, kFg, kBk, &sound));
  // An ascent of 30000 on a glyph 3 rows high must act as 3, and -500 below as 0, so the slant
  // cannot widen the image.
  ASSERT_TRUE(StyleGlyphImage(image.data(), 2, 3, 30000, 2, italic, kFg, kBk, &damaged));
  EXPECT_EQ(damaged.width, sound.width);
  EXPECT_EQ(damaged.height, sound.height);
  EXPECT_EQ(Pixels(damaged), Pixels(sound));
  StyledGlyph negative, top;
  ASSERT_TRUE(StyleGlyphImage(image.data(), 2, 3, -500, 2, italic, kFg, kBk, &negative));
  ASSERT_TRUE(StyleGlyphImage(image.data(), 2, 3, 0, 2, italic, kFg, kBk, &top));
  EXPECT_EQ(Pixels(negative), Pixels(top));
  // Each styled image is a block the caller owns and must free.
  for (StyledGlyph* g : {&sound, &damaged, &negative, &top}) DisposPtr(reinterpret_cast<Ptr>(g->image));
}

TEST(GlyphStyle, AHugeAdvanceIsNotUnderlined) {
  const std::vector<UInt8> image(100 * 100, kInk);
  StyledGlyph g;
  EXPECT_FALSE(StyleGlyphImage(image.data(), 100, 100, 80, 1 << 20, underline, kFg, kBk, &g));
  // A refusal leaves the image null, so there is nothing to free before g is used again.
  EXPECT_EQ(g.image, nullptr);
  // A sound advance is.
  ASSERT_TRUE(StyleGlyphImage(image.data(), 100, 100, 80, 104, underline, kFg, kBk, &g));
  // The advance of 104 passes the 100 columns by 4, which gives 105.
  EXPECT_EQ(g.width, 100 + 1 + 4);
  DisposPtr(reinterpret_cast<Ptr>(g.image));
}

}  // namespace
