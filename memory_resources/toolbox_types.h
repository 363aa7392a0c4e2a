// Basic Toolbox scalar types shared by every layer of the system.
#pragma once

#include <cstdint>

using SInt8 = std::int8_t;
using UInt8 = std::uint8_t;
using SInt16 = std::int16_t;
using UInt16 = std::uint16_t;
using SInt32 = std::int32_t;
using UInt32 = std::uint32_t;

using Byte = std::uint8_t;
using SignedByte = std::int8_t;
using Boolean = std::uint8_t;
using OSErr = std::int16_t;
using Size = std::int32_t;
using Ptr = char*;
using Handle = char**;
using ResType = std::uint32_t;

constexpr OSErr noErr = 0;

// Four-character codes as the Toolbox writes them: 'PICT' is 0x50494354.
constexpr ResType FourCC(const char (&s)[5]) {
  return (ResType(UInt8(s[0])) << 24) | (ResType(UInt8(s[1])) << 16) | (ResType(UInt8(s[2])) << 8) |
         ResType(UInt8(s[3]));
}
