// The cursor and sound writers: their output read back through the Resource Manager and walked the
// way the cursor code and the sound player read it.
#include <png.h>

#include <gtest/gtest.h>

#include <cstring>

#include "tools/rsrc/tests/compiled_resources.h"
#include "tools/rsrc/tests/wav_builder.h"
#include "tools/rsrc/wav_file.h"

namespace {

// The four characters cover each pairing of data and mask bits: '#' sets both, 'x' data alone, 'o'
// mask alone and '.' neither. In row 0, "#o.x" gives data bits 15 and 12, 0x9000, and mask bits 15
// and 14, 0xC000.
TEST(CursorWriter, TextPictureGivesDataMaskAndHotSpot) {
  TempFolder folder;
  OpenedSource file(R"(
resources:
  - type: CURS
    id: 3
    hot_spot: [7, 8]
    image: |
      #o.x............
      ................
      ................
      ................
      ................
      ................
      ................
      ................
      ................
      ................
      ................
      ................
      ................
      ................
      ................
      ###############o
)",
                    folder);
  const Bytes data = file.Get("CURS", 3);
  // 16 rows of 2 bytes for the data, as many for the mask, and 4 bytes of hot spot make 68.
  ASSERT_EQ(data.size(), 68u);
  FieldReader r(data);
  EXPECT_EQ(r.U16(), 0x9000u);  // data: '#' and 'x'
  for (int row = 1; row < 15; ++row) EXPECT_EQ(r.U16(), 0u);
  EXPECT_EQ(r.U16(), 0xFFFEu);
  EXPECT_EQ(r.U16(), 0xC000u);  // mask: '#' and 'o'
  for (int row = 1; row < 15; ++row) EXPECT_EQ(r.U16(), 0u);
  EXPECT_EQ(r.U16(), 0xFFFFu);
  EXPECT_EQ(r.S16(), 7);  // v
  EXPECT_EQ(r.S16(), 8);  // h
}

TEST(CursorWriter, PngByAlphaAndLightness) {
  TempFolder folder;
  std::uint8_t pixels[16 * 16 * 4] = {};  // all transparent
  const auto set = [&](int x, int y, std::uint8_t grey, std::uint8_t alpha) {
    std::uint8_t* p = &pixels[(y * 16 + x) * 4];
    p[0] = p[1] = p[2] = grey;
    p[3] = alpha;
  };
  set(0, 0, 0, 255);     // black
  set(1, 0, 255, 255);   // white
  set(2, 0, 0, 100);     // nearly transparent: transparent
  set(15, 15, 20, 200);  // dark: black
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = 16;
  image.height = 16;
  image.format = PNG_FORMAT_RGBA;
  // The first 0 asks for no conversion to 8 bits; the second, a row stride of 0, tells libpng that
  // the rows are packed without padding.
  ASSERT_TRUE(png_image_write_to_file(&image, (folder / "c.png").c_str(), 0, pixels, 0, nullptr));
  OpenedSource file("resources:\n  - {type: CURS, id: 1, png: c.png}\n", folder);
  const Bytes data = file.Get("CURS", 1);
  ASSERT_EQ(data.size(), 68u);
  // Data rows start at byte 0 and mask rows at byte 32, so 30 and 62 are the last rows. Black sets
  // both bits and white the mask alone, which makes row 0 0x8000 over 0xC000. The pixel with alpha
  // 100 sets neither, while grey 20 with alpha 200 counts as solid black.
  EXPECT_EQ((data[0] << 8) | data[1], 0x8000);
  EXPECT_EQ((data[30] << 8) | data[31], 0x0001);
  EXPECT_EQ((data[32] << 8) | data[33], 0xC000);
  EXPECT_EQ((data[62] << 8) | data[63], 0x0001);
  EXPECT_EQ(data[64] | data[65] | data[66] | data[67], 0);  // hot spot (0, 0) by default
}

