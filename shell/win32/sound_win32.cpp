#include "shell/win32/sound_win32.h"

#include "shell/win32/win32.h"

#include <mmsystem.h>  // after windows.h, whose types it uses

#include <cstdint>
#include <cstring>

namespace {

// sndPlaySoundA reads the RIFF sizes from the image itself; an image shorter than its own header
// claims is refused here rather than read past its end.
bool WaveImageConsistent(const void* image, std::size_t size) {
  if (image == nullptr || size < 44) return false;
  const auto* p = static_cast<const std::uint8_t*>(image);
  if (std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return false;
  const std::uint32_t riffSize =
      std::uint32_t(p[4]) | (std::uint32_t(p[5]) << 8) | (std::uint32_t(p[6]) << 16) | (std::uint32_t(p[7]) << 24);
  return std::uint64_t(riffSize) + 8 <= size;
}

}  // namespace

bool Win32PlayWaveSync(const void* image, std::size_t size) {
  if (!WaveImageConsistent(image, size)) return false;
  return sndPlaySoundA(static_cast<LPCSTR>(image), SND_MEMORY | SND_SYNC) != FALSE;
}

void Win32Beep(bool stop) { MessageBeep(stop ? MB_ICONHAND : 0); }
