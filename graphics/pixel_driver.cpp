/*
 * Fills, reads, saves and copies 8-bit pixels directly in the selected buffer, given by drawBits,
 * drawStride and drawHeight. pixelDriver is a writable copy of a constant table, so a replaced
 * slot can be set back from DefaultPixelDriver. The routines that write report their area with
 * AddDirtyRect before clipping it, so coordinates outside the buffer are allowed and write nothing
 * there. Fills and transparent rows also take their mode from thePort and draw nothing without
 * one.
 */
#include "graphics/pixel_driver.h"

#include <cstring>

#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/palette.h"

namespace {
// Constant-initialised, so the table is ready before any static constructor could draw.
constexpr PixelDriver kLayerDriver{nullptr,  FillPenRect, GetPixel, SaveBitsSize,
                                   SaveBits, RestoreBits, CopyRow,  DrawRowsTransparent};
}  // namespace

PixelDriver pixelDriver = kLayerDriver;

PixelDriver DefaultPixelDriver() { return kLayerDriver; }

namespace {

// 0x81 turned by 1 gives 0x03. The & 7 also makes a negative n usable: -1 becomes 7, which is one
// bit to the right.
inline UInt8 RotateLeft(UInt8 p, int n) {
  n &= 7;
  return n ? UInt8((p << n) | (p >> (8 - n))) : p;
}

// Clamps an inclusive rectangle to the selected buffer; false when nothing is left.
bool ClampToBuffer(int& left, int& top, int& right, int& bottom) {
  if (!drawBits) return false;
  if (left < 0) left = 0;
  if (top < 0) top = 0;
  if (right > drawStride - 1) right = drawStride - 1;
  if (bottom > drawHeight - 1) bottom = drawHeight - 1;
  return left <= right && top <= bottom;
}

inline UInt8* Row(int y) { return drawBits + std::size_t(y) * std::size_t(drawStride); }

}  // namespace

void FillPenRect(SInt16 left16, SInt16 top16, SInt16 right16, SInt16 bottom16, SInt16 patternRow, SInt16 phase) {
  AddDirtyRect(left16, top16, right16, bottom16);
  if (!thePort) return;
  int left = left16, top = top16, right = right16, bottom = bottom16;
  if (!ClampToBuffer(left, top, right, bottom)) return;
  const int rowOffset = top - top16;  // rows cut away at the top move the pattern on
  const SInt16 mode = thePort->pnMode;
  const UInt8 fg = UInt8(thePort->fgIndex), bk = UInt8(thePort->bkIndex);
  const std::size_t width = std::size_t(right - left) + 1;

  // This bit overrides the other mode bits and the pattern. White and the highlight index are
  // swapped and other pixels stay, so a second identical fill restores the area.
  if (mode & 0x80) {
    const UInt8 other = HighlightIndex();
    for (int y = top; y <= bottom; ++y) {
      UInt8* p = Row(y) + left;
      for (std::size_t i = 0; i < width; ++i) {
        if (p[i] == kCubeWhite)
          p[i] = other;
        else if (p[i] == other)
          p[i] = kCubeWhite;
      }
    }
    return;
  }

  // The low two bits choose the operation and the 4 bit inverts the pattern first: mode 8 is a
  // plain copy, mode 13 an or with the inverted pattern.
  const int op = mode & 3;
  const bool invert = (mode & 4) != 0;
  // With top16 at -3 and patternRow 6, three rows are cut away and the first one drawn uses
  // pattern row (6 + 3) & 7 = 1.
  int r = (patternRow + rowOffset) & 7;
  if (op == 0 && int(width) == drawStride) {
    // Whole rows of a solid pattern are one contiguous block.
    const UInt8* pat = thePort->pnPat.pat;
    UInt8 first = invert ? UInt8(~pat[0]) : pat[0];
    bool solid = first == 0x00 || first == 0xFF;
    for (int i = 1; solid && i < 8; ++i) solid = UInt8(invert ? ~pat[i] : pat[i]) == first;
    if (solid) {
      std::memset(Row(top), first ? fg : bk, width * std::size_t(bottom - top + 1));
      return;
    }
  }
  for (int y = top; y <= bottom; ++y, r = (r + 1) & 7) {
    UInt8 bits = thePort->pnPat.pat[r];
    if (invert) bits = UInt8(~bits);
    // After the turn the top bit belongs to column left, so patterns of neighbouring fills line
    // up. With phase 0 and left 3, 0x80 becomes 0x04, which is i = 5 and so column 8.
    bits = RotateLeft(bits, phase + left);
    UInt8* p = Row(y) + left;
    switch (op) {
      case 0:  // copy
        if (bits == 0x00 || bits == 0xFF) {
          const UInt8 c = bits ? fg : bk;
          if (width <= 16) {
            for (std::size_t i = 0; i < width; ++i) p[i] = c;  // short pen runs: no call
          } else {
            std::memset(p, c, width);
          }
        } else {
          UInt8 tile[8];
          for (int b = 0; b < 8; ++b) tile[b] = (bits & (0x80 >> b)) ? fg : bk;
          // Whole tiles at a time: a patterned desktop or window background is many wide rows.
          std::size_t i = 0;
          for (; i + 8 <= width; i += 8) std::memcpy(p + i, tile, 8);
          for (; i < width; ++i) p[i] = tile[i & 7];
        }
        break;
      case 1:  // or
      case 3:  // bic
      {
        const UInt8 c = op == 1 ? fg : bk;
        if (bits == 0x00) break;
        if (bits == 0xFF) {
          std::memset(p, c, width);
          break;
        }
        for (std::size_t i = 0; i < width; ++i)
          if (bits & (0x80 >> (i & 7))) p[i] = c;
        break;
      }
      default:  // exclusive-or
        for (std::size_t i = 0; i < width; ++i)
          if (bits & (0x80 >> (i & 7))) p[i] = invertTable[p[i]];
        break;
    }
  }
}

