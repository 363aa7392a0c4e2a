// Copying bytes into handles: append a pointer's bytes, append another handle, replace the contents.
#include <cstdint>
#include <cstring>

#include "memory_resources/memory_error.h"
#include "memory_resources/memory_manager.h"

namespace {

// Where `p` lies inside h's current data, its offset from the start; -1 otherwise. Resizing may move
// the data, so a source inside the handle is found again by its offset.
std::intptr_t OffsetInside(const void* p, Handle h, Size size) {
  if (*h == nullptr || p == nullptr) return -1;
  const auto a = reinterpret_cast<std::uintptr_t>(p);
  const auto start = reinterpret_cast<std::uintptr_t>(*h);
  return a >= start && a < start + std::uintptr_t(size) ? std::intptr_t(a - start) : -1;
}

OSErr CopyIntoHandle(const void* p, Handle h, Size at, Size n, Size newSize) {
  const Size oldSize = GetHandleSize(h);
  if (MemErr != noErr) return MemErr;
  const std::intptr_t inside = OffsetInside(p, h, oldSize);
  SetHandleSize(h, newSize);
  if (MemErr != noErr) return MemErr;
  if (n > 0) {
    const void* src = inside >= 0 ? static_cast<const void*>(*h + inside) : p;
    if (src == nullptr) {
      MemErr = nilHandleErr;
      return MemErr;
    }
    std::memmove(*h + at, src, std::size_t(n));
  }
  return noErr;
}

OSErr GrowBy(const void* p, Handle h, Size n) {
  const Size oldSize = GetHandleSize(h);
  if (MemErr != noErr) return MemErr;
  if (n < 0 || std::int64_t(oldSize) + n > INT32_MAX) {
    MemErr = memFullErr;
    return MemErr;
  }
  return CopyIntoHandle(p, h, oldSize, n, oldSize + n);
}

}  // namespace

OSErr PtrAndHand(const void* p, Handle h, Size size) { return GrowBy(p, h, size); }

OSErr HandAndHand(Handle a, Handle b) {
  const Size n = GetHandleSize(a);
  if (MemErr != noErr) return MemErr;
  return GrowBy(*a, b, n);
}

OSErr PtrToXHand(const void* p, Handle h, Size size) {
  if (size < 0) {
    MemErr = memFullErr;
    return MemErr;
  }
  return CopyIntoHandle(p, h, 0, size, size);
}
