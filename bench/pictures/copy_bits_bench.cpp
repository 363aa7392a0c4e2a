// CopyBits of a 640 x 400 buffer beside memcpy of the same bytes, in the same run: the opaque
// same-size copy (every row through the transparent row copy), a sprite-like source with a
// transparent border, a 2:1 enlargement through the intermediate image, and PlotCIcon-sized copies.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "graphics/bit_transfer.h"
#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/picture.h"
#include "graphics/portable_pixel_buffers.h"
#include "graphics/tests/picture_test_builder.h"

namespace {

constexpr int kWidth = 640, kHeight = 400;

struct Ports {
  GrafPort src{}, dst{};
  Ports() {
    ThePortablePixelBuffers().SetWindowSize(64, 48);
    Rect screen{0, 0, 48, 64};
    InitGrafScreen(&screen);
    NewOffscreenPort(&src, kWidth, kHeight);
    NewOffscreenPort(&dst, kWidth, kHeight);
  }
  // Opaque pixels (never 10) or, with a border, a picture of stones: 10 outside circles.
  void Fill(bool sprites) {
    UInt8* bits = GetOffscreenBits(&src.portBits);
    const int stride = GetOffscreenStride(&src.portBits);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        UInt8 v = UInt8(11 + (x * 7 + y * 13) % 200);
        if (sprites) {
          const int cx = x % 32 - 16, cy = y % 32 - 16;
          if (cx * cx + cy * cy > 196) v = 10;
        }
        bits[y * stride + x] = v;
      }
  }
};

Ports& ThePorts() {
  static Ports ports;
  return ports;
}

void BM_Memcpy(benchmark::State& state) {
  std::vector<UInt8> a(std::size_t(kWidth) * kHeight, 20), b(a.size());
  for (auto _ : state) {
    // Row by row, as the buffers are laid out.
    for (int y = 0; y < kHeight; ++y) std::memcpy(b.data() + y * kWidth, a.data() + y * kWidth, kWidth);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_Memcpy);

void CopyWhole(benchmark::State& state, bool sprites, int scale) {
  Ports& p = ThePorts();
  p.Fill(sprites);
  SetPort(&p.dst);
  const Rect src{0, 0, SInt16(kHeight / scale), SInt16(kWidth / scale)};
  const Rect dst{0, 0, kHeight, kWidth};
  for (auto _ : state) {
    CopyBits(&p.src.portBits, &p.dst.portBits, &src, &dst, srcCopy, nullptr);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight);
}

void BM_CopyBitsOpaque(benchmark::State& state) { CopyWhole(state, false, 1); }
void BM_CopyBitsSprites(benchmark::State& state) { CopyWhole(state, true, 1); }
void BM_CopyBitsDoubled(benchmark::State& state) { CopyWhole(state, false, 2); }
BENCHMARK(BM_CopyBitsOpaque);
BENCHMARK(BM_CopyBitsSprites);
BENCHMARK(BM_CopyBitsDoubled);

// The animation's unit of work: one 32 x 32 stone from an offscreen port.
void BM_CopyBitsStone(benchmark::State& state) {
  Ports& p = ThePorts();
  p.Fill(true);
  SetPort(&p.dst);
  const Rect src{0, 0, 32, 32}, dst{100, 200, 132, 232};
  for (auto _ : state) {
    CopyBits(&p.src.portBits, &p.dst.portBits, &src, &dst, srcCopy, nullptr);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 32 * 32);
}
BENCHMARK(BM_CopyBitsStone);

void BM_CopyRowTransparentOpaque(benchmark::State& state) {
  std::vector<UInt8> a(kWidth, 20), b(kWidth);
  for (auto _ : state) {
    for (int y = 0; y < kHeight; ++y) CopyRowTransparent(b.data(), a.data(), kWidth, 10);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_CopyRowTransparentOpaque);

// A pit-sized picture (95 x 95, 8 bits, PackBits rows of dithered pixels) drawn at its size, beside
// CopyBits of the same pixels already unpacked in a buffer.
void BM_DrawPicturePit(benchmark::State& state) {
  Ports& p = ThePorts();
  SetPort(&p.dst);
  constexpr int kSide = 95;
  pict_test::Pict pict = pict_test::Pict::Version2(0, 0, kSide, kSide);
  pict.PixMapHeader(0x98, 96, kSide, kSide,
                    {{0, 0x8000, 0x4000, 0x2000}, {1, 0x9000, 0x5000, 0x3000}, {2, 0x7000, 0x3000, 0x1000}});
  pict.R(0, 0, kSide, kSide);
  pict.R(0, 0, kSide, kSide);
  pict.U16(0);
  for (int y = 0; y < kSide; ++y) {
    std::vector<UInt8> row;
    for (int x = 0; x < 96; x += 96 / 8) {  // literals of 12 dithered pixels
      row.push_back(11);
      for (int i = 0; i < 12; ++i) row.push_back(UInt8((x + i + y) % 3));
    }
    pict.U8(unsigned(row.size()));
    for (UInt8 b : row) pict.U8(b);
  }
  PicHandle pic = pict.Finish();
  const Rect dst{10, 10, 10 + kSide, 10 + kSide};
  for (auto _ : state) {
    DrawPicture(pic, &dst);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kSide * kSide);
  KillPicture(pic);
}
BENCHMARK(BM_DrawPicturePit);

void BM_CopyBitsPit(benchmark::State& state) {
  Ports& p = ThePorts();
  p.Fill(false);
  SetPort(&p.dst);
  const Rect src{0, 0, 95, 95}, dst{10, 10, 105, 105};
  for (auto _ : state) {
    CopyBits(&p.src.portBits, &p.dst.portBits, &src, &dst, srcCopy, nullptr);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 95 * 95);
}
BENCHMARK(BM_CopyBitsPit);

}  // namespace

BENCHMARK_MAIN();
