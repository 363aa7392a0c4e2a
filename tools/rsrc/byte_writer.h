// A growing byte buffer with big-endian appends, the byte order of every resource field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

class ByteWriter {
 public:
  void U8(unsigned v) { bytes_.push_back(std::uint8_t(v)); }
  void U16(unsigned v) {
    U8(v >> 8);
    U8(v);
  }
  void U32(std::uint32_t v) {
    U16(v >> 16);
    U16(v & 0xFFFF);
  }
  void S16(int v) { U16(unsigned(v) & 0xFFFF); }
  void S32(std::int32_t v) { U32(std::uint32_t(v)); }
  void Zeros(std::size_t n) { bytes_.insert(bytes_.end(), n, 0); }
  void Append(const Bytes& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
  void Append(std::string_view s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
  // A length byte then the characters: the Pascal string of every template (callers bound it to 255).
  void PString(std::string_view s) {
    U8(unsigned(s.size()));
    Append(s);
  }
  void PadToEven() {
    if (bytes_.size() % 2 != 0) U8(0);
  }
  std::size_t size() const { return bytes_.size(); }
  Bytes& bytes() { return bytes_; }
  Bytes Take() { return std::move(bytes_); }

 private:
  Bytes bytes_;
};
