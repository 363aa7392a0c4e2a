// Reading a picture's bytes: operands in the picture's byte order, never past the end of the data.
// Every read past the end sets `bad` and returns zeros, so a parser checks once per opcode.
#pragma once

#include <cstring>

#include "graphics/quickdraw_types.h"

class PictureStream {
 public:
  PictureStream(const UInt8* data, Size size, bool bigEndian) : p_(data), size_(size), big_(bigEndian) {}

  bool bad() const { return bad_; }
  void Fail() { bad_ = true; }
  Size pos() const { return pos_; }
  Size left() const { return size_ - pos_; }
  bool bigEndian() const { return big_; }
  const UInt8* At(Size pos) const { return p_ + pos; }

  bool Need(Size n) {
    if (bad_ || n < 0 || n > size_ - pos_) {
      bad_ = true;
      return false;
    }
    return true;
  }
  void Skip(Size n) {
    if (Need(n)) pos_ += n;
  }
  // Version 2 and layer pictures: the next opcode starts at an even offset.
  void Align() {
    if (pos_ & 1) Skip(1);
  }
  UInt8 U8() {
    if (!Need(1)) return 0;
    return p_[pos_++];
  }
  SInt8 S8() { return SInt8(U8()); }
  UInt16 U16() {
    if (!Need(2)) return 0;
    UInt16 v;
    if (big_) {
      v = UInt16((p_[pos_] << 8) | p_[pos_ + 1]);
    } else {
      std::memcpy(&v, p_ + pos_, 2);
    }
    pos_ += 2;
    return v;
  }
  SInt16 S16() { return SInt16(U16()); }
  // Opcodes of word pictures are stored high byte first in every kind.
  UInt16 OpcodeWord() {
    if (!Need(2)) return 0;
    const UInt16 v = UInt16((p_[pos_] << 8) | p_[pos_ + 1]);
    pos_ += 2;
    return v;
  }
  SInt32 S32() {
    const UInt16 a = U16(), b = U16();
    return big_ ? SInt32((UInt32(a) << 16) | b) : SInt32((UInt32(b) << 16) | a);
  }
  Point Pt() {
    const SInt16 v = S16();
    const SInt16 h = S16();
    return Point{v, h};
  }
  Rect R() {
    const SInt16 t = S16(), l = S16(), b = S16(), r = S16();
    return Rect{t, l, b, r};
  }
  // n raw bytes (null past the end).
  const UInt8* Bytes(Size n) {
    if (!Need(n)) return nullptr;
    const UInt8* b = p_ + pos_;
    pos_ += n;
    return b;
  }
  // The 16-bit size word at the current position, without consuming it.
  SInt16 PeekS16() {
    if (!Need(2)) return 0;
    const SInt16 v = S16();
    pos_ -= 2;
    return v;
  }

 private:
  const UInt8* p_;
  Size size_;
  Size pos_ = 0;
  bool big_;
  bool bad_ = false;
};
