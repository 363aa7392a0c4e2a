// The RIFF WAVE image built from a Macintosh 'snd ' resource (format 1 or 2, standard or
// extended sampled-sound header), checked against the resource's size at every step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum class WaveBuildResult {
  Built,                // image holds the WAVE file
  UnsupportedFormat,    // format word not 1 or 2
  UnsupportedEncoding,  // encoding byte not 0 (standard) or 0xFF (extended)
  OutsideResource,      // header or samples not inside the resource: nothing to play
};

struct WaveFormat {
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;  // integer part of the 16.16 rate
  std::uint16_t bitsPerSample = 0;
  std::uint32_t frames = 0;
  std::size_t headerOffset = 0;  // where the sampled-sound header starts
  std::size_t samplesOffset = 0;
  std::int32_t dataBytes = 0;  // frames x channels x bits / 8
};

constexpr std::size_t kWaveHeaderBytes = 44;

// Reads the resource's sound header; image gets 44 + N bytes when the result is Built.
WaveBuildResult BuildWaveImage(const std::uint8_t* resource, std::size_t size, std::vector<std::uint8_t>* image,
                               WaveFormat* format = nullptr);
