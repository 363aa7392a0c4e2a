/*
 * Builds sound resources byte by byte, converts them with BuildWaveImage and checks the resulting
 * RIFF image or the reason for refusal. Resources are written high byte first through Bytes, while
 * Le16 and Le32 read the image low byte first. The last tests go through the fake host to check
 * playback, the beep and channel allocation.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "memory_resources/memory_manager.h"
#include "shell/sound.h"
#include "shell/tests/fake_host.h"
#include "shell/ui_hooks.h"
#include "shell/wave_image.h"

namespace {

struct Bytes {
  std::vector<std::uint8_t> v;
  Bytes& u8(int x) {
    v.push_back(std::uint8_t(x));
    return *this;
  }
  // u8 keeps only the low eight bits, so 0x0102 is stored as 01 then 02. Returning the object lets
  // whole headers be written as one chain.
  Bytes& u16(int x) { return u8(x >> 8).u8(x); }
  Bytes& u32(std::uint32_t x) { return u16(int(x >> 16)).u16(int(x & 0xFFFF)); }
  Bytes& fill(std::size_t n, int x) {
    v.insert(v.end(), n, std::uint8_t(x));
    return *this;
  }
};

// A standard sampled-sound header: frames bytes, rate in 16.16, encoding byte, then samples.
Bytes& StandardHeader(Bytes& b, std::uint32_t frames, std::uint32_t rate, int encoding = 0) {
  // Five 32-bit fields and two single bytes make 22 bytes, so the samples start at offset 22 of
  // the header.
  b.u32(0).u32(frames).u32(rate).u32(0).u32(0).u8(encoding).u8(60);
  for (std::uint32_t i = 0; i < frames; ++i) b.u8(int(0x80 + i));
  return b;
}

std::uint32_t Le32(const std::vector<std::uint8_t>& w, std::size_t at) {
  // The top byte is widened to unsigned first, because a value of 0x80 or more shifted by 24 would
  // not fit in a signed int.
  return w[at] | (w[at + 1] << 8) | (w[at + 2] << 16) | (std::uint32_t(w[at + 3]) << 24);
}
std::uint16_t Le16(const std::vector<std::uint8_t>& w, std::size_t at) {
  return std::uint16_t(w[at] | (w[at + 1] << 8));
}

TEST(WaveImage, FormatOneSkipsModifiersAndCommands) {
  Bytes b;
  // Two modifiers of 6 bytes and one command of 8 bytes lie between the counts and the header,
  // which puts the header at offset 26.
  b.u16(1).u16(2).fill(12, 0xAA).u16(1).fill(8, 0xBB);
  StandardHeader(b, 5, 0x2B110000u);  // 11025 Hz
  std::vector<std::uint8_t> w;
  WaveFormat f;
  ASSERT_EQ(BuildWaveImage(b.v.data(), b.v.size(), &w, &f), WaveBuildResult::Built);
  EXPECT_EQ(f.headerOffset, 2u + 2 + 12 + 2 + 8);
  ASSERT_EQ(w.size(), 44u + 5);
  EXPECT_EQ(std::memcmp(w.data(), "RIFF", 4), 0);
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data. No pad byte
  // follows the odd data length.
  EXPECT_EQ(Le32(w, 4), 36u + 5);
  EXPECT_EQ(std::memcmp(w.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(Le32(w, 16), 16u);
  EXPECT_EQ(Le16(w, 20), 1);  // PCM
  EXPECT_EQ(Le16(w, 22), 1);  // channels
  EXPECT_EQ(Le32(w, 24), 11025u);
  EXPECT_EQ(Le32(w, 28), 11025u);  // bytes per second
  EXPECT_EQ(Le16(w, 32), 1);       // block alignment
  EXPECT_EQ(Le16(w, 34), 8);
  EXPECT_EQ(std::memcmp(w.data() + 36, "data", 4), 0);
  EXPECT_EQ(Le32(w, 40), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(w[44 + std::size_t(i)], 0x80 + i);
}

TEST(WaveImage, FormatTwoWithoutCommandsAndTheFractionOfTheRateDropped) {
  Bytes b;
  // In format 2 the second word is not a modifier count; taking the 7 as one would skip 42 bytes
  // and miss the header at offset 6.
  b.u16(2).u16(7).u16(0);
  StandardHeader(b, 3, 0x5622BA2Eu);  // 22050.73 Hz
  std::vector<std::uint8_t> w;
  WaveFormat f;
  ASSERT_EQ(BuildWaveImage(b.v.data(), b.v.size(), &w, &f), WaveBuildResult::Built);
  EXPECT_EQ(f.headerOffset, 6u);
  EXPECT_EQ(Le32(w, 24), 22050u);
}

TEST(WaveImage, ExtendedHeaderStereoSixteenBitSamplesAreCopiedUnchanged) {
  Bytes b;
  b.u16(2).u16(0).u16(0);
  // With encoding 0xFF the second field holds the channel count, and the frame count moves to
  // offset 22.
  b.u32(0).u32(2).u32(0xAC440000u).u32(0).u32(0).u8(0xFF).u8(60);  // 44100 Hz, 2 channels
  b.u32(2);                                                        // frames at 22
  b.fill(10, 0).u32(0).u32(0).u32(0).u16(16).fill(14, 0);          // sample size at 48, samples at 64
  b.u16(0x0102).u16(0x0304).u16(0x0506).u16(0x0708);
  std::vector<std::uint8_t> w;
  ASSERT_EQ(BuildWaveImage(b.v.data(), b.v.size(), &w), WaveBuildResult::Built);
  ASSERT_EQ(w.size(), 44u + 8);
  EXPECT_EQ(Le16(w, 22), 2);
  // Two channels of two bytes make 4 bytes a frame, so two frames give the 8 data bytes checked
  // above.
  EXPECT_EQ(Le32(w, 28), 44100u * 4);
  EXPECT_EQ(Le16(w, 32), 4);
  EXPECT_EQ(Le16(w, 34), 16);
  // The resource bytes 01 02 read low byte first give 0x0201, which shows that the byte order was
  // not swapped.
  EXPECT_EQ(Le16(w, 44), 0x0201);
  EXPECT_EQ(Le16(w, 50), 0x0807);
}

TEST(WaveImage, UnsupportedFormatsEncodingsAndTruncatedResources) {
  struct Case {
    const char* what;
    Bytes bytes;
    WaveBuildResult expected;
  };
  std::vector<Case> cases;
  {
    Bytes b;
    b.u16(3).u16(0).u16(0);
    StandardHeader(b, 1, 0x10000);
    cases.push_back({"format 3", b, WaveBuildResult::UnsupportedFormat});
  }
  {
    Bytes b;
    b.u16(2).u16(0).u16(0);
    StandardHeader(b, 4, 0x10000, 0xFE);
    cases.push_back({"compressed header", b, WaveBuildResult::UnsupportedEncoding});
  }
  {
    Bytes b;
    // The commands would take 0x7FFF x 8 = 262136 bytes, while the resource has only 6.
    b.u16(1).u16(0).u16(0x7FFF);  // commands run past the end
    cases.push_back({"header outside", b, WaveBuildResult::OutsideResource});
  }
  {
    Bytes b;
    // Only 8 of the 22 header bytes are present.
    b.u16(2).u16(0).u16(0).u32(0).u32(100);  // header cut short
    cases.push_back({"short header", b, WaveBuildResult::OutsideResource});
  }
  {
    Bytes b;
    b.u16(2).u16(0).u16(0);
    StandardHeader(b, 4, 0x10000);
    // The full resource is 6 + 22 + 4 = 32 bytes; 31 remain.
    b.v.resize(b.v.size() - 1);  // one sample missing
    cases.push_back({"short samples", b, WaveBuildResult::OutsideResource});
  }
  {
    Bytes b;
    b.u16(2).u16(0).u16(0);
    // Frames x channels x 4 bytes comes close to 2^64, yet its low 32 bits are just 4, so a size
    // cut to 32 bits would look small.
    b.u32(0).u32(0x7FFFFFFF).u32(0x10000).u32(0).u32(0).u8(0xFF).u8(0).u32(0x7FFFFFFF).fill(22, 0).u16(32).fill(14, 0);
    cases.push_back({"size overflow", b, WaveBuildResult::OutsideResource});
  }
  {
    // 76 bytes whose frames x channels x bits exceeds 64 bits: every field at its largest.
    Bytes b;
    b.u16(1).u16(1).u16(5).u32(0).u16(0);  // one modifier, no commands
    b.u32(0).u32(0xFFFF).u32(0x10000).u32(0).u32(0).u8(0xFF).u8(0).u32(0xFFFFFFFF).fill(22, 0).u16(0xFFFF).fill(14, 0);
    // 12 bytes come before the header and the extended header takes 64, so no sample bytes follow.
    ASSERT_EQ(b.v.size(), 76u);
    cases.push_back({"product beyond 64 bits", b, WaveBuildResult::OutsideResource});
  }
  cases.push_back({"empty", Bytes{}, WaveBuildResult::OutsideResource});
  for (const Case& c : cases) {
    std::vector<std::uint8_t> w;
    EXPECT_EQ(BuildWaveImage(c.bytes.v.data(), c.bytes.v.size(), &w), c.expected) << c.what;
  }
}

// The caller owns the new handle and has to dispose of it.
Handle HandleOf(const Bytes& b) {
  Handle h = NewHandle(Size(b.v.size()));
  std::memcpy(*h, b.v.data(), b.v.size());
  return h;
}

TEST(SndPlay, PlaysTheImageAndRestoresTheHandleState) {
  fake::Install();
  Bytes b;
  b.u16(2).u16(0).u16(0);
  StandardHeader(b, 4, 0x1F400000u);
  Handle h = HandleOf(b);
  SignedByte before = HGetState(h);
  EXPECT_EQ(SndPlay(nullptr, h, true), 0);
  EXPECT_EQ(HGetState(h), before);
  ASSERT_EQ(fake::S().sounds.size(), 1u);
  EXPECT_EQ(fake::S().sounds[0].size(), 48u);

  Bytes bad;
  bad.u16(2).u16(0).u16(0);
  StandardHeader(bad, 4, 0x1F400000u, 0xFE);
  Handle hb = HandleOf(bad);
  // Locked beforehand, so a failing play that simply unlocked the handle on its way out would be
  // noticed.
  HLock(hb);
  SignedByte locked = HGetState(hb);
  EXPECT_EQ(SndPlay(nullptr, hb, false), -1);
  EXPECT_EQ(HGetState(hb), locked);
  // A refused sound never reaches the host, so the count is still one.
  EXPECT_EQ(fake::S().sounds.size(), 1u);
  DisposHandle(h);
  DisposHandle(hb);
  InstallHost(nullptr);
}

TEST(SysBeep, BeepsWithVolumeAndFlashesTheMenuBarWithout) {
  fake::Install();
  // Static so that the captureless lambda can reach it, and set to zero again because it outlives
  // one run of the test.
  static int flashes = 0;
  flashes = 0;
  TheShellUiHooks().flashMenuBar = [](SInt16) { ++flashes; };
  SetSoundVol(1);
  SysBeep(10);
  EXPECT_EQ(fake::S().beeps.size(), 1u);
  EXPECT_EQ(flashes, 0);
  SetSoundVol(0);
  // The clock has to move, or the wait that goes with the flashes would not end.
  fake::S().msStep = 20;
  std::uint32_t start = fake::S().ms;
  SysBeep(10);
  EXPECT_EQ(fake::S().beeps.size(), 1u);
  EXPECT_EQ(flashes, 2);
  // Ten ticks are 10000 / 60 = 166 ms in whole numbers, the least time the silent beep may take.
  EXPECT_GE(fake::S().ms - start, 10u * 1000 / 60);
  SetSoundVol(1);
  TheShellUiHooks() = ShellUiHooks{};
  InstallHost(nullptr);
}

TEST(SndChannel, LayerAllocatedChannelsAreMarked) {
  // A null pointer asks for a channel to be allocated, and flags 1 marks it. The caller's own
  // channel below keeps flags 0 and is not disposed.
  SndChannelPtr chan = nullptr;
  EXPECT_EQ(SndNewChannel(&chan, 5, 0, nullptr), 0);
  ASSERT_NE(chan, nullptr);
  EXPECT_EQ(chan->flags, 1);
  SndChannel own{};
  SndChannelPtr mine = &own;
  SndNewChannel(&mine, 5, 0, nullptr);
  EXPECT_EQ(own.flags, 0);
  SndCommand available{24, 0, 0};
  EXPECT_EQ(SndControl(0, &available), 1);
  SndDisposeChannel(chan, true);
}

}  // namespace