// Walks a 'snd ' resource to its sampled-sound header as the sound player does.
std::size_t SoundHeaderOffset(const Bytes& data) {
  FieldReader r(data);
  const unsigned format = r.U16();
  // Format 1 holds a modifier count and then 6 bytes for each modifier; the other layout has a
  // 2-byte reference count instead. Both go on with a command count and 8 bytes per command. One
  // modifier and one command put the header at 2 + 2 + 6 + 2 + 8 = 20.
  if (format == 1) {
    const unsigned modifiers = r.U16();
    r.Skip(6 * modifiers);
  } else {
    r.Skip(2);
  }
  const unsigned commands = r.U16();
  r.Skip(8 * commands);
  return r.pos();
}

TEST(SoundWriter, EightBitMonoGetsAStandardHeader) {
  TempFolder folder;
  WavBuilder wav;
  wav.rate = 22050;
  wav.samples = {0x80, 0xFF, 0x00, 0x7F, 0x81};  // unsigned, as both formats store them
  // RIFF pads chunks to an even length, so a reader that steps over just these 3 bytes would lose
  // its place before the format chunk.
  wav.extraChunk = {1, 2, 3};                    // an odd-sized chunk before the format
  folder.Write("drop.wav", wav.Build());
  OpenedSource file("resources:\n  - {type: 'snd ', id: 10, wav: drop.wav, base_note: 72}\n", folder);
  const Bytes data = file.Get("snd ", 10);
  FieldReader r(data);
  EXPECT_EQ(r.U16(), 1u);  // format 1
  EXPECT_EQ(r.U16(), 1u);  // one modifier: sampled synthesizer
  EXPECT_EQ(r.U16(), 5u);
  EXPECT_EQ(r.U32(), 0x80u);
  EXPECT_EQ(r.U16(), 1u);  // one command: bufferCmd pointing at the header
  // The high bit of the command says that its last field is an offset from the start of the
  // resource, not a pointer, which is why that field must equal the header's position.
  EXPECT_EQ(r.U16(), 0x8051u);
  EXPECT_EQ(r.U16(), 0u);
  const std::size_t header = SoundHeaderOffset(data);
  EXPECT_EQ(r.U32(), header);
  ASSERT_EQ(r.pos(), header);
  EXPECT_EQ(r.U32(), 0u);            // sample pointer
  EXPECT_EQ(r.U32(), 5u);            // sample bytes
  EXPECT_EQ(r.U32() >> 16, 22050u);  // rate, integer part
  r.Skip(8);                         // loop
  EXPECT_EQ(r.U8(), 0u);             // standard header
  EXPECT_EQ(r.U8(), 72u);            // base note
  // The standard header is 22 bytes: three longs, 8 bytes of loop, the encoding and the base note.
  // The samples follow it directly.
  EXPECT_EQ(Bytes(data.begin() + std::ptrdiff_t(header + 22), data.end()), wav.samples);
}

