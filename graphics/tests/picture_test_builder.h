// Test support: version 1 and version 2 pictures written byte by byte (big-endian, as stored), so
// that the tests state exactly what the interpreter is given.
#pragma once

#include <cstring>
#include <initializer_list>
#include <vector>

#include "graphics/picture.h"
#include "memory_resources/memory_manager.h"

namespace pict_test {

struct Pict {
  std::vector<UInt8> b;
  bool v1 = false;

  void U8(unsigned v) { b.push_back(UInt8(v)); }
  void U16(unsigned v) {
    U8(v >> 8);
    U8(v);
  }
  void S16(int v) { U16(unsigned(v) & 0xFFFF); }
  void U32(UInt32 v) {
    U16(v >> 16);
    U16(v & 0xFFFF);
  }
  void R(int t, int l, int bo, int r) {
    S16(t);
    S16(l);
    S16(bo);
    S16(r);
  }
  void Op(unsigned op) {
    if (v1) {
      U8(op);
      return;
    }
    if (b.size() & 1) U8(0);
    U16(op);
  }

  // picSize 0 for now (Finish sets it), picFrame, then the version words.
  static Pict Version2(int t, int l, int bo, int r) {
    Pict p;
    p.U16(0);
    p.R(t, l, bo, r);
    p.U16(0x0011);
    p.U16(0x02FF);
    p.U16(0x0C00);
    for (int i = 0; i < 24; ++i) p.U8(0);
    return p;
  }
  static Pict Version1(int t, int l, int bo, int r) {
    Pict p;
    p.v1 = true;
    p.U16(0);
    p.R(t, l, bo, r);
    p.U8(0x11);
    p.U8(0x01);
    return p;
  }

  // Ends with OpEndPic; picSize is the size truncated to 16 bits.
  PicHandle Finish(bool withEnd = true) {
    if (withEnd) Op(0xFF);
    b[0] = UInt8(b.size() >> 8);
    b[1] = UInt8(b.size());
    return Handle();
  }
  PicHandle Handle() const {
    ::Handle h = NewHandle(Size(b.size()));
    std::memcpy(*h, b.data(), b.size());
    return reinterpret_cast<PicHandle>(h);
  }

  // An 8-bit PixMap (PackBitsRect when rowBytes >= 8) with the given colour table entries
  // (value, r, g, b) and rows already packed or raw as given.
  void PixMapHeader(unsigned op, int rowBytes, int height, int width,
                    std::initializer_list<std::initializer_list<unsigned>> table, int pixelSize = 8) {
    Op(op);
    U16(0x8000u | unsigned(rowBytes));
    R(0, 0, height, width);
    U16(0);
    U16(0);
    U32(0);
    U32(72u << 16);
    U32(72u << 16);
    U16(0);
    U16(unsigned(pixelSize));
    U16(1);
    U16(unsigned(pixelSize));
    U32(0);
    U32(0);
    U32(0);
    U32(0);  // ctSeed
    U16(0);  // ctFlags
    S16(int(table.size()) - 1);
    for (const auto& e : table)
      for (unsigned v : e) U16(v);
  }
};

}  // namespace pict_test
