// PNG files of test images (8-bit, paletted or RGB, on zlib): read into 8-bit RGB, written paletted
// when the image came from an 8-bit buffer, else as RGB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace golden {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

// width x height pixels, rows top to bottom. An image drawn through a colour table also keeps
// the indexes and the table, so that its file is written paletted (and small).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
  std::vector<std::uint8_t> indexes;  // empty, or one a pixel
  std::vector<Rgb> palette;           // the colour table of indexes

  Rgb At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// The largest image either side reads or writes: far above any test scene, and it keeps a damaged
// header from asking for gigabytes.
constexpr int kMaxImageSide = 8192;
constexpr std::size_t kMaxImagePixels = std::size_t(1) << 24;

// Bit depth 8, grey, RGB or paletted, not interlaced; false with the reason in *error for any
// other file or one that is damaged or truncated.
bool DecodePng(std::span<const std::uint8_t> file, Image* image, std::string* error);
bool ReadPngFile(const std::string& path, Image* image, std::string* error);

// The file's bytes, the image data compressed by zlib.
bool EncodePng(const Image& image, std::vector<std::uint8_t>* file, std::string* error);
bool WritePngFile(const Image& image, const std::string& path, std::string* error);

// The CRC-32 of PNG chunks over data, continued from crc (0 to start).
std::uint32_t Crc32(std::span<const std::uint8_t> data, std::uint32_t crc = 0);

}  // namespace golden
