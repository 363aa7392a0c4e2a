// Constants of the WinHelp 3.1 file format shared by the writer and the reader.
#pragma once

#include <cstddef>
#include <cstdint>

namespace hlp {

constexpr std::uint32_t kFileMagic = 0x00035F3F;
constexpr unsigned kBTreeMagic = 0x293B;
constexpr unsigned kSystemMagic = 0x036C;
constexpr unsigned kVersionHc31 = 21;  // |SYSTEM's Minor for Windows 3.1 files
constexpr std::uint8_t kFileFlags = 4;
constexpr std::size_t kFileHeaderSize = 9;

// |SYSTEM record types.
constexpr unsigned kSystemTitle = 1;
constexpr unsigned kSystemCopyright = 2;
constexpr unsigned kSystemContents = 3;

// |TOPIC: uncompressed 4 KB blocks, each a 12-byte header and its data.
constexpr std::size_t kTopicBlockSize = 4096;
constexpr std::size_t kTopicBlockHeader = 12;
constexpr std::size_t kTopicBlockData = kTopicBlockSize - kTopicBlockHeader;
constexpr std::size_t kTopicLinkHeader = 21;
constexpr std::size_t kTopicHeaderSize = 28;
constexpr std::uint32_t kTopicOffsetBlock = 0x8000;  // a TOPICOFFSET's block unit
constexpr unsigned kTopicPosBlockShift = 14;         // a TOPICPOS's block number
constexpr std::uint8_t kRecordTopicHeader = 0x02;
constexpr std::uint8_t kRecordDisplay = 0x20;

// Formatting commands of a display record.
constexpr std::uint8_t kCommandFont = 0x80;
constexpr std::uint8_t kCommandLineBreak = 0x81;
constexpr std::uint8_t kCommandEndOfParagraph = 0x82;
constexpr std::uint8_t kCommandTab = 0x83;
constexpr std::uint8_t kCommandEndOfHotspot = 0x89;
constexpr std::uint8_t kCommandJump = 0xE3;
constexpr std::uint8_t kCommandEnd = 0xFF;

// |FONT descriptor attributes.
constexpr unsigned kAttributeBold = 0x01;
constexpr unsigned kAttributeItalic = 0x02;
constexpr std::size_t kFaceNameSize = 20;
constexpr std::size_t kFontDescriptorSize = 11;

// Paragraph-info bits of a display record.
constexpr unsigned kParagraphSpacingAbove = 0x0002;
constexpr unsigned kParagraphSpacingBelow = 0x0004;
constexpr unsigned kParagraphLeftIndent = 0x0010;

}  // namespace hlp
