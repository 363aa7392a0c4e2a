// Reading integers out of bytes from outside (resources, files, pictures) without ever reading past
// their end. A read that does not fit returns zero and marks the reader failed for good, so a loader
// reads a whole record and then tests `Ok()` once before it trusts any of the values.
#pragma once

#include <cstddef>
#include <span>

#include "memory_resources/toolbox_types.h"

enum class ByteOrder : UInt8 { big, little };

class ByteReader {
 public:
  constexpr ByteReader() = default;
  constexpr explicit ByteReader(std::span<const UInt8> bytes, ByteOrder order = ByteOrder::big)
      : bytes_(bytes), order_(order) {}
  // Data and length as the Memory Manager hands them out; a null pointer or a negative length is
  // an empty input.
  ByteReader(const void* data, std::ptrdiff_t size, ByteOrder order = ByteOrder::big)
      : bytes_(data != nullptr && size > 0 ? std::span<const UInt8>(static_cast<const UInt8*>(data), std::size_t(size))
                                           : std::span<const UInt8>()),
        order_(order) {}

  // False once any read, skip or seek did not fit.
  [[nodiscard]] constexpr bool Ok() const { return ok_; }
  constexpr void Fail() { ok_ = false; }
  [[nodiscard]] constexpr std::size_t Position() const { return pos_; }
  [[nodiscard]] constexpr std::size_t Remaining() const { return bytes_.size() - pos_; }
  [[nodiscard]] constexpr std::size_t Length() const { return bytes_.size(); }
  [[nodiscard]] constexpr ByteOrder Order() const { return order_; }
  [[nodiscard]] constexpr std::span<const UInt8> All() const { return bytes_; }

  // Whether n more bytes are there; when not, the reader fails.
  constexpr bool Need(std::size_t n) {
    if (!ok_ || n > bytes_.size() - pos_) {
      ok_ = false;
      return false;
    }
    return true;
  }
  constexpr void Skip(std::size_t n) {
    if (Need(n)) pos_ += n;
  }
  // Moves to an absolute position; past the end fails (the end itself is a valid position).
  constexpr void Seek(std::size_t pos) {
    if (ok_ && pos <= bytes_.size()) {
      pos_ = pos;
    } else {
      ok_ = false;
    }
  }

  [[nodiscard]] constexpr UInt8 U8() {
    if (!Need(1)) return 0;
    return bytes_[pos_++];
  }
  [[nodiscard]] constexpr SInt8 S8() { return SInt8(U8()); }
  [[nodiscard]] constexpr UInt16 U16() {
    if (!Need(2)) return 0;
    const UInt16 a = bytes_[pos_], b = bytes_[pos_ + 1];
    pos_ += 2;
    return order_ == ByteOrder::big ? UInt16((a << 8) | b) : UInt16((b << 8) | a);
  }
  [[nodiscard]] constexpr SInt16 S16() { return SInt16(U16()); }
  // Three bytes, as the resource map stores data offsets.
  [[nodiscard]] constexpr UInt32 U24() {
    if (!Need(3)) return 0;
    const UInt32 a = bytes_[pos_], b = bytes_[pos_ + 1], c = bytes_[pos_ + 2];
    pos_ += 3;
    return order_ == ByteOrder::big ? (a << 16) | (b << 8) | c : (c << 16) | (b << 8) | a;
  }
  [[nodiscard]] constexpr UInt32 U32() {
    if (!Need(4)) return 0;
    UInt32 v = 0;
    for (int i = 0; i < 4; ++i) {
      const UInt32 byte = bytes_[pos_ + std::size_t(i)];
      v |= order_ == ByteOrder::big ? byte << (24 - 8 * i) : byte << (8 * i);
    }
    pos_ += 4;
    return v;
  }
  [[nodiscard]] constexpr SInt32 S32() { return SInt32(U32()); }

  // The next n bytes (empty when they are not all there).
  [[nodiscard]] constexpr std::span<const UInt8> Bytes(std::size_t n) {
    if (!Need(n)) return {};
    const std::span<const UInt8> out = bytes_.subspan(pos_, n);
    pos_ += n;
    return out;
  }
  // A reader of the next n bytes, in the same byte order; this reader moves past them. When they
  // are not all there, both this reader and the one returned have failed.
  [[nodiscard]] constexpr ByteReader Sub(std::size_t n) {
    ByteReader sub(Bytes(n), order_);
    if (!ok_) sub.Fail();
    return sub;
  }
  // A reader of the bytes from an absolute position to the end, leaving this reader where it is.
  [[nodiscard]] constexpr ByteReader From(std::size_t pos) const {
    ByteReader sub(*this);
    sub.ok_ = true;
    sub.pos_ = 0;
    if (pos > bytes_.size()) {
      sub.bytes_ = {};
      sub.ok_ = false;
    } else {
      sub.bytes_ = bytes_.subspan(pos);
    }
    return sub;
  }

 private:
  std::span<const UInt8> bytes_;
  std::size_t pos_ = 0;
  ByteOrder order_ = ByteOrder::big;
  bool ok_ = true;
};
