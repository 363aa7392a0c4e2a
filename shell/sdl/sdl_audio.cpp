#include "shell/sdl/sdl_audio.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace {

bool AudioReady() {
  static int state = 0;  // 0 untried, 1 ready, -1 unavailable
  if (state == 0) state = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 ? 1 : -1;
  return state == 1;
}

}  // namespace

bool SdlPlayWaveSync(const void* image, std::size_t size) {
  if (image == nullptr || size == 0 || size > 0x7FFFFFFF || !AudioReady()) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(image, int(size));
  if (rw == nullptr) return false;
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length) == nullptr) return false;
  // A small device buffer: closing the device waits for it, and each stone's sound is short.
  spec.samples = 512;
  SDL_AudioSpec obtained;
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &spec, &obtained, 0);
  if (device == 0) {
    SDL_FreeWAV(buffer);
    return false;
  }
  auto start = std::chrono::steady_clock::now();
  int frameBytes = (SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
  double seconds = frameBytes > 0 && spec.freq > 0 ? double(length) / frameBytes / spec.freq : 0.0;
  SDL_QueueAudio(device, buffer, length);
  SDL_PauseAudioDevice(device, 0);
  while (SDL_GetQueuedAudioSize(device) > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // What the device still holds, and never less than the sound's own length: some outputs take
  // the samples faster than they play them.
  auto deviceBuffer = std::chrono::duration<double>(obtained.freq > 0 ? double(obtained.samples) / obtained.freq : 0);
  auto end = start + std::chrono::duration<double>(seconds);
  auto drained = std::chrono::steady_clock::now() + deviceBuffer;
  std::this_thread::sleep_until(end > drained ? end : drained);
  SDL_CloseAudioDevice(device);
  SDL_FreeWAV(buffer);
  return true;
}

void SdlBeep() {
  // 80 ms of 880 Hz, 8-bit mono at 11025 Hz.
  constexpr int rate = 11025, frames = rate * 8 / 100;
  std::vector<Uint8> wave(44 + frames);
  auto put32 = [&](std::size_t at, Uint32 v) {
    for (int i = 0; i < 4; ++i) wave[at + std::size_t(i)] = Uint8(v >> (8 * i));
  };
  auto put16 = [&](std::size_t at, Uint16 v) {
    wave[at] = Uint8(v);
    wave[at + 1] = Uint8(v >> 8);
  };
  SDL_memcpy(wave.data(), "RIFF", 4);
  put32(4, 36 + frames);
  SDL_memcpy(wave.data() + 8, "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);
  put16(22, 1);
  put32(24, rate);
  put32(28, rate);
  put16(32, 1);
  put16(34, 8);
  SDL_memcpy(wave.data() + 36, "data", 4);
  put32(40, frames);
  for (int i = 0; i < frames; ++i) wave[44 + std::size_t(i)] = ((i * 880 * 2 / rate) & 1) ? 0xA0 : 0x60;
  SdlPlayWaveSync(wave.data(), wave.size());
}
