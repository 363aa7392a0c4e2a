#include "shell/wave_image.h"

#include <algorithm>
#include <climits>
#include <span>

#include "memory_resources/byte_reader.h"
#include "memory_resources/checked_size.h"

namespace {

void Put16(std::uint8_t* p, std::uint32_t v) {
  p[0] = std::uint8_t(v);
  p[1] = std::uint8_t(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
  Put16(p, v & 0xFFFF);
  Put16(p + 2, v >> 16);
}

constexpr std::size_t kStandardHeaderBytes = 22;
constexpr std::size_t kExtendedHeaderBytes = 64;

}  // namespace

WaveBuildResult BuildWaveImage(const std::uint8_t* resource, std::size_t size, std::vector<std::uint8_t>* image,
                               WaveFormat* formatOut) {
  ByteReader r(resource != nullptr ? std::span<const std::uint8_t>(resource, size) : std::span<const std::uint8_t>());
  const std::uint16_t format = r.U16();
  if (!r.Ok()) return WaveBuildResult::OutsideResource;
  if (format == 1) {
    const std::uint16_t modifiers = r.U16();
    r.Skip(std::size_t(modifiers) * 6);
  } else if (format == 2) {
    r.Skip(2);  // reference count
  } else {
    return WaveBuildResult::UnsupportedFormat;
  }
  const std::uint16_t commands = r.U16();
  r.Skip(std::size_t(commands) * 8);
  // The header starts here; it must lie inside the resource, and so must the fields read.
  if (!r.Ok() || r.Remaining() < kStandardHeaderBytes) return WaveBuildResult::OutsideResource;
  WaveFormat f;
  f.headerOffset = r.Position();
  ByteReader header = r.From(f.headerOffset);
  header.Seek(4);
  const std::uint32_t standardFrames = header.U32();
  f.sampleRate = header.U32() >> 16;
  header.Seek(20);
  const std::uint8_t encoding = header.U8();
  if (encoding == 0x00) {
    f.channels = 1;
    f.bitsPerSample = 8;
    f.frames = standardFrames;
    f.samplesOffset = f.headerOffset + kStandardHeaderBytes;
  } else if (encoding == 0xFF) {
    if (header.Length() < kExtendedHeaderBytes) return WaveBuildResult::OutsideResource;
    header.Seek(4);
    f.channels = std::uint16_t(header.U32());
    header.Seek(22);
    f.frames = header.U32();
    header.Seek(48);
    f.bitsPerSample = header.U16();
    f.samplesOffset = f.headerOffset + kExtendedHeaderBytes;
  } else {
    return WaveBuildResult::UnsupportedEncoding;
  }
  if (!header.Ok()) return WaveBuildResult::OutsideResource;
  // Signed 32-bit as the format's size fields; a product that does not fit plays nothing. The
  // three fields come from the resource, so their product can exceed even 64 bits.
  std::uint64_t bits = 0;
  if (!CheckedProduct(f.frames, f.channels, f.bitsPerSample, &bits)) return WaveBuildResult::OutsideResource;
  const std::uint64_t bytes = bits / 8;
  if (bytes > std::uint64_t(INT32_MAX) - kWaveHeaderBytes) return WaveBuildResult::OutsideResource;
  f.dataBytes = std::int32_t(bytes);
  ByteReader sampleArea = r.From(f.samplesOffset);
  const std::span<const std::uint8_t> samples = sampleArea.Bytes(std::size_t(bytes));
  if (!sampleArea.Ok()) return WaveBuildResult::OutsideResource;
  if (formatOut != nullptr) *formatOut = f;
  if (image == nullptr) return WaveBuildResult::Built;

  image->assign(kWaveHeaderBytes + std::size_t(bytes), 0);
  std::uint8_t* p = image->data();
  std::uint32_t blockAlign = std::uint32_t(f.bitsPerSample) * f.channels / 8;
  std::uint32_t byteRate = std::uint32_t(std::uint64_t(f.bitsPerSample) * f.sampleRate * f.channels / 8);
  p[0] = 'R', p[1] = 'I', p[2] = 'F', p[3] = 'F';
  Put32(p + 4, std::uint32_t(bytes) + 36);
  p[8] = 'W', p[9] = 'A', p[10] = 'V', p[11] = 'E';
  p[12] = 'f', p[13] = 'm', p[14] = 't', p[15] = ' ';
  Put32(p + 16, 16);
  Put16(p + 20, 1);
  Put16(p + 22, f.channels);
  Put32(p + 24, f.sampleRate);
  Put32(p + 28, byteRate);
  Put16(p + 32, blockAlign);
  Put16(p + 34, f.bitsPerSample);
  p[36] = 'd', p[37] = 'a', p[38] = 't', p[39] = 'a';
  Put32(p + 40, std::uint32_t(bytes));
  // The sample area goes into the image unchanged, 16-bit samples included: our resource compiler
  // stores them in the byte order WAVE wants, so the image is exactly the original recording.
  std::copy(samples.begin(), samples.end(), p + kWaveHeaderBytes);
  return WaveBuildResult::Built;
}
