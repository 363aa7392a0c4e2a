#include "memory_resources/heap_free_space.h"

#include <cstddef>
#include <cstdint>

#if defined(__GLIBC__)
#include <malloc.h>
#elif defined(_WIN32)
#include <malloc.h>  // the C run time's heap walk, not a Windows header
#endif

namespace {
SInt32 Clamp32(std::uint64_t v) { return v > 0x7FFFFFFFu ? SInt32(0x7FFFFFFF) : SInt32(v); }
}  // namespace

void HeapFreeSpace(SInt32* total, SInt32* largest) {
  std::uint64_t sum = 0, biggest = 0;
#if defined(__GLIBC__)
  // glibc reports the free total but not the largest free chunk; the top chunk (keepcost) is the one
  // contiguous stretch it names, and usually the largest.
  const struct mallinfo2 info = mallinfo2();
  sum = info.fordblks;
  biggest = info.keepcost;
  if (biggest > sum) biggest = sum;
#elif defined(_WIN32)
  _HEAPINFO entry{};
  entry._pentry = nullptr;
  int status;
  while ((status = _heapwalk(&entry)) == _HEAPOK) {
    if (entry._useflag == _FREEENTRY) {
      sum += entry._size;
      if (entry._size > biggest) biggest = entry._size;
    }
  }
#endif
  if (total != nullptr) *total = Clamp32(sum);
  if (largest != nullptr) *largest = Clamp32(biggest);
}
