// A WAV file compiled to 'snd ' and turned back into a WAVE image by the layer's sound player must
// give the WAV file's bytes again: same format block, same samples in the same byte order.
#include <gtest/gtest.h>

#include "shell/wave_image.h"
#include "tools/rsrc/tests/compiled_resources.h"
#include "tools/rsrc/tests/wav_builder.h"

namespace {

struct Format {
  unsigned channels, bits;
  std::uint32_t rate;
};

void ExpectPlayedImageIsTheOriginal(const Format& c) {
  TempFolder folder;
  WavBuilder wav;
  wav.channels = c.channels;
  wav.bits = c.bits;
  wav.rate = c.rate;
  for (unsigned i = 0; i < 40 * c.channels * c.bits / 8; ++i) wav.samples.push_back(std::uint8_t(i * 37 + 11));
  const Bytes original = wav.Build();
  folder.Write("s.wav", original);
  OpenedSource file("resources:\n  - {type: 'snd ', id: 5, wav: s.wav}\n", folder);
  const Bytes sound = file.Get("snd ", 5);
  std::vector<std::uint8_t> image;
  WaveFormat format;
  ASSERT_EQ(BuildWaveImage(sound.data(), sound.size(), &image, &format), WaveBuildResult::Built)
      << c.channels << " x " << c.bits << " at " << c.rate;
  EXPECT_EQ(format.sampleRate, c.rate);
  EXPECT_EQ(image, original) << c.channels << " x " << c.bits << " at " << c.rate;
}

TEST(SoundAgainstPlayer, EightBitSoundsPlayAsTheOriginalWave) {
  for (const Format& c : {Format{1, 8, 11025}, Format{1, 8, 22050}, Format{2, 8, 8000}, Format{1, 8, 65535}})
    ExpectPlayedImageIsTheOriginal(c);
}

// The sound writer stores 16-bit samples as the WAVE image wants them (little-endian), because the
// player copies the sample area unchanged.
TEST(SoundAgainstPlayer, SixteenBitSoundsPlayAsTheOriginalWave) {
  for (const Format& c : {Format{1, 16, 44100}, Format{2, 16, 22050}, Format{2, 16, 65535}})
    ExpectPlayedImageIsTheOriginal(c);
}

}  // namespace
