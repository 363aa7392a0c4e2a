// 'snd ' resources come from resource files: any bytes either build a WAVE image whose header
// matches what was read, or fail with one of the documented results.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "shell/wave_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly the input's size, so that any read past it is caught.
  std::vector<std::uint8_t> resource(data, data + size);
  std::vector<std::uint8_t> image;
  WaveFormat format;
  WaveBuildResult result = BuildWaveImage(resource.data(), resource.size(), &image, &format);
  if (result != WaveBuildResult::Built) return 0;
  if (image.size() != kWaveHeaderBytes + std::size_t(format.dataBytes)) std::abort();
  if (std::memcmp(image.data(), "RIFF", 4) != 0 || std::memcmp(image.data() + 36, "data", 4) != 0) std::abort();
  if (format.samplesOffset + std::size_t(format.dataBytes) > size) std::abort();
  return 0;
}
