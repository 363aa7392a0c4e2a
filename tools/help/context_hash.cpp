/*
 * Hashes a context name as a base-43 number, with digit values from a table built at compile time,
 * and separately checks a name's characters. The hash takes any bytes and rejects none, so a
 * caller that needs a well-formed name must run the check itself.
 */
#include "tools/help/context_hash.h"

#include <array>

namespace {

// The value each byte adds: digits 1-9 give 1-9, '0' 10, '.' 12, '_' 13, letters 17-42 in either
// case; the other codes keep the values the format gives them (high bytes read as signed).
constexpr std::array<std::int8_t, 256> MakeTable() {
  std::array<std::int8_t, 256> t{};
  for (int i = 1; i < 0x30; ++i) t[std::size_t(i)] = std::int8_t(std::uint8_t(0xD0 + i));
  t[0x00] = 0;
  t[0x21] = 0x0B;
  t[0x2E] = 0x0C;
  t[0x30] = 0x0A;
  for (int i = 0x31; i <= 0x39; ++i) t[std::size_t(i)] = std::int8_t(i - 0x30);
  for (int i = 0x3A; i <= 0x3F; ++i) t[std::size_t(i)] = std::int8_t(i - 0x30);
  for (int i = 0x40; i <= 0x5A; ++i) t[std::size_t(i)] = std::int8_t(i - 0x30);
  t[0x5B] = 0x0B;
  t[0x5C] = 0x0C;
  t[0x5D] = 0x0D;
  t[0x5E] = 0x0E;
  t[0x5F] = 0x0D;
  for (int i = 0x60; i <= 0x7F; ++i) t[std::size_t(i)] = std::int8_t(i - 0x50);
  for (int i = 0x80; i <= 0xFF; ++i) t[std::size_t(i)] = std::int8_t(std::uint8_t(i - 0x30));
  t[0xB4] = 0x0B;
  return t;
}

constexpr std::array<std::int8_t, 256> kTable = MakeTable();

}  // namespace

std::uint32_t ContextHash(std::string_view contextName) {
  if (contextName.empty()) return 1;
  std::uint32_t hash = 0;
  // The table value is widened with its sign before the unsigned add, so a negative one subtracts
  // modulo 2^32, as does any overflow. "ab" gives 17 * 43 + 18 = 749, and so does "AB".
  for (char c : contextName) hash = hash * 43u + std::uint32_t(std::int32_t(kTable[std::uint8_t(c)]));
  return hash;
}

bool IsValidContextName(std::string_view contextName) {
  if (contextName.empty()) return false;
  for (char c : contextName) {
    const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}
