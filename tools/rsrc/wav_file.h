// RIFF WAVE files with uncompressed PCM samples, the input of the sound writer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tools/rsrc/byte_writer.h"

struct WavSound {
  unsigned channels = 0;         // 1 or 2
  unsigned bitsPerSample = 0;    // 8 (unsigned samples) or 16 (signed, little-endian)
  std::uint32_t sampleRate = 0;  // frames per second, 1..65535
  Bytes samples;                 // the data chunk as stored, cut to whole frames
  std::uint32_t frames() const { return std::uint32_t(samples.size() / (channels * bitsPerSample / 8)); }
};

// Checks every chunk length against the file; nullopt with a reason in `error` for anything else
// than 8- or 16-bit PCM with one or two channels.
std::optional<WavSound> ParseWav(const Bytes& file, std::string& error);
