#include "tests/support/png_image.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include <zlib.h>

#include "tests/support/zlib_inflate.h"

namespace golden {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t Big32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

void PutBig32(std::vector<std::uint8_t>* out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(std::uint8_t(v >> shift));
}

bool Fail(std::string* error, const std::string& why) {
  *error = why;
  return false;
}

int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the row filters in place: each row is a filter byte and rowBytes bytes.
bool Unfilter(std::vector<std::uint8_t>* data, std::size_t rowBytes, std::size_t height, std::size_t bpp,
              std::string* error) {
  std::uint8_t* rows = data->data();
  for (std::size_t y = 0; y < height; ++y) {
    std::uint8_t* row = rows + y * (rowBytes + 1);
    const std::uint8_t filter = row[0];
    std::uint8_t* cur = row + 1;
    const std::uint8_t* prev = y > 0 ? rows + (y - 1) * (rowBytes + 1) + 1 : nullptr;
    for (std::size_t x = 0; x < rowBytes; ++x) {
      const int a = x >= bpp ? cur[x - bpp] : 0;
      const int b = prev ? prev[x] : 0;
      const int c = prev && x >= bpp ? prev[x - bpp] : 0;
      int add = 0;
      switch (filter) {
        case 0:
          break;
        case 1:
          add = a;
          break;
        case 2:
          add = b;
          break;
        case 3:
          add = (a + b) / 2;
          break;
        case 4:
          add = Paeth(a, b, c);
          break;
        default:
          return Fail(error, "unknown row filter " + std::to_string(filter));
      }
      cur[x] = std::uint8_t(cur[x] + add);
    }
  }
  return true;
}

// The image's rows as the file stores them (filter 0 each): indexes or RGB triples.
std::vector<std::uint8_t> RawRows(const Image& image, bool paletted) {
  std::vector<std::uint8_t> raw;
  raw.reserve(std::size_t(image.height) * (1 + std::size_t(image.width) * (paletted ? 1 : 3)));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < image.width; ++x) {
      const std::size_t i = std::size_t(y) * std::size_t(image.width) + std::size_t(x);
      if (paletted) {
        raw.push_back(image.indexes[i]);
      } else {
        raw.push_back(image.pixels[i].red);
        raw.push_back(image.pixels[i].green);
        raw.push_back(image.pixels[i].blue);
      }
    }
  }
  return raw;
}

// Paletted only while the indexes still give the pixels (a caller may have changed either).
bool Paletted(const Image& image) {
  if (image.indexes.empty() || image.indexes.size() != image.pixels.size() || image.palette.empty() ||
      image.palette.size() > 256)
    return false;
  for (std::size_t i = 0; i < image.pixels.size(); ++i)
    if (image.indexes[i] >= image.palette.size() || image.palette[image.indexes[i]] != image.pixels[i]) return false;
  return true;
}

bool CheckShape(const Image& image, std::string* error) {
  if (image.width <= 0 || image.height <= 0 || image.width > kMaxImageSide || image.height > kMaxImageSide)
    return Fail(error,
                "image size " + std::to_string(image.width) + " x " + std::to_string(image.height) + " out of range");
  if (image.pixels.size() != std::size_t(image.width) * std::size_t(image.height))
    return Fail(error, "image holds a wrong number of pixels");
  return true;
}

void PutChunk(std::vector<std::uint8_t>* out, const char* type, std::span<const std::uint8_t> data) {
  PutBig32(out, std::uint32_t(data.size()));
  const std::size_t start = out->size();
  out->insert(out->end(), type, type + 4);
  out->insert(out->end(), data.begin(), data.end());
  PutBig32(out, Crc32(std::span<const std::uint8_t>(out->data() + start, out->size() - start)));
}

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> data, std::uint32_t crc) {
  return static_cast<std::uint32_t>(::crc32(crc, data.data(), static_cast<uInt>(data.size())));
}

