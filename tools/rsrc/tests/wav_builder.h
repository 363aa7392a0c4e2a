// Builds small RIFF WAVE files for the sound tests.
#pragma once

#include <cstdint>
#include <string>

#include "tools/rsrc/byte_writer.h"

// Build writes the fields as they are and checks none, so a test can also describe a file that
// ParseWav must refuse, such as one with 3 channels.
struct WavBuilder {
  unsigned formatTag = 1;
  unsigned channels = 1;
  std::uint32_t rate = 11025;
  unsigned bits = 8;
  Bytes samples;
  Bytes extraChunk;  // placed before the format chunk when not empty (an odd size tests padding)

  Bytes Build() const {
    Bytes out;
    const auto put16 = [&](unsigned v) {
      out.push_back(std::uint8_t(v));
      out.push_back(std::uint8_t(v >> 8));
    };
    const auto put32 = [&](std::uint32_t v) {
      put16(v & 0xFFFF);
      put16(v >> 16);
    };
    const auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    put32(0);  // patched below
    tag("WAVE");
    if (!extraChunk.empty()) {
      tag("LIST");
      put32(std::uint32_t(extraChunk.size()));
      out.insert(out.end(), extraChunk.begin(), extraChunk.end());
      // The pad byte is not counted in the chunk's length; ParseWav steps over it by the length's
      // low bit.
      if (extraChunk.size() % 2) out.push_back(0);
    }
    tag("fmt ");
    put32(16);
    put16(formatTag);
    put16(channels);
    put32(rate);
    // Two channels of 16 bits at 22050 frames give 88200 bytes a second and, below, a block of 4
    // bytes.
    put32(rate * channels * bits / 8);
    put16(channels * bits / 8);
    put16(bits);
    tag("data");
    put32(std::uint32_t(samples.size()));
    out.insert(out.end(), samples.begin(), samples.end());
    // The length leaves out the tag and itself: an empty sound with the default fields makes a
    // 44-byte file and stores 36.
    const std::uint32_t riff = std::uint32_t(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + std::size_t(i)] = std::uint8_t(riff >> (8 * i));
    return out;
  }
};
