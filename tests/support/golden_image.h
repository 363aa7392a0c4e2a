// Golden images: a drawn picture compared pixel by pixel (as colours) with the expected PNG file
// kept under the test's folder. On a difference the test fails naming the count and bounding box of
// the differing pixels, and writes the actual image and a difference image (differing pixels red,
// the rest dimmed) into the test's output folder in the build tree.
//
// A test program built with tolka_golden_images() knows both folders. To accept new drawing, run
// the test with TOLKA_UPDATE_GOLDEN_IMAGES=1: it writes the expected files instead of comparing.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "tests/support/png_image.h"

namespace golden {

// An 8-bit buffer's pixels through a colour table of up to 256 entries (an index beyond it is
// black), or through the layer's palette.
Image ImageOfIndexedPixels(const std::uint8_t* pixels, int width, int height, int stride, std::span<const Rgb> table);
Image ImageOfLayerPixels(const std::uint8_t* pixels, int width, int height, int stride);
// RGB triples, rows of stride bytes.
Image ImageOfRgbPixels(const std::uint8_t* rgb, int width, int height, int stride);

// Pixels that differ in colour, or lie in one image only; the box (right and bottom exclusive) holds
// them all and is empty when none do.
struct Difference {
  std::size_t count = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
};
Difference Compare(const Image& actual, const Image& expected);
// The size of both together: differing pixels red, the others the actual image's, dimmed to grey.
Image DifferenceImage(const Image& actual, const Image& expected);

struct GoldenFolders {
  std::string expected;  // the test's folder of expected PNG files
  std::string output;    // where the images of a failure go
};

// Compares actual with <expected>/<name>.png. On a failure (a difference, or no readable expected
// file) writes <output>/<name>.actual.png and, when there is an expected image, <name>.diff.png.
::testing::AssertionResult MatchesGoldenImage(const Image& actual, const std::string& name,
                                              const GoldenFolders& folders);

}  // namespace golden

#if defined(TOLKA_GOLDEN_DIR) && defined(TOLKA_GOLDEN_OUTPUT_DIR)
// The folders of the test program being built.
#define TOLKA_GOLDEN_FOLDERS (::golden::GoldenFolders{TOLKA_GOLDEN_DIR, TOLKA_GOLDEN_OUTPUT_DIR})
#define EXPECT_MATCHES_GOLDEN(image, name) EXPECT_TRUE(::golden::MatchesGoldenImage(image, name, TOLKA_GOLDEN_FOLDERS))
#endif
