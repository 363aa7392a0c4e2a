// On-disk layout of a resource file: a 16-byte header, a data area of length-prefixed blocks and a
// scrambled map of types, references and names. Every integer in the file is big-endian.
#pragma once

#include <cstddef>

#include "memory_resources/toolbox_types.h"

// File header, at file position 0.
constexpr std::size_t kResHeaderSize = 16;
constexpr std::size_t kResHeaderDataOffset = 0;  // 32: file position of the data area
constexpr std::size_t kResHeaderMapOffset = 4;   // 32: file position of the map
constexpr std::size_t kResHeaderDataLength = 8;  // 32: bytes of the data area
constexpr std::size_t kResHeaderMapLength = 12;  // 32: bytes of the map

// Each resource's data: a 32-bit length, then that many bytes, at header data offset + reference data offset.
constexpr std::size_t kResDataLengthFieldSize = 4;

// Map, offsets from its first byte once unscrambled.
constexpr std::size_t kResMapReservedSize = 22;    // copy of header, link, file number: never read
constexpr std::size_t kResMapAttributes = 22;      // 16: never read
constexpr std::size_t kResMapTypeListOffset = 24;  // 16, signed: T, from the map start
constexpr std::size_t kResMapNameListOffset = 26;  // 16, signed: N, from the map start
constexpr std::size_t kResMapMinimumSize = 28;     // the fixed part a map must at least hold

// Type list at T: a 16-bit count minus 1, then one 8-byte entry per type.
constexpr std::size_t kResTypeListCount = 0;  // 16: types minus 1 (0xFFFF means none)
constexpr std::size_t kResTypeListFirstEntry = 2;
constexpr std::size_t kResTypeEntrySize = 8;
constexpr std::size_t kResTypeEntryCode = 0;     // 32: four characters, first in the top byte
constexpr std::size_t kResTypeEntryCount = 4;    // 16: resources minus 1 (0xFFFF means none)
constexpr std::size_t kResTypeEntryRefList = 6;  // 16, signed: reference list offset from T

// Reference, 12 bytes; the references of one type are consecutive.
constexpr std::size_t kResReferenceSize = 12;
constexpr std::size_t kResReferenceId = 0;          // 16, signed
constexpr std::size_t kResReferenceName = 2;        // 16: offset from N, or kResNoName
constexpr std::size_t kResReferenceAttributes = 4;  // 8
constexpr std::size_t kResReferenceData = 5;        // 24: offset from the header's data offset
constexpr std::size_t kResReferenceReserved = 8;    // 32: never read

constexpr UInt16 kResNoName = 0xFFFF;
// The upper 16 bits of the 24-bit data offset are read as signed, so offsets stay below 8 MB.
constexpr SInt32 kResMaxDataOffset = 0x7FFFFF;

// Name list at N: a length byte, then that many characters of the toolbox character set.
constexpr std::size_t kResMaxNameLength = 255;
// 'DRVR' names carry one leading character that is not part of the name.
constexpr ResType kResDriverType = FourCC("DRVR");

// Reference attribute bits, with their Toolbox names (stored and reported, not acted upon).
constexpr UInt8 resSysRef = 0x80;
constexpr UInt8 resSysHeap = 0x40;
constexpr UInt8 resPurgeable = 0x20;
constexpr UInt8 resLocked = 0x10;
constexpr UInt8 resProtected = 0x08;
constexpr UInt8 resPreload = 0x04;
constexpr UInt8 resChanged = 0x02;

// Big-endian field writing for writers of the format (readers use ByteReader).
constexpr void ResWriteU16(UInt8* p, UInt16 v) {
  p[0] = UInt8(v >> 8);
  p[1] = UInt8(v);
}
constexpr void ResWriteU32(UInt8* p, UInt32 v) {
  p[0] = UInt8(v >> 24);
  p[1] = UInt8(v >> 16);
  p[2] = UInt8(v >> 8);
  p[3] = UInt8(v);
}
