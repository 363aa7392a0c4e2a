/*
 * Turns drawn pixels into images and compares them with expected PNG files for tests. Indexed,
 * layer and RGB buffers are all brought to one form, a row-by-row list of colours, and the
 * comparison works on that list alone. A mismatch is described by its count and bounding box, and
 * the drawn image and a picture of the differences are written to the output folder. When an
 * environment variable asks for it, the drawn image replaces the expected one instead of being
 * compared.
 */
#include "tests/support/golden_image.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "graphics/palette.h"

namespace golden {
namespace {

namespace fs = std::filesystem;

// Only the upper bounds are tested; the callers' loops start at zero.
bool Inside(const Image& image, int x, int y) { return x < image.width && y < image.height; }

// Only the exact value "1" turns updating on; unset or anything else leaves the comparison in
// force.
bool UpdateRequested() {
  const char* v = std::getenv("TOLKA_UPDATE_GOLDEN_IMAGES");
  return v && std::string(v) == "1";
}

std::string Join(const std::string& folder, const std::string& file) { return (fs::path(folder) / file).string(); }

}  // namespace

// A null buffer, an empty size or a stride below the width gives an empty image, which
// MatchesGoldenImage then reports as a failure. Both the indexes and their colours are kept.
Image ImageOfIndexedPixels(const std::uint8_t* pixels, int width, int height, int stride, std::span<const Rgb> table) {
  Image image;
  if (!pixels || width <= 0 || height <= 0 || stride < width) return image;
  image.width = width;
  image.height = height;
  // A longer table is cut to 256 entries, as many as a byte can index; after the resize below
  // every index has a colour.
  const std::size_t entries = std::min<std::size_t>(table.size(), 256);
  image.palette.assign(table.begin(), table.begin() + std::ptrdiff_t(entries));
  // Indexes beyond the table become black, which the palette then must hold.
  image.palette.resize(256, Rgb{});
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The stride skips padding at the end of rows: with width 3 and stride 4, pixel (2, 1) is
      // byte 1 * 4 + 2 = 6.
      const std::uint8_t index = pixels[std::size_t(y) * std::size_t(stride) + std::size_t(x)];
      image.indexes.push_back(index);
      image.pixels.push_back(image.palette[index]);
    }
  return image;
}

Image ImageOfLayerPixels(const std::uint8_t* pixels, int width, int height, int stride) {
  std::array<Rgb, 256> table{};
  for (std::size_t i = 0; i < table.size(); ++i)
    table[i] = Rgb{layerPalette[i].red, layerPalette[i].green, layerPalette[i].blue};
  return ImageOfIndexedPixels(pixels, width, height, stride, table);
}

// The stride counts bytes, so it must be at least three times the width. Indexes and palette stay
// empty, as the source has none.
Image ImageOfRgbPixels(const std::uint8_t* rgb, int width, int height, int stride) {
  Image image;
  if (!rgb || width <= 0 || height <= 0 || stride < 3 * width) return image;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = rgb + std::size_t(y) * std::size_t(stride);
    for (int x = 0; x < width; ++x) image.pixels.push_back(Rgb{row[3 * x], row[3 * x + 1], row[3 * x + 2]});
  }
  return image;
}

// Covers the larger of both sizes, and a pixel that only one image has counts as different. Right
// and bottom lie one past the last difference: a single one at (4, 7) gives left 4, top 7, right
// 5, bottom 8.
Difference Compare(const Image& actual, const Image& expected) {
  Difference d;
  const int width = std::max(actual.width, expected.width), height = std::max(actual.height, expected.height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (Inside(actual, x, y) && Inside(expected, x, y) && actual.At(x, y) == expected.At(x, y)) continue;
      if (d.count++ == 0) {
        d.left = x, d.top = y, d.right = x + 1, d.bottom = y + 1;
      } else {
        d.left = std::min(d.left, x), d.top = std::min(d.top, y);
        d.right = std::max(d.right, x + 1), d.bottom = std::max(d.bottom, y + 1);
      }
    }
  return d;
}

