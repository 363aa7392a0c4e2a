// Reading a picture's bytes: operands in the picture's byte order, never past the end of the data.
// Every read past the end sets `bad` and returns zeros, so a parser checks once per opcode.
#pragma once

#include <cstddef>

#include "graphics/quickdraw_types.h"
#include "memory_resources/byte_reader.h"

class PictureStream {
 public:
  PictureStream(const UInt8* data, Size size, bool bigEndian)
      : in_(data, size, bigEndian ? ByteOrder::big : ByteOrder::little) {}

  bool bad() const { return !in_.Ok(); }
  void Fail() { in_.Fail(); }
  Size pos() const { return Size(in_.Position()); }
  Size left() const { return Size(in_.Remaining()); }
  bool bigEndian() const { return in_.Order() == ByteOrder::big; }
  const UInt8* At(Size pos) const { return in_.All().data() + pos; }

  bool Need(Size n) {
    if (n < 0) in_.Fail();
    return in_.Need(std::size_t(n < 0 ? 0 : n));
  }
  void Skip(Size n) {
    if (Need(n)) in_.Skip(std::size_t(n));
  }
  // Version 2 and layer pictures: the next opcode starts at an even offset.
  void Align() {
    if (in_.Position() & 1) Skip(1);
  }
  UInt8 U8() { return in_.U8(); }
  SInt8 S8() { return in_.S8(); }
  UInt16 U16() { return in_.U16(); }
  SInt16 S16() { return in_.S16(); }
  // A word stored high byte first in every kind (layer pictures too).
  UInt16 HighFirstU16() {
    if (!Need(2)) return 0;
    const UInt8 high = in_.U8();
    return UInt16((high << 8) | in_.U8());
  }
  // Opcodes of word pictures are stored high byte first in every kind.
  UInt16 OpcodeWord() { return HighFirstU16(); }
  // Two words, so that a long cut short still moves past the half that is there.
  SInt32 S32() {
    const UInt16 a = U16(), b = U16();
    return bigEndian() ? SInt32((UInt32(a) << 16) | b) : SInt32((UInt32(b) << 16) | a);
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
    return in_.Bytes(std::size_t(n)).data();
  }
  // The 16-bit size word at the current position, without consuming it.
  SInt16 PeekS16() {
    if (!Need(2)) return 0;
    ByteReader ahead = in_.From(in_.Position());
    return ahead.S16();
  }

 private:
  ByteReader in_;
};
