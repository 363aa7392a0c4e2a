// The golden images' PNG files: files of another encoder (fixtures/make_fixtures.py) decoded,
// our own written and read back, damaged files refused with a reason.
#include "tests/support/png_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace golden {
namespace {

std::string Fixture(const char* name) { return std::string(TOLKA_TEST_SUPPORT_FIXTURES) + "/" + name; }

TEST(PngImage, ReadsEveryRowFilterOfAnotherEncodersRgbFile) {
  Image image;
  std::string error;
  ASSERT_TRUE(ReadPngFile(Fixture("rgb_filters.png"), &image, &error)) << error;
  ASSERT_EQ(image.width, 37);
  ASSERT_EQ(image.height, 23);
  EXPECT_TRUE(image.indexes.empty());
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      ASSERT_EQ(image.At(x, y), (Rgb{std::uint8_t(7 * x), std::uint8_t(11 * y), std::uint8_t(x * y)})) << x << "," << y;
}

TEST(PngImage, ReadsPalettedAndGreyFiles) {
  Image image;
  std::string error;
  ASSERT_TRUE(ReadPngFile(Fixture("paletted.png"), &image, &error)) << error;
  ASSERT_EQ(image.width, 19);
  ASSERT_EQ(image.height, 13);
  ASSERT_EQ(image.palette.size(), 5u);
  EXPECT_EQ(image.At(4, 0), (Rgb{250, 240, 230}));
  EXPECT_EQ(image.At(0, 1), (Rgb{0, 255, 0}));
  EXPECT_EQ(image.indexes[std::size_t(12 * 19 + 18)], (18 + 24) % 5);
  ASSERT_TRUE(ReadPngFile(Fixture("grey.png"), &image, &error)) << error;
  EXPECT_EQ(image.At(3, 5), (Rgb{83, 83, 83}));
  EXPECT_FALSE(ReadPngFile(Fixture("missing.png"), &image, &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

Image Sample(bool paletted) {
  Image image;
  image.width = 300;  // more than one stored block of uncompressed rows
  image.height = 90;
  for (int i = 0; i < 256; ++i)
    image.palette.push_back(Rgb{std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2)});
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t index = std::uint8_t((x / 7) * (y / 5) + x);
      image.indexes.push_back(index);
      image.pixels.push_back(image.palette[index]);
    }
  if (!paletted) image.indexes.clear(), image.palette.clear();
  return image;
}

TEST(PngImage, WrittenFilesReadBackAsTheSamePixels) {
  for (bool paletted : {true, false}) {
    const Image image = Sample(paletted);
    std::vector<std::uint8_t> file;
    std::string error;
    ASSERT_TRUE(EncodePng(image, &file, &error)) << error;
    Image back;
    ASSERT_TRUE(DecodePng(file, &back, &error)) << error;
    EXPECT_EQ(back.width, image.width);
    EXPECT_EQ(back.height, image.height);
    EXPECT_TRUE(back.pixels == image.pixels) << "paletted " << paletted;
    EXPECT_EQ(back.indexes, image.indexes);
  }
  Image empty;
  std::vector<std::uint8_t> file;
  std::string error;
  EXPECT_FALSE(EncodePng(empty, &file, &error));
}

// Replaces the data of the first chunk of the type (fixing its length and check value).
std::vector<std::uint8_t> WithChunk(std::vector<std::uint8_t> file, const char* type,
                                    const std::function<void(std::vector<std::uint8_t>&)>& change) {
  for (std::size_t at = 8; at + 12 <= file.size();) {
    const std::size_t length =
        std::size_t(file[at]) << 24 | std::size_t(file[at + 1]) << 16 | std::size_t(file[at + 2]) << 8 | file[at + 3];
    if (std::memcmp(&file[at + 4], type, 4) == 0) {
      std::vector<std::uint8_t> data(file.begin() + std::ptrdiff_t(at + 8),
                                     file.begin() + std::ptrdiff_t(at + 8 + length));
      change(data);
      std::vector<std::uint8_t> chunk = {std::uint8_t(data.size() >> 24), std::uint8_t(data.size() >> 16),
                                         std::uint8_t(data.size() >> 8), std::uint8_t(data.size())};
      chunk.insert(chunk.end(), type, type + 4);
      chunk.insert(chunk.end(), data.begin(), data.end());
      const std::uint32_t crc = Crc32(std::span<const std::uint8_t>(chunk.data() + 4, chunk.size() - 4));
      for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(std::uint8_t(crc >> shift));
      file.erase(file.begin() + std::ptrdiff_t(at), file.begin() + std::ptrdiff_t(at + 12 + length));
      file.insert(file.begin() + std::ptrdiff_t(at), chunk.begin(), chunk.end());
      return file;
    }
    at += 12 + length;
  }
  ADD_FAILURE() << "no " << type << " chunk";
  return file;
}

TEST(PngImage, DamagedFilesAreRefusedWithAReason) {
  Image small = Sample(true);
  small.width = 4;
  small.height = 3;
  small.pixels.resize(12);
  small.indexes.resize(12);
  small.indexes[5] = 200;
  small.pixels[5] = small.palette[200];
  std::vector<std::uint8_t> good;
  std::string error;
  ASSERT_TRUE(EncodePng(small, &good, &error)) << error;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    const char* reason;
  };
  std::vector<std::uint8_t> badCrc = good;
  badCrc[8 + 8 + 13] ^= 1;
  std::vector<std::uint8_t> tooLong = good;
  tooLong[8 + 2] = 0x40;  // the header chunk's length
  const Case cases[] = {
      {"empty", {}, "not a PNG file"},
      {"not a PNG", std::vector<std::uint8_t>(good.begin() + 1, good.end()), "not a PNG file"},
      {"cut after the signature", std::vector<std::uint8_t>(good.begin(), good.begin() + 8), "truncated chunk"},
      {"cut inside the data", std::vector<std::uint8_t>(good.begin(), good.end() - 14), "chunk longer than the file"},
      {"no end chunk", std::vector<std::uint8_t>(good.begin(), good.end() - 12), "truncated chunk"},
      {"chunk past the end", tooLong, "chunk longer than the file"},
      {"wrong check value", badCrc, "chunk check value does not match"},
      {"interlaced", WithChunk(good, "IHDR", [](auto& d) { d[12] = 1; }), "interlaced image (not read)"},
      {"16-bit", WithChunk(good, "IHDR", [](auto& d) { d[8] = 16; }), "bit depth 16 (only 8 is read)"},
      {"with alpha", WithChunk(good, "IHDR", [](auto& d) { d[9] = 6; }),
       "colour type 6 (grey, RGB and paletted are read)"},
      {"huge", WithChunk(good, "IHDR", [](auto& d) { d[0] = 0x7f; }), "image size 2130706436 x 3 out of range"},
      {"zero wide", WithChunk(good, "IHDR", [](auto& d) { d[3] = 0; }), "image size 0 x 3 out of range"},
      {"header of a wrong size", WithChunk(good, "IHDR", [](auto& d) { d.push_back(0); }),
       "header chunk of a wrong size"},
      {"palette too short for a pixel", WithChunk(good, "PLTE", [](auto& d) { d.resize(3 * 100); }),
       "pixel index beyond the palette"},
      {"palette of a wrong size", WithChunk(good, "PLTE", [](auto& d) { d.resize(4); }),
       "palette chunk of a wrong size"},
      {"no palette", WithChunk(good, "PLTE", [](auto& d) { d.clear(); }), "palette chunk of a wrong size"},
      {"no image data", WithChunk(good, "IDAT", [](auto& d) { d.clear(); }), "no image data"},
      {"image data cut short", WithChunk(good, "IDAT", [](auto& d) { d.resize(d.size() - 8); }),
       "image data: "},  // the zlib reason depends on the encoder
      {"wider than its data", WithChunk(good, "IHDR", [](auto& d) { d[3] = 5; }), "image data shorter than the image"},
  };
  for (const Case& c : cases) {
    Image image;
    EXPECT_FALSE(DecodePng(c.file, &image, &error)) << c.what;
    EXPECT_EQ(error.substr(0, std::strlen(c.reason)), c.reason) << c.what << ": " << error;
  }
}

TEST(PngImage, UnknownRowFilterAndCriticalChunkAreRefused) {
  // A one-pixel grey image whose single row names filter 5.
  std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto put = [&file](const char* type, std::vector<std::uint8_t> data) {
    std::vector<std::uint8_t> chunk = {0, 0, 0, std::uint8_t(data.size())};
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    const std::uint32_t crc = Crc32(std::span<const std::uint8_t>(chunk.data() + 4, chunk.size() - 4));
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(std::uint8_t(crc >> shift));
    file.insert(file.end(), chunk.begin(), chunk.end());
  };
  put("IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 0, 0, 0, 0});
  std::vector<std::uint8_t> tail = file;
  // zlib stored block of the row {5, 9}.
  put("IDAT", {0x78, 0x01, 0x01, 0x02, 0x00, 0xfd, 0xff, 5, 9, 0x00, 0x15, 0x00, 0x0f});
  put("IEND", {});
  Image image;
  std::string error;
  EXPECT_FALSE(DecodePng(file, &image, &error));
  EXPECT_EQ(error, "unknown row filter 5");
  file = tail;
  put("ABCD", {});
  put("IEND", {});
  EXPECT_FALSE(DecodePng(file, &image, &error));
  EXPECT_EQ(error, "unknown critical chunk ABCD");
}

}  // namespace
}  // namespace golden
