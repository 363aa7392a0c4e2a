// Little-endian bytes, the order of every number in a WinHelp file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

using HelpBytes = std::vector<std::uint8_t>;

// Keeps the low 8 bits; higher ones are dropped without an error.
inline void Put8(HelpBytes& out, unsigned value) { out.push_back(std::uint8_t(value)); }
inline void Put16(HelpBytes& out, unsigned value) {
  out.push_back(std::uint8_t(value));
  out.push_back(std::uint8_t(value >> 8));
}
// Lowest byte first: 0x12345678 is stored as 78 56 34 12.
inline void Put32(HelpBytes& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}
// The text and its terminating NUL.
inline void PutStringZ(HelpBytes& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}
// Overwrites four bytes already in the buffer, for values known only later. The caller must ensure
// at + 4 <= out.size(), as nothing is checked here.
inline void Patch32(HelpBytes& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}
inline void Append(HelpBytes& out, const HelpBytes& more) { out.insert(out.end(), more.begin(), more.end()); }
