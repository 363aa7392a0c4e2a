// Synchronous playback of a WAVE image: the call returns once every sample reached the device.
// Under the Wine test run the device is ALSA writing into the file named by TOLKA_SOUND_CAPTURE.
#include "shell/win32/sound_win32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "shell/win32/win32.h"

namespace {

std::vector<std::uint8_t> Wave(int rate, int samples) {
  std::vector<std::uint8_t> w(44 + std::size_t(samples));
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) w[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
  };
  auto put16 = [&](std::size_t at, std::uint16_t v) {
    w[at] = std::uint8_t(v);
    w[at + 1] = std::uint8_t(v >> 8);
  };
  std::memcpy(&w[0], "RIFF", 4);
  put32(4, std::uint32_t(36 + samples));
  std::memcpy(&w[8], "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);
  put16(22, 1);
  put32(24, std::uint32_t(rate));
  put32(28, std::uint32_t(rate));
  put16(32, 1);
  put16(34, 8);
  std::memcpy(&w[36], "data", 4);
  put32(40, std::uint32_t(samples));
  for (int i = 0; i < samples; ++i) w[44 + std::size_t(i)] = std::uint8_t((i / 16) % 2 ? 170 : 86);
  return w;
}

// The capture file as a Windows path (Wine maps the Unix root to Z:), or empty.
std::string CapturePath() {
  char unixPath[1024] = {};
  const DWORD n = GetEnvironmentVariableA("TOLKA_SOUND_CAPTURE", unixPath, sizeof unixPath);
  if (n == 0 || n >= sizeof unixPath) return {};
  std::string path = std::string("Z:") + unixPath;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

long long FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Only this test touches the capture file (tests of one program may run side by side).
TEST(Sound, ReturnsOnlyWhenEverySampleWasDelivered) {
  const std::string capture = CapturePath();
  if (!capture.empty()) DeleteFileA(capture.c_str());
  const int samples = 11025 / 4;  // a quarter of a second
  const std::vector<std::uint8_t> wave = Wave(11025, samples);
  const bool played = Win32PlayWaveSync(wave.data(), wave.size());
  if (capture.empty()) GTEST_SKIP() << "no capture device configured (TOLKA_SOUND_CAPTURE)";
  ASSERT_TRUE(played);
  EXPECT_GE(FileSize(capture), samples) << "returned before the sound was played";
  // A second sound right after plays in full too (each play opens the device, which starts the
  // capture file again).
  DeleteFileA(capture.c_str());
  ASSERT_TRUE(Win32PlayWaveSync(wave.data(), wave.size()));
  EXPECT_GE(FileSize(capture), samples);
}

TEST(Sound, ImagesShorterThanTheirHeaderSaysAreNotPlayed) {
  std::vector<std::uint8_t> wave = Wave(11025, 1000);
  wave.resize(500);  // the RIFF size still claims 1036 bytes
  EXPECT_FALSE(Win32PlayWaveSync(wave.data(), wave.size()));
  EXPECT_FALSE(Win32PlayWaveSync(nullptr, 0));
  std::vector<std::uint8_t> notWave = Wave(11025, 100);
  std::memcpy(&notWave[8], "AVI ", 4);
  EXPECT_FALSE(Win32PlayWaveSync(notWave.data(), notWave.size()));
}

}  // namespace
