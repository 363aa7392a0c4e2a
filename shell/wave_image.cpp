#include "shell/wave_image.h"

#include <algorithm>
#include <climits>

#include "memory_resources/checked_size.h"

namespace {

class BigEndianReader {
 public:
  BigEndianReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Has(std::size_t offset, std::size_t n) const { return offset <= size_ && n <= size_ - offset; }
  std::uint16_t U16(std::size_t offset) const { return std::uint16_t((data_[offset] << 8) | data_[offset + 1]); }
  std::uint32_t U32(std::size_t offset) const {
    return (std::uint32_t(data_[offset]) << 24) | (std::uint32_t(data_[offset + 1]) << 16) |
           (std::uint32_t(data_[offset + 2]) << 8) | std::uint32_t(data_[offset + 3]);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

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
  BigEndianReader r(resource, size);
  if (!r.Has(0, 2)) return WaveBuildResult::OutsideResource;
  std::uint16_t format = r.U16(0);
  std::size_t at = 2;
  if (format == 1) {
    if (!r.Has(at, 2)) return WaveBuildResult::OutsideResource;
    at += 2 + std::size_t(r.U16(at)) * 6;  // modifiers
  } else if (format == 2) {
    at += 2;  // reference count
  } else {
    return WaveBuildResult::UnsupportedFormat;
  }
  if (!r.Has(at, 2)) return WaveBuildResult::OutsideResource;
  at += 2 + std::size_t(r.U16(at)) * 8;  // commands
  // The header starts here; it must lie inside the resource, and so must the fields read.
  if (!r.Has(at, kStandardHeaderBytes)) return WaveBuildResult::OutsideResource;
  WaveFormat f;
  f.headerOffset = at;
  f.sampleRate = r.U32(at + 8) >> 16;
  std::uint8_t encoding = resource[at + 20];
  if (encoding == 0x00) {
    f.channels = 1;
    f.bitsPerSample = 8;
    f.frames = r.U32(at + 4);
    f.samplesOffset = at + kStandardHeaderBytes;
  } else if (encoding == 0xFF) {
    if (!r.Has(at, kExtendedHeaderBytes)) return WaveBuildResult::OutsideResource;
    f.channels = std::uint16_t(r.U32(at + 4));
    f.frames = r.U32(at + 22);
    f.bitsPerSample = r.U16(at + 48);
    f.samplesOffset = at + kExtendedHeaderBytes;
  } else {
    return WaveBuildResult::UnsupportedEncoding;
  }
  // Signed 32-bit as the format's size fields; a product that does not fit plays nothing. The
  // three fields come from the resource, so their product can exceed even 64 bits.
  std::uint64_t bits = 0;
  if (!CheckedProduct(f.frames, f.channels, f.bitsPerSample, &bits)) return WaveBuildResult::OutsideResource;
  const std::uint64_t bytes = bits / 8;
  if (bytes > std::uint64_t(INT32_MAX) - kWaveHeaderBytes) return WaveBuildResult::OutsideResource;
  f.dataBytes = std::int32_t(bytes);
  if (!r.Has(f.samplesOffset, std::size_t(bytes))) return WaveBuildResult::OutsideResource;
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
  const std::uint8_t* samples = resource + f.samplesOffset;
  std::copy(samples, samples + bytes, p + kWaveHeaderBytes);
  return WaveBuildResult::Built;
}
