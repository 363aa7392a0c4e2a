// Drawing speed against plain baselines in the same run:
//   PaintRect of a 640 x 400 buffer         vs memset of the same bytes
//   PaintRect through a complex clip region vs the same visible pieces written with memset
//   10,000 small strokes of framed ovals    vs the same pixel runs written with memset
//   a filled oval 60,000 pixels across      vs its visible runs written with memset
//   whose top reaches into the screen          (the rows off the screen should cost little)
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "graphics/fill.h"
#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/pixel_driver.h"
#include "graphics/region.h"
#include "graphics/shapes.h"

namespace {

constexpr SInt16 kWidth = 640;
constexpr SInt16 kHeight = 400;

GrafPort& Canvas() {
  static GrafPort port{};
  static bool ready = false;
  if (!ready) {
    Rect screen{0, 0, kHeight, kWidth};
    InitGrafScreen(&screen);
    NewOffscreenPort(&port, kWidth, kHeight);
    ready = true;
  }
  SetPort(&port);
  return port;
}

void BM_PaintRectScreen(benchmark::State& state) {
  GrafPort& port = Canvas();
  ClipRect(&port.portRect);
  Rect r = port.portRect;
  for (auto _ : state) {
    PaintRect(&r);
    benchmark::DoNotOptimize(drawBits[0]);
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_PaintRectScreen);

void BM_MemsetScreen(benchmark::State& state) {
  GrafPort& port = Canvas();
  UInt8* bits = GetOffscreenBits(&port.portBits);
  const SInt16 stride = GetOffscreenStride(&port.portBits);
  for (auto _ : state) {
    std::memset(bits, 11, std::size_t(stride) * kHeight);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_MemsetScreen);

// A clip of 20 x 20 holes punched in the screen rectangle, 16 pixels apart: 13 bands, up to 31
// intervals each.
RgnHandle Holes() {
  RgnHandle rgn = NewRgn(), hole = NewRgn();
  SetRectRgn(rgn, 0, 0, kWidth, kHeight);
  for (SInt16 v = 10; v + 20 < kHeight; v += 36)
    for (SInt16 h = 10; h + 20 < kWidth; h += 36) {
      SetRectRgn(hole, h, v, SInt16(h + 20), SInt16(v + 20));
      DiffRgn(rgn, hole, rgn);
    }
  DisposeRgn(hole);
  return rgn;
}

void BM_PaintRectComplexClip(benchmark::State& state) {
  GrafPort& port = Canvas();
  RgnHandle clip = Holes();
  CopyRgn(clip, port.clipRgn);
  UpdateEffectiveClip();
  Rect r = port.portRect;
  for (auto _ : state) {
    PaintRect(&r);
    benchmark::DoNotOptimize(drawBits[0]);
  }
  ClipRect(&port.portRect);
  DisposeRgn(clip);
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_PaintRectComplexClip);

struct Piece {
  SInt16 left, top, right, bottom;
};
std::vector<Piece> clipPieces;
void RecordPiece(SInt16 l, SInt16 t, SInt16 r, SInt16 b, SInt16, SInt16) { clipPieces.push_back(Piece{l, t, r, b}); }

void BM_PlainPiecesOfTheComplexClip(benchmark::State& state) {
  GrafPort& port = Canvas();
  RgnHandle clip = Holes();
  CopyRgn(clip, port.clipRgn);
  UpdateEffectiveClip();
  clipPieces.clear();
  pixelDriver.fillPenRect = RecordPiece;
  Rect r = port.portRect;
  PaintRect(&r);
  pixelDriver = DefaultPixelDriver();
  ClipRect(&port.portRect);
  DisposeRgn(clip);
  UInt8* bits = GetOffscreenBits(&port.portBits);
  const SInt16 stride = GetOffscreenStride(&port.portBits);
  for (auto _ : state) {
    for (const Piece& p : clipPieces)
      for (int y = p.top; y <= p.bottom; ++y)
        std::memset(bits + y * stride + p.left, 11, std::size_t(p.right - p.left + 1));
    benchmark::ClobberMemory();
  }
  state.counters["pieces"] = double(clipPieces.size());
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_PlainPiecesOfTheComplexClip);

// Strokes of a 24 x 24 framed oval, moved about the screen so the clip cache is exercised.
struct Run {
  SInt16 left, top, right, bottom;
};
std::vector<Run> recorded;
void RecordRun(SInt16 l, SInt16 t, SInt16 r, SInt16 b, SInt16, SInt16) { recorded.push_back(Run{l, t, r, b}); }

// The baselines: the same runs filled straight into the screen's buffer.
void FillPlainRuns(benchmark::State& state, const std::vector<Run>& runs) {
  GrafPort& port = Canvas();
  UInt8* bits = GetOffscreenBits(&port.portBits);
  const SInt16 stride = GetOffscreenStride(&port.portBits);
  for (auto _ : state) {
    for (const Run& r : runs)
      for (int y = r.top; y <= r.bottom; ++y)
        std::memset(bits + y * stride + r.left, 11, std::size_t(r.right - r.left + 1));
    benchmark::ClobberMemory();
  }
}

constexpr int kStrokes = 10000;

std::vector<Rect> OvalsFor10000Strokes(int* strokesOut) {
  Canvas();
  std::vector<Rect> ovals;
  recorded.clear();
  pixelDriver.fillPenRect = RecordRun;
  while (int(recorded.size()) < kStrokes) {
    SInt16 i = SInt16(ovals.size());
    SInt16 h = SInt16((i * 37) % (kWidth - 24)), v = SInt16((i * 23) % (kHeight - 24));
    Rect r{v, h, SInt16(v + 24), SInt16(h + 24)};
    FrameOval(&r);
    ovals.push_back(r);
  }
  pixelDriver = DefaultPixelDriver();
  *strokesOut = int(recorded.size());
  return ovals;
}

void BM_FrameOvalStrokes(benchmark::State& state) {
  int strokes = 0;
  std::vector<Rect> ovals = OvalsFor10000Strokes(&strokes);
  GrafPort& port = Canvas();
  ClipRect(&port.portRect);
  for (auto _ : state) {
    for (const Rect& r : ovals) FrameOval(&r);
    benchmark::DoNotOptimize(drawBits[0]);
  }
  state.counters["strokes"] = strokes;
  state.SetItemsProcessed(state.iterations() * strokes);
}
BENCHMARK(BM_FrameOvalStrokes);

void BM_PlainRunsOfTheSameStrokes(benchmark::State& state) {
  int strokes = 0;
  OvalsFor10000Strokes(&strokes);
  std::vector<Run> runs = recorded;
  FillPlainRuns(state, runs);
  state.counters["strokes"] = strokes;
  state.SetItemsProcessed(state.iterations() * strokes);
}
BENCHMARK(BM_PlainRunsOfTheSameStrokes);

// The top of an oval 60,000 pixels wide and high, its centre far below the screen: the screen
// shows 390 of its rows, the rest lies outside the clip.
constexpr Rect kHugeOval{10, SInt16(kWidth / 2 - 30000), 30010, SInt16(kWidth / 2 + 30000)};

// The runs one drawing hands to the fill slot, on the whole screen.
template <class Draw>
std::vector<Run> RunsOf(Draw draw) {
  GrafPort& port = Canvas();
  ClipRect(&port.portRect);
  recorded.clear();
  pixelDriver.fillPenRect = RecordRun;
  draw();
  pixelDriver = DefaultPixelDriver();
  return recorded;
}

std::vector<Run> HugeOvalRuns() {
  return RunsOf([] { PaintOval(&kHugeOval); });
}

void BM_PaintHugeOval(benchmark::State& state) {
  const std::size_t runs = HugeOvalRuns().size();
  for (auto _ : state) {
    PaintOval(&kHugeOval);
    benchmark::DoNotOptimize(drawBits[0]);
  }
  state.counters["runs"] = double(runs);
}
BENCHMARK(BM_PaintHugeOval);

void BM_PlainRunsOfTheHugeOval(benchmark::State& state) {
  std::vector<Run> runs = HugeOvalRuns();
  FillPlainRuns(state, runs);
  state.counters["runs"] = double(runs.size());
}
BENCHMARK(BM_PlainRunsOfTheHugeOval);

// A filled round rectangle whose top-left corner, 15,000 pixels round, crosses the screen
// diagonally: its outline is captured as a region, of which only the screen's rows are kept. Each
// pass moves it a pixel along a cycle longer than the captures CloseRgn remembers, so every
// pass captures it afresh.
Rect HugeCorner(int shift) {
  const SInt16 left = SInt16(kWidth / 2 - 4400 + shift), top = SInt16(kHeight / 2 - 4400);
  return Rect{top, left, SInt16(top + 36000), SInt16(left + 36000)};
}
constexpr int kCornerShifts = 9;

std::vector<Run> HugeCornerRuns() {
  return RunsOf([] {
    const Rect r = HugeCorner(0);
    PaintRoundRect(&r, 30000, 30000);
  });
}

void BM_PaintHugeRoundRectCorner(benchmark::State& state) {
  const std::size_t runs = HugeCornerRuns().size();
  int shift = 0;
  for (auto _ : state) {
    const Rect r = HugeCorner(shift);
    shift = (shift + 1) % kCornerShifts;
    PaintRoundRect(&r, 30000, 30000);
    benchmark::DoNotOptimize(drawBits[0]);
  }
  state.counters["runs"] = double(runs);
}
BENCHMARK(BM_PaintHugeRoundRectCorner);

void BM_PlainRunsOfTheHugeRoundRectCorner(benchmark::State& state) {
  std::vector<Run> runs = HugeCornerRuns();
  FillPlainRuns(state, runs);
  state.counters["runs"] = double(runs.size());
}
BENCHMARK(BM_PlainRunsOfTheHugeRoundRectCorner);

}  // namespace

BENCHMARK_MAIN();