Image DifferenceImage(const Image& actual, const Image& expected) {
  Image diff;
  diff.width = std::max(actual.width, expected.width);
  diff.height = std::max(actual.height, expected.height);
  for (int y = 0; y < diff.height; ++y)
    for (int x = 0; x < diff.width; ++x) {
      // This is the same test as in Compare, so the red pixels are exactly those counted there.
      // The bounds come first so that At is not called outside an image.
      if (!Inside(actual, x, y) || !Inside(expected, x, y) || actual.At(x, y) != expected.At(x, y)) {
        diff.pixels.push_back(Rgb{255, 0, 0});
        continue;
      }
      // Grey between 40 and 125: the scene stays recognisable and never looks like a mark.
      const Rgb c = actual.At(x, y);
      // The weights add up to 100, so the result stays within 0 to 255. Red 200, green 100, blue
      // 50 gives 124, and the grey is 40 + 41 = 81.
      const int luminance = (30 * c.red + 59 * c.green + 11 * c.blue) / 100;
      const std::uint8_t grey = std::uint8_t(40 + luminance / 3);
      diff.pixels.push_back(Rgb{grey, grey, grey});
    }
  return diff;
}

::testing::AssertionResult MatchesGoldenImage(const Image& actual, const std::string& name,
                                              const GoldenFolders& folders) {
  const std::string expectedPath = Join(folders.expected, name + ".png");
  const std::string actualPath = Join(folders.output, name + ".actual.png");
  const std::string diffPath = Join(folders.output, name + ".diff.png");
  std::string error;
  // Checked ahead of the update branch, so an empty drawing can't overwrite a good expected image.
  if (actual.width <= 0 || actual.height <= 0 ||
      actual.pixels.size() != std::size_t(actual.width) * std::size_t(actual.height))
    return ::testing::AssertionFailure() << "golden image " << name << ": the drawn image is empty";
  if (UpdateRequested()) {
    if (!WritePngFile(actual, expectedPath, &error))
      return ::testing::AssertionFailure() << "golden image " << name << ": " << error;
    std::printf("golden image %s: wrote %s\n", name.c_str(), expectedPath.c_str());
    return ::testing::AssertionSuccess();
  }

  std::error_code ignored;
  // Images left by an earlier failure go first, so a test that now passes leaves none behind. A
  // file that isn't there is no error.
  fs::remove(actualPath, ignored);
  fs::remove(diffPath, ignored);
  Image expected;
  std::string readError;
  const bool haveExpected = ReadPngFile(expectedPath, &expected, &readError);
  Difference d;
  if (haveExpected) {
    d = Compare(actual, expected);
    if (d.count == 0) return ::testing::AssertionSuccess();
  }

  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << "golden image " << name << ": ";
  if (!haveExpected) {
    failure << "no expected image (" << readError << ")";
  } else {
    // The box's right and bottom are exclusive, hence the - 1 to name the last differing column
    // and row.
    failure << d.count << " of " << std::max(actual.width, expected.width) * std::max(actual.height, expected.height)
            << " pixels differ from " << expectedPath << ", within x " << d.left << " to " << d.right - 1 << ", y "
            << d.top << " to " << d.bottom - 1;
    if (actual.width != expected.width || actual.height != expected.height)
      failure << " (drawn " << actual.width << " x " << actual.height << ", expected " << expected.width << " x "
              << expected.height << ")";
  }
  // A failure here is ignored because the write that follows reports its own error. The drawn
  // image is written even when no expected one could be read; the difference image needs both.
  fs::create_directories(folders.output, ignored);
  if (WritePngFile(actual, actualPath, &error))
    failure << "\n  actual image: " << actualPath;
  else
    failure << "\n  the actual image could not be written: " << error;
  if (haveExpected) {
    if (WritePngFile(DifferenceImage(actual, expected), diffPath, &error))
      failure << "\n  difference image: " << diffPath << " (differing pixels red, the rest dimmed)";
    else
      failure << "\n  the difference image could not be written: " << error;
  }
  failure << "\n  to accept the drawing, run the test with TOLKA_UPDATE_GOLDEN_IMAGES=1 and commit " << expectedPath;
  return failure;
}

}  // namespace golden
