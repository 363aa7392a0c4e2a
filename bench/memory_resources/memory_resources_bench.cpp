// Handles against the heap they sit on, and the cost of checking that a handle is one of ours;
// resource lookup by id against a plain scan of the same ids.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "memory_resources/master_pointer_blocks.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/tests/resource_file_builder.h"

namespace {

// malloc + free of 64 bytes: the floor NewHandle + DisposHandle stands on.
void BM_MallocFree(benchmark::State& state) {
  for (auto _ : state) {
    void* p = std::malloc(64);
    benchmark::DoNotOptimize(p);
    std::free(p);
  }
}
BENCHMARK(BM_MallocFree);

// With `live` handles held, so the free entry is found in the right block.
void BM_NewDisposHandle(benchmark::State& state) {
  std::vector<Handle> live;
  for (int i = 0; i < state.range(0); ++i) live.push_back(NewHandle(8));
  for (auto _ : state) {
    Handle h = NewHandle(64);
    benchmark::DoNotOptimize(h);
    DisposHandle(h);
  }
  for (Handle h : live) DisposHandle(h);
}
BENCHMARK(BM_NewDisposHandle)->Arg(0)->Arg(511)->Arg(2000);

// Setting and clearing a flag byte: what HLock/HUnlock would cost without the handle check.
void BM_PlainFlagToggle(benchmark::State& state) {
  volatile unsigned char flags = 0x80;
  for (auto _ : state) {
    flags = static_cast<unsigned char>(flags | 1);
    flags = static_cast<unsigned char>(flags & ~1);
  }
}
BENCHMARK(BM_PlainFlagToggle);

// HLock + HUnlock of the last of `live` handles: the check walks the master-pointer blocks.
void BM_HLockHUnlock(benchmark::State& state) {
  std::vector<Handle> live;
  for (int i = 0; i < state.range(0); ++i) live.push_back(NewHandle(8));
  Handle h = live.back();
  for (auto _ : state) {
    HLock(h);
    HUnlock(h);
  }
  for (Handle x : live) DisposHandle(x);
}
BENCHMARK(BM_HLockHUnlock)->Arg(1)->Arg(600)->Arg(2000);

constexpr int kResources = 400;

// A plain scan for an id among kResources of them, the floor for a lookup that keeps no index.
void BM_PlainIdScan(benchmark::State& state) {
  std::vector<short> ids;
  for (int i = 0; i < kResources; ++i) ids.push_back(short(i));
  unsigned want = 0;
  for (auto _ : state) {
    const short target = short(want++ % kResources);
    std::size_t at = 0;
    while (ids[at] != target) ++at;
    benchmark::DoNotOptimize(at);
  }
}
BENCHMARK(BM_PlainIdScan);

// GetResource of already loaded resources, ids spread over the whole type.
void BM_GetResourceLoaded(benchmark::State& state) {
  std::vector<BuiltResource> list;
  for (int i = 0; i < kResources; ++i) list.push_back({FourCC("PICT"), SInt16(i), std::nullopt, 0, {1, 2, 3}});
  const char* path = "memory_resources_bench.rsr";
  WriteBytes(path, BuildResourceFile(list).Bytes());
  const short ref = OpenResFile(path);
  for (int i = 0; i < kResources; ++i) GetResource(FourCC("PICT"), short(i));
  unsigned want = 0;
  for (auto _ : state) benchmark::DoNotOptimize(GetResource(FourCC("PICT"), short(want++ % kResources)));
  CloseResFile(ref);
  std::remove(path);
}
BENCHMARK(BM_GetResourceLoaded);

}  // namespace

BENCHMARK_MAIN();
