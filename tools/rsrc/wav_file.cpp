/*
 * Reads a WAVE file held in memory in two stages: a walk over the chunks notes where the first
 * format and data chunks lie, then the format is checked and the samples are copied. The two
 * chunks may therefore come in either order, with unknown chunks around them. Each refusal sets
 * the error text and returns nullopt; success leaves the text untouched.
 */
#include "tools/rsrc/wav_file.h"

#include <cstring>

namespace {

// Joining single bytes works for any alignment and host byte order; the caller must have checked
// that 4 bytes are there.
std::uint32_t Le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
unsigned Le16(const std::uint8_t* p) { return unsigned(p[0]) | (unsigned(p[1]) << 8); }

constexpr unsigned kFormatPcm = 1;
constexpr unsigned kFormatExtensible = 0xFFFE;

}  // namespace

std::optional<WavSound> ParseWav(const Bytes& file, std::string& error) {
  if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return std::nullopt;
  }
  // Some writers leave a RIFF length that overstates the file; the chunks are bounded by both.
  std::size_t end = file.size();
  // The sum needs 64 bits: a stored length of 0xFFFFFFFF plus 8 would wrap to 7 in 32 bits and
  // hide every chunk.
  const std::uint64_t riffEnd = std::uint64_t(Le32(file.data() + 4)) + 8;
  if (riffEnd < end) end = std::size_t(riffEnd);

  const std::uint8_t* fmt = nullptr;
  std::size_t fmtSize = 0;
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;
  std::size_t pos = 12;
  while (pos + 8 <= end) {
    const std::uint8_t* chunk = file.data() + pos;
    const std::uint32_t size = Le32(chunk + 4);
    // The loop condition keeps this subtraction from going below zero, and comparing with the room
    // left avoids a sum that could overflow.
    if (size > end - pos - 8) {
      error = "a chunk runs past the end of the file";
      return std::nullopt;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0 && fmt == nullptr) {
      fmt = chunk + 8, fmtSize = size;
    } else if (std::memcmp(chunk, "data", 4) == 0 && data == nullptr) {
      data = chunk + 8, dataSize = size;
    }
    // Chunks start at even offsets, so a size of 5 advances 8 + 5 + 1 = 14 bytes. Fewer than 8
    // bytes left over end the walk without an error.
    pos += 8 + std::size_t(size) + (size & 1);
  }
  if (fmt == nullptr || fmtSize < 16) {
    error = "no format chunk";
    return std::nullopt;
  }
  if (data == nullptr) {
    error = "no data chunk";
    return std::nullopt;
  }
  unsigned tag = Le16(fmt);
  if (tag == kFormatExtensible) {
    // The sub-format's first two bytes carry the plain format tag.
    if (fmtSize < 40 || Le16(fmt + 16) < 22) {
      error = "a short extensible format chunk";
      return std::nullopt;
    }
    tag = Le16(fmt + 24);
  }
  if (tag != kFormatPcm) {
    error = "compressed samples (only uncompressed PCM is accepted)";
    return std::nullopt;
  }
  WavSound s;
  s.channels = Le16(fmt + 2);
  s.sampleRate = Le32(fmt + 4);
  const unsigned blockAlign = Le16(fmt + 12);
  s.bitsPerSample = Le16(fmt + 14);
  if (s.channels != 1 && s.channels != 2) {
    error = std::to_string(s.channels) + " channels (only 1 or 2 are accepted)";
    return std::nullopt;
  }
  if (s.bitsPerSample != 8 && s.bitsPerSample != 16) {
    error = std::to_string(s.bitsPerSample) + "-bit samples (only 8 or 16 bits are accepted)";
    return std::nullopt;
  }
  // With the channels and bits already checked, the alignment can only be 1, 2 or 4 from here on,
  // so the remainder below never divides by zero.
  if (blockAlign != s.channels * s.bitsPerSample / 8) {
    error = "a block alignment that does not match the channels and sample size";
    return std::nullopt;
  }
  if (s.sampleRate == 0 || s.sampleRate > 65535) {
    error = "a sample rate of " + std::to_string(s.sampleRate) + " (1 to 65535 can be stored)";
    return std::nullopt;
  }
  // A partial last frame is dropped: 10 bytes with a 4-byte block keep 8.
  const std::size_t whole = dataSize - dataSize % blockAlign;
  s.samples.assign(data, data + whole);
  return s;
}
