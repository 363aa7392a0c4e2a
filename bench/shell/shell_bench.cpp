// Run: build/<dir>/bench/shell/shell_bench. Each pair is compared in the same run:
//  - PostThenGet: PostEvent then GetNextEvent of one event (no host: the pump is empty), against
//    CopyEventRecord, a plain copy of two 16-byte records (the least a queue can do).
//  - IndexedToSurface of a 640 x 450 frame at scale 1 and 2, against MemcpyFrame, memcpy of the
//    scale-1 4-byte output.
//  - CachedProfileRead: one key read through the profile functions from a settings file of Arg
//    kilobytes (parsed once, then only its time and size looked at), against ParseEveryRead, the
//    whole file read and parsed for the same key, as every read did before.
//  - SleepingTickWait: Delay of 1 and 2 ticks as the program runs it (the host sleeps to the
//    tick), against SpinningTickWait, the same wait polling the clock. The real times should be
//    equal (the pacing of the hand's glide and the sounds); the processor time of the sleeping
//    wait should be near nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/host.h"
#include "platform/ticks.h"
#include "shell/events.h"
#include "shell/profile_file.h"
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
void IndexedToSurfaceFrame(benchmark::State& state) {
  int scale = int(state.range(0));
  std::vector<std::uint8_t> image(std::size_t(kWidth) * kHeight);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = std::uint8_t(i * 7);
  std::uint32_t colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = 0xFF000000u | std::uint32_t(i * 0x010101);
  std::vector<std::uint32_t> out(image.size() * std::size_t(scale * scale));
  for (auto _ : state) {
    IndexedToSurface(image.data(), kWidth, kWidth, kHeight, colours, out.data(), kWidth * 4 * scale, 4, scale);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(out.size() * 4));
}
BENCHMARK(IndexedToSurfaceFrame)->Arg(1)->Arg(2);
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

// A settings file of about kilobytes KiB: many sections of fonts, the key looked for at the end.
std::string SettingsFileOf(int kilobytes) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("tolka-bench-zuror-" + std::to_string(kilobytes) + ".ini")).string();
  std::string text;
  for (int i = 0; text.size() < std::size_t(kilobytes) * 1024; ++i)
    text += "[Fontes" + std::to_string(i) + "]\nArial=E100\nCourier=E200\n";
  text += "[Audio]\nVolume=0\n";
  std::ofstream(path, std::ios::binary) << text;
  // A file older than the time resolution is trusted between reads.
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(60));
  return path;
}

void CachedProfileRead(benchmark::State& state) {
  const std::string path = SettingsFileOf(int(state.range(0)));
  ForgetCachedProfiles();
  char out[16];
  for (auto _ : state) benchmark::DoNotOptimize(ProfileGetString(path, "Audio", "Volume", "1", out, sizeof out));
  std::filesystem::remove(path);
}
BENCHMARK(CachedProfileRead)->Arg(2)->Arg(1000);

void ParseEveryRead(benchmark::State& state) {
  const std::string path = SettingsFileOf(int(state.range(0)));
  for (auto _ : state) {
    std::string text;
    ReadProfileFile(path, &text);
    benchmark::DoNotOptimize(ProfileText(text).Get("Audio", "Volume"));
  }
  std::filesystem::remove(path);
}
BENCHMARK(ParseEveryRead)->Arg(2)->Arg(1000);
// A host with the steady clock, and a sleep entry or none.
const HostInterface* ClockHost(bool sleeps) {
  static HostInterface sleeping{}, polling{};
  auto clock = [] {
    using namespace std::chrono;
    return std::uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  };
  sleeping.tickMilliseconds = polling.tickMilliseconds = clock;
  sleeping.sleepMilliseconds = [](std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  return sleeps ? &sleeping : &polling;
}

void TickWait(benchmark::State& state, bool sleeps) {
  const HostInterface* previous = InstallHost(ClockHost(sleeps));
  auto ticks = std::int16_t(state.range(0));
  orva_attente(1);  // start on a tick's first millisecond, as a paced loop does after its first wait
  for (auto _ : state) orva_attente(ticks);
  InstallHost(previous);
}

void SleepingTickWait(benchmark::State& state) { TickWait(state, true); }
void SpinningTickWait(benchmark::State& state) { TickWait(state, false); }
BENCHMARK(SleepingTickWait)->Arg(1)->Arg(2)->UseRealTime()->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(SpinningTickWait)->Arg(1)->Arg(2)->UseRealTime()->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
