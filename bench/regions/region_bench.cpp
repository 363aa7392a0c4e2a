// Region set operations, membership and clipping on complex shapes, each beside the same work
// done on a byte-per-pixel bitmap of the shapes' extent.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "graphics/region.h"
#include "memory_resources/memory_manager.h"

namespace {

constexpr int kSize = 512;

// A shape of many overlapping rectangles and holes, built once by the algebra, and the same
// pixels as a bitmap.
struct Shape {
  RgnHandle rgn = nullptr;
  std::vector<UInt8> bits = std::vector<UInt8>(std::size_t(kSize) * kSize, 0);
};

// pieces rectangles of 3 to maxSide + 2 pixels a side; every third one cuts a hole.
Shape MakeShape(unsigned seed, int pieces, int maxSide) {
  Shape s;
  s.rgn = NewRgn();
  RgnHandle piece = NewRgn();
  std::mt19937 rng(seed);
  for (int k = 0; k < pieces; ++k) {
    const int l = int(rng() % (kSize - 8)), t = int(rng() % (kSize - 8));
    const int w = 3 + int(rng() % unsigned(maxSide)), h = 3 + int(rng() % unsigned(maxSide));
    const int r = l + w < kSize ? l + w : kSize, b = t + h < kSize ? t + h : kSize;
    SetRectRgn(piece, SInt16(l), SInt16(t), SInt16(r), SInt16(b));
    const bool hole = k % 3 == 2;
    if (hole) {
      DiffRgn(s.rgn, piece, s.rgn);
    } else {
      UnionRgn(s.rgn, piece, s.rgn);
    }
    for (int v = t; v < b; ++v)
      std::memset(&s.bits[std::size_t(v) * kSize + std::size_t(l)], hole ? 0 : 1, std::size_t(r - l));
  }
  DisposeRgn(piece);
  return s;
}

struct Fixture {
  Fixture(int pieces, int maxSide) : a(MakeShape(1, pieces, maxSide)), b(MakeShape(2, pieces, maxSide)) {}
  Shape a;
  Shape b;
  RgnHandle dst = NewRgn();
  std::vector<UInt8> out = std::vector<UInt8>(std::size_t(kSize) * kSize);
};

// Argument 0: a complex pair (600 small pieces, thousands of bytes of records); 1: a simple pair
// (12 large pieces, like window and clip regions).
Fixture& F(const benchmark::State& state) {
  static Fixture complex(600, 40);
  static Fixture simple(12, 200);
  return state.range(0) == 0 ? complex : simple;
}

template <void (*Op)(RgnHandle, RgnHandle, RgnHandle)>
void BM_Region(benchmark::State& state) {
  Fixture& f = F(state);
  for (auto _ : state) {
    Op(f.a.rgn, f.b.rgn, f.dst);
    benchmark::DoNotOptimize(*f.dst);
  }
  state.counters["bytes"] = double((*f.dst)->rgnSize);
}

template <int Kind>
void BM_Bitmap(benchmark::State& state) {
  Fixture& f = F(state);
  const UInt8* a = f.a.bits.data();
  const UInt8* b = f.b.bits.data();
  UInt8* o = f.out.data();
  const std::size_t n = f.out.size();
  for (auto _ : state) {
    for (std::size_t i = 0; i < n; ++i) {
      o[i] = Kind == 0   ? UInt8(a[i] & b[i])
             : Kind == 1 ? UInt8(a[i] | b[i])
             : Kind == 2 ? UInt8(a[i] & ~b[i] & 1)
                         : UInt8(a[i] ^ b[i]);
    }
    benchmark::DoNotOptimize(o);
    benchmark::ClobberMemory();
  }
}

void BM_RegionPtInRgn(benchmark::State& state) {
  Fixture& f = F(state);
  std::mt19937 rng(3);
  std::vector<Point> pts(4096);
  for (Point& p : pts) p = Point{SInt16(rng() % kSize), SInt16(rng() % kSize)};
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    hits += PtInRgn(pts[i++ & 4095], f.a.rgn);
  }
  benchmark::DoNotOptimize(hits);
}

void BM_BitmapPtIn(benchmark::State& state) {
  Fixture& f = F(state);
  std::mt19937 rng(3);
  std::vector<Point> pts(4096);
  for (Point& p : pts) p = Point{SInt16(rng() % kSize), SInt16(rng() % kSize)};
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    const Point p = pts[i++ & 4095];
    hits += f.a.bits[std::size_t(p.v) * kSize + std::size_t(p.h)];
  }
  benchmark::DoNotOptimize(hits);
}

// Clipping a stroke-sized rectangle sweep (rows top to bottom, as a shape's strokes come)
// against the shape, against testing every pixel of each rectangle in the bitmap.
void BM_RegionClipSweep(benchmark::State& state) {
  Fixture& f = F(state);
  RgnBandWalker w;
  w.Reset(f.a.rgn);
  long pixels = 0;
  for (auto _ : state) {
    for (int v = 0; v < kSize; v += 2)
      RgnClipRect(w, 16, v, 495, v + 1,
                  [&](SInt16 l, SInt16 t, SInt16 r, SInt16 b) { pixels += (r - l + 1) * (b - t + 1); });
  }
  benchmark::DoNotOptimize(pixels);
}

void BM_BitmapClipSweep(benchmark::State& state) {
  Fixture& f = F(state);
  long pixels = 0;
  for (auto _ : state) {
    for (int v = 0; v < kSize; v += 2)
      for (int y = v; y <= v + 1; ++y) {
        const UInt8* row = &f.a.bits[std::size_t(y) * kSize];
        for (int x = 16; x <= 495; ++x) pixels += row[x];
      }
  }
  benchmark::DoNotOptimize(pixels);
}

}  // namespace

BENCHMARK(BM_Region<SectRgn>)->Name("SectRgn")->Arg(0)->Arg(1);
BENCHMARK(BM_Bitmap<0>)->Name("SectRgn/bitmap_baseline")->Arg(0)->Arg(1);
BENCHMARK(BM_Region<UnionRgn>)->Name("UnionRgn")->Arg(0)->Arg(1);
BENCHMARK(BM_Bitmap<1>)->Name("UnionRgn/bitmap_baseline")->Arg(0)->Arg(1);
BENCHMARK(BM_Region<DiffRgn>)->Name("DiffRgn")->Arg(0)->Arg(1);
BENCHMARK(BM_Bitmap<2>)->Name("DiffRgn/bitmap_baseline")->Arg(0)->Arg(1);
BENCHMARK(BM_Region<XorRgn>)->Name("XorRgn")->Arg(0)->Arg(1);
BENCHMARK(BM_Bitmap<3>)->Name("XorRgn/bitmap_baseline")->Arg(0)->Arg(1);
BENCHMARK(BM_RegionPtInRgn)->Name("PtInRgn")->Arg(0)->Arg(1);
BENCHMARK(BM_BitmapPtIn)->Name("PtInRgn/bitmap_baseline")->Arg(0)->Arg(1);
BENCHMARK(BM_RegionClipSweep)->Name("RgnClipRect_sweep")->Arg(0)->Arg(1);
BENCHMARK(BM_BitmapClipSweep)->Name("RgnClipRect_sweep/bitmap_baseline")->Arg(0)->Arg(1);

BENCHMARK_MAIN();
