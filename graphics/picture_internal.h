// Shared by the picture interpreter's files: the mapping from picture to destination and the
// pixel image reader.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/picture_stream.h"
#include "graphics/quickdraw_types.h"

// Picture coordinates to destination coordinates: h' = (h - frame.left) x dw / fw + dst.left,
// multiply then divide, truncating towards zero; results kept within 16 bits.
struct PictureMapper {
  Rect frame{}, dst{};
  SInt32 fw = 1, fh = 1, dw = 1, dh = 1;

  static SInt16 Clamp(std::int64_t x) { return SInt16(x < -32768 ? -32768 : x > 32767 ? 32767 : x); }
  SInt16 H(SInt32 h) const { return Clamp(std::int64_t(h - frame.left) * dw / fw + dst.left); }
  SInt16 V(SInt32 v) const { return Clamp(std::int64_t(v - frame.top) * dh / fh + dst.top); }
  SInt32 ScaleH(SInt32 x) const { return SInt32(std::int64_t(x) * dw / fw); }
  SInt32 ScaleV(SInt32 y) const { return SInt32(std::int64_t(y) * dh / fh); }
  Point P(Point p) const { return Point{V(p.v), H(p.h)}; }
  Rect R(const Rect& r) const { return Rect{V(r.top), H(r.left), V(r.bottom), H(r.right)}; }
};

enum class PixelImageResult { kOk, kBadData, kNoMemory };

// Opcodes 0x90 and 0x98: reads the image that follows the opcode; when run, draws it (and records
// it again as 0x90 while the port records). Nothing is drawn when the data do not hold together.
PixelImageResult ReadPixelImage(PictureStream& in, bool run, const PictureMapper& map);

// A region or polygon operand: its size word and that many bytes, checked and made native.
bool ReadRegionOperand(PictureStream& in, std::vector<UInt8>* out);
bool ReadPolygonOperand(PictureStream& in, std::vector<UInt8>* out);
// Map a native region / polygon to the destination (regions get their bounding box recomputed).
void MapRegionBytes(std::vector<UInt8>* rgn, const PictureMapper& map);
void MapPolygonBytes(std::vector<UInt8>* poly, const PictureMapper& map);

// PackBits: one row of exactly rowBytes bytes from packedCount bytes; false when a run or the
// count does not fit, or the bytes give a shorter row.
bool UnpackBitsRow(const UInt8* packed, Size packedCount, UInt8* row, Size rowBytes);
// The same test without unpacking.
bool CheckPackBitsRow(const UInt8* packed, Size packedCount, Size rowBytes);