bool DecodePng(std::span<const std::uint8_t> file, Image* image, std::string* error) {
  *image = Image{};
  if (file.size() < kSignature.size() || std::memcmp(file.data(), kSignature.data(), kSignature.size()) != 0)
    return Fail(error, "not a PNG file");
  std::size_t at = kSignature.size();
  bool haveHeader = false, haveEnd = false;
  int colorType = 0;
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> compressed;
  while (!haveEnd) {
    if (file.size() - at < 12) return Fail(error, "truncated chunk");
    const std::uint32_t length = Big32(file.data() + at);
    if (length > file.size() - at - 12) return Fail(error, "chunk longer than the file");
    const std::uint8_t* type = file.data() + at + 4;
    const std::uint8_t* data = type + 4;
    const std::span<const std::uint8_t> typeAndData(type, std::size_t(length) + 4);
    if (Crc32(typeAndData) != Big32(data + length)) return Fail(error, "chunk check value does not match");
    const std::string name(reinterpret_cast<const char*>(type), 4);
    at += std::size_t(length) + 12;
    if (!haveHeader && name != "IHDR") return Fail(error, "no header chunk first");
    if (name == "IHDR") {
      if (haveHeader) return Fail(error, "two header chunks");
      if (length != 13) return Fail(error, "header chunk of a wrong size");
      const std::uint32_t width = Big32(data), height = Big32(data + 4);
      const std::uint8_t depth = data[8];
      colorType = data[9];
      if (width == 0 || height == 0 || width > std::uint32_t(kMaxImageSide) || height > std::uint32_t(kMaxImageSide) ||
          std::size_t(width) * height > kMaxImagePixels)
        return Fail(error, "image size " + std::to_string(width) + " x " + std::to_string(height) + " out of range");
      if (depth != 8) return Fail(error, "bit depth " + std::to_string(depth) + " (only 8 is read)");
      if (colorType != 0 && colorType != 2 && colorType != 3)
        return Fail(error, "colour type " + std::to_string(colorType) + " (grey, RGB and paletted are read)");
      if (data[10] != 0 || data[11] != 0) return Fail(error, "unknown compression or filter method");
      if (data[12] != 0) return Fail(error, "interlaced image (not read)");
      image->width = int(width);
      image->height = int(height);
      haveHeader = true;
    } else if (name == "PLTE") {
      if (length % 3 != 0 || length == 0 || length > 768) return Fail(error, "palette chunk of a wrong size");
      palette.clear();
      for (std::uint32_t i = 0; i < length; i += 3) palette.push_back(Rgb{data[i], data[i + 1], data[i + 2]});
    } else if (name == "IDAT") {
      compressed.insert(compressed.end(), data, data + length);
    } else if (name == "IEND") {
      haveEnd = true;
    } else if ((type[0] & 0x20) == 0) {
      return Fail(error, "unknown critical chunk " + name);
    }
  }
  if (compressed.empty()) return Fail(error, "no image data");
  if (colorType == 3 && palette.empty()) return Fail(error, "paletted image without a palette");
  const std::size_t channels = colorType == 2 ? 3 : 1;
  const std::size_t rowBytes = std::size_t(image->width) * channels;
  const std::size_t expected = (rowBytes + 1) * std::size_t(image->height);
  std::vector<std::uint8_t> raw;
  std::string why;
  if (!InflateZlib(compressed, expected, &raw, &why)) return Fail(error, "image data: " + why);
  if (raw.size() != expected) return Fail(error, "image data shorter than the image");
  if (!Unfilter(&raw, rowBytes, std::size_t(image->height), channels, error)) return false;
  image->pixels.reserve(std::size_t(image->width) * std::size_t(image->height));
  for (int y = 0; y < image->height; ++y) {
    const std::uint8_t* row = raw.data() + std::size_t(y) * (rowBytes + 1) + 1;
    for (int x = 0; x < image->width; ++x) {
      if (colorType == 2) {
        image->pixels.push_back(Rgb{row[3 * x], row[3 * x + 1], row[3 * x + 2]});
      } else if (colorType == 0) {
        image->pixels.push_back(Rgb{row[x], row[x], row[x]});
      } else {
        if (row[x] >= palette.size()) return Fail(error, "pixel index beyond the palette");
        image->indexes.push_back(row[x]);
        image->pixels.push_back(palette[row[x]]);
      }
    }
  }
  if (colorType == 3) image->palette = palette;
  return true;
}

bool ReadPngFile(const std::string& path, Image* image, std::string* error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return Fail(error, "cannot open " + path);
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 65536> chunk{};
  for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), f)) > 0;)
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + std::ptrdiff_t(n));
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return Fail(error, "cannot read " + path);
  if (!DecodePng(bytes, image, error)) return Fail(error, path + ": " + *error);
  return true;
}

bool EncodePng(const Image& image, std::vector<std::uint8_t>* file, std::string* error) {
  file->clear();
  if (!CheckShape(image, error)) return false;
  const bool paletted = Paletted(image);
  const std::vector<std::uint8_t> raw = RawRows(image, paletted);
  file->insert(file->end(), kSignature.begin(), kSignature.end());
  std::vector<std::uint8_t> header;
  PutBig32(&header, std::uint32_t(image.width));
  PutBig32(&header, std::uint32_t(image.height));
  header.insert(header.end(), {8, std::uint8_t(paletted ? 3 : 2), 0, 0, 0});
  PutChunk(file, "IHDR", header);
  if (paletted) {
    std::vector<std::uint8_t> colors;
    for (const Rgb& c : image.palette) colors.insert(colors.end(), {c.red, c.green, c.blue});
    PutChunk(file, "PLTE", colors);
  }
  const std::vector<std::uint8_t> compressed = DeflateZlib(raw);
  if (compressed.empty()) return Fail(error, "zlib cannot compress the image");
  PutChunk(file, "IDAT", compressed);
  PutChunk(file, "IEND", {});
  return true;
}

bool WritePngFile(const Image& image, const std::string& path, std::string* error) {
  std::vector<std::uint8_t> bytes;
  if (!EncodePng(image, &bytes, error)) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return Fail(error, "cannot create " + path);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !written) return Fail(error, "cannot write " + path);
  return true;
}

}  // namespace golden