TEST(SoundWriter, SixteenBitStereoGetsAnExtendedHeaderWithSamplesAsTheWaveHoldsThem) {
  TempFolder folder;
  WavBuilder wav;
  wav.channels = 2;
  wav.bits = 16;
  wav.rate = 44100;
  // A frame is 2 channels of 2 bytes, so 9 bytes hold two frames and one stray byte. The writer
  // must drop the 0xAA and count 2 frames.
  wav.samples = {0x01, 0x00, 0xFE, 0xFF, 0x2C, 0x01, 0x70, 0xFE, 0xAA};  // two frames and a partial one
  folder.Write("s.wav", wav.Build());
  OpenedSource file("resources:\n  - {type: 'snd ', id: 20, wav: s.wav}\n", folder);
  const Bytes data = file.Get("snd ", 20);
  const std::size_t header = SoundHeaderOffset(data);
  FieldReader r(data);
  r.Skip(header);
  EXPECT_EQ(r.U32(), 0u);
  EXPECT_EQ(r.U32(), 2u);           // channels
  EXPECT_EQ(r.U32(), 0xAC440000u);  // 44100 in unsigned 16.16
  r.Skip(8);
  EXPECT_EQ(r.U8(), 0xFFu);  // extended header
  EXPECT_EQ(r.U8(), 60u);    // default base note
  const std::uint32_t frames = r.U32();
  EXPECT_EQ(frames, 2u);
  // The exponent is biased by 0x3FFF, so 0x400E means 2^15. The mantissa keeps its leading 1 bit,
  // so 44100 / 32768 appears as 0xAC44 at the top of the next long.
  EXPECT_EQ(r.U16(), 0x400Eu);  // 44100 as an 80-bit extended: 2^15 exponent
  EXPECT_EQ(r.U32(), 0xAC440000u);
  EXPECT_EQ(r.U32(), 0u);
  r.Skip(12);               // marker, instrument, AES
  EXPECT_EQ(r.U16(), 16u);  // sample size at offset 48
  // The extended header takes 64 bytes, then come 2 frames of 2 channels of 2 bytes.
  ASSERT_EQ(data.size(), header + 64 + frames * 2 * 2);
  EXPECT_EQ(Bytes(data.begin() + std::ptrdiff_t(header + 64), data.end()),
            Bytes(wav.samples.begin(), wav.samples.begin() + 8));
}

// The standard header has no field for a channel count, so stereo needs the extended one even at 8
// bits. The sample size at offset 48 is then 8, and the four samples take one byte each.
TEST(SoundWriter, EightBitStereoIsExtended) {
  TempFolder folder;
  WavBuilder wav;
  wav.channels = 2;
  wav.samples = {1, 2, 3, 4};
  folder.Write("s.wav", wav.Build());
  OpenedSource file("resources:\n  - {type: 'snd ', id: 21, wav: s.wav}\n", folder);
  const Bytes data = file.Get("snd ", 21);
  const std::size_t header = SoundHeaderOffset(data);
  EXPECT_EQ(data[header + 20], 0xFF);
  EXPECT_EQ(data[header + 48] * 256 + data[header + 49], 8);
  EXPECT_EQ(data.size(), header + 64 + 4);
}

// 96000 is refused because the header's rate is unsigned 16.16, whose integer part ends at 65535.
TEST(WavParser, RejectsWhatCannotBeStored) {
  const struct {
    WavBuilder wav;
    const char* reason;
  } cases[] = {
      {WavBuilder{3, 1, 8000, 8, {1, 2}, {}}, "compressed"},
      {WavBuilder{1, 3, 8000, 8, {1, 2, 3}, {}}, "3 channels"},
      {WavBuilder{1, 1, 8000, 24, {1, 2, 3}, {}}, "24-bit"},
      {WavBuilder{1, 1, 96000, 8, {1}, {}}, "sample rate of 96000"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseWav(c.wav.Build(), error).has_value()) << c.reason;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string error;
  Bytes truncated = WavBuilder{1, 1, 8000, 8, {1, 2, 3, 4}, {}}.Build();
  // The data chunk still states 4 bytes, but 2 are left.
  truncated.resize(truncated.size() - 2);
  EXPECT_FALSE(ParseWav(truncated, error).has_value());
  EXPECT_NE(error.find("past the end"), std::string::npos) << error;
  EXPECT_FALSE(ParseWav(Bytes{'R', 'I', 'F', 'F'}, error).has_value());
  Bytes noData = WavBuilder{}.Build();
  // 36 bytes are the 12-byte RIFF header and a 24-byte format chunk, so the cut falls just before
  // the data chunk. The RIFF length at offset 4 is then set to 36 - 8 = 28, low byte first, so
  // that the file is consistent and the absent chunk is the fault reported.
  noData.resize(36);
  for (int i = 0; i < 4; ++i) noData[4 + std::size_t(i)] = std::uint8_t(28 >> (8 * i));
  EXPECT_FALSE(ParseWav(noData, error).has_value());
  EXPECT_NE(error.find("no data chunk"), std::string::npos) << error;
}

}  // namespace
