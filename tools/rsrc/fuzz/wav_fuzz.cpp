// WAV files given to the sound writer: any bytes give a sound or a reason, never a bad read.
#include <cstddef>
#include <cstdint>

#include "tools/rsrc/wav_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const std::optional<WavSound> sound = ParseWav(Bytes(data, data + size), error);
  if (sound && sound->samples.size() % (sound->channels * sound->bitsPerSample / 8) != 0) __builtin_trap();
  return 0;
}