UInt8 GetPixel(SInt16 x, SInt16 y) {
  if (!drawBits || x < 0 || y < 0 || x >= drawStride || y >= drawHeight) return 0;
  return Row(y)[x];
}

// Right and bottom are exclusive here and in SaveBits. The 8 bytes hold the four header words: 10
// by 4 pixels need 48.
SInt32 SaveBitsSize(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) {
  return SInt32(right - left) * SInt32(bottom - top) + 8;
}

// Reading through GetPixel stores positions outside the buffer as 0, so the block keeps its full
// size and the row offsets that RestoreBits relies on.
void SaveBits(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom, void* destination) {
  auto* out = static_cast<UInt8*>(destination);
  SInt16 header[4] = {left, top, SInt16(bottom - top), SInt16(right - left)};
  std::memcpy(out, header, sizeof header);
  out += sizeof header;
  const int width = right - left;
  for (int y = top; y < bottom; ++y, out += width) {
    for (int x = left; x < right; ++x) out[x - left] = GetPixel(SInt16(x), SInt16(y));
  }
}

void RestoreBits(const void* saved) {
  const auto* in = static_cast<const UInt8*>(saved);
  SInt16 header[4];
  std::memcpy(header, in, sizeof header);
  in += sizeof header;
  const int left = header[0], top = header[1], height = header[2], width = header[3];
  if (width <= 0 || height <= 0) return;
  AddDirtyRect(SInt16(left), SInt16(top), SInt16(left + width), SInt16(top + height));
  for (int row = 0; row < height; ++row, in += width) {
    int y = top + row;
    if (!drawBits || y < 0 || y >= drawHeight) continue;
    for (int col = 0; col < width; ++col) {
      int x = left + col;
      if (x >= 0 && x < drawStride) Row(y)[x] = in[col];
    }
  }
}

void CopyRow(SInt16 x1, SInt16 y, SInt16 x2, SInt16 dstX, SInt16 dstY) {
  int count = x2 - x1 + 1;
  if (count <= 0) return;
  AddDirtyRect(dstX, dstY, SInt16(dstX + count - 1), dstY);
  if (!drawBits) return;
  // Cutting one run shortens the other by the same columns: x1 = -2, dstX = 5 and ten pixels
  // become sx = 0, dx = 7 and eight pixels.
  int sx = x1, dx = dstX;
  // Keep both runs inside the buffer.
  if (sx < 0) {
    count += sx;
    dx -= sx;
    sx = 0;
  }
  if (dx < 0) {
    count += dx;
    sx -= dx;
    dx = 0;
  }
  if (sx + count > drawStride) count = drawStride - sx;
  if (dx + count > drawStride) count = drawStride - dx;
  if (count <= 0 || y < 0 || y >= drawHeight || dstY < 0 || dstY >= drawHeight) return;
  // Both runs may overlap in the same row, which memcpy does not allow.
  std::memmove(Row(dstY) + dx, Row(y) + sx, std::size_t(count));
}

void DrawRowsTransparent(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom, const UInt8* source, SInt32 sourceStride,
                         UInt8 transparent) {
  AddDirtyRect(left, top, right, bottom);
  int l = left, t = top, r = right, b = bottom;
  if (!thePort || !ClampToBuffer(l, t, r, b)) return;
  // In exclusive-or mode the source is only a mask: where it is not transparent, the pixel already
  // in the buffer is inverted.
  const bool xorMode = (thePort->pnMode & 0x80) == 0 && (thePort->pnMode & 3) == 2;
  for (int y = t; y <= b; ++y) {
    const UInt8* s = source + std::ptrdiff_t(y - top) * sourceStride + (l - left);
    UInt8* d = Row(y) + l;
    for (int x = 0; x <= r - l; ++x) {
      if (s[x] == transparent) continue;
      d[x] = xorMode ? invertTable[d[x]] : s[x];
    }
  }
}
