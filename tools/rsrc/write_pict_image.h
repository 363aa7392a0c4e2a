// Images for the picture and icon writers: PNG files as layer palette indexes, the colour tables
// that bring those indexes back through the layer's colour matcher, and PackBits rows.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/rsrc/byte_writer.h"
#include "tools/rsrc/writer_context.h"

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height layer palette indexes, rows top to bottom
  std::vector<std::uint8_t> alpha;   // 255 or 0 per pixel (0 where the PNG's alpha is below 128)
  std::uint8_t At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// A palette PNG keeps its indexes (the art is already in the layer's palette; index 10 stays
// 10); any other PNG is matched to the palette pixel by pixel with Color2Index. Pixels whose
// alpha is below 128 become 10 in either case.
IndexedImage ReadIndexedPng(const YAML::Node& pathNode, const WriterContext& ctx);

// A 16-bit colour that Color2Index maps back to index (indexes it never gives, 0-10 and
// 246-255, get the plain conversion of their palette entry).
void LayerIndexColor(int index, std::uint16_t rgb[3]);

// ctSeed, ctFlags 0, ctSize, then one entry (value = index) per used index, in increasing order.
void AppendColorTable(ByteWriter& out, const std::vector<std::uint8_t>& usedIndexes);
// The indexes an image uses, sorted.
std::vector<std::uint8_t> UsedIndexes(const IndexedImage& image);

// One row of rowBytes bytes PackBits-compressed.
Bytes PackBitsRow(const std::uint8_t* row, int rowBytes);
// Makes sure the layer's palette is built (the colour matcher reads it).
void EnsureLayerPalette();
