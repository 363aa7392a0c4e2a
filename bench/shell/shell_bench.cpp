// Run: build/<dir>/bench/shell/shell_bench. Each pair is compared in the same run:
//  - PostThenGet: PostEvent then GetNextEvent of one event (no host: the pump is empty), against
//    CopyEventRecord, a plain copy of two 16-byte records (the least a queue can do).
//  - IndexedToArgb of a 640 x 450 frame, against MemcpyFrame, memcpy of the 4-byte output.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "shell/events.h"
#ifdef TOLKA_BENCH_SDL
#include "shell/sdl/indexed_image.h"
#endif

namespace {

void PostThenGet(benchmark::State& state) {
  ResetEventState();
  EventRecord e;
  for (auto _ : state) {
    PostEvent(mouseDown, 1);
    benchmark::DoNotOptimize(GetNextEvent(everyEvent, &e));
  }
}
BENCHMARK(PostThenGet);

void CopyEventRecord(benchmark::State& state) {
  EventRecord a{mouseDown, 1, 0, {0, 0}, 0}, b{}, c{};
  for (auto _ : state) {
    std::memcpy(&b, &a, sizeof a);
    benchmark::ClobberMemory();
    std::memcpy(&c, &b, sizeof b);
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(CopyEventRecord);

constexpr int kWidth = 640, kHeight = 450;

#ifdef TOLKA_BENCH_SDL
void IndexedToArgbFrame(benchmark::State& state) {
  std::vector<std::uint8_t> image(std::size_t(kWidth) * kHeight);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = std::uint8_t(i * 7);
  std::uint32_t colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = 0xFF000000u | std::uint32_t(i * 0x010101);
  std::vector<std::uint32_t> out(image.size());
  for (auto _ : state) {
    IndexedToArgb(image.data(), kWidth, kWidth, kHeight, colours, out.data(), kWidth * 4);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(out.size() * 4));
}
BENCHMARK(IndexedToArgbFrame);
#endif

void MemcpyFrame(benchmark::State& state) {
  std::vector<std::uint32_t> in(std::size_t(kWidth) * kHeight, 1), out(in.size());
  for (auto _ : state) {
    std::memcpy(out.data(), in.data(), in.size() * 4);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(out.size() * 4));
}
BENCHMARK(MemcpyFrame);

}  // namespace

BENCHMARK_MAIN();
