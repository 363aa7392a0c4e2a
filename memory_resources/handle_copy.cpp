// Copying bytes into handles: append a pointer's bytes, append another handle, replace the contents.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "memory_resources/memory_error.h"
#include "memory_resources/memory_manager.h"

namespace {

// Where `p` lies inside h's current data, its offset from the start; -1 otherwise.
std::intptr_t OffsetInside(const void* p, Handle h, Size size) {
  if (*h == nullptr || p == nullptr) return -1;
  const auto a = reinterpret_cast<std::uintptr_t>(p);
  const auto start = reinterpret_cast<std::uintptr_t>(*h);
  return a >= start && a < start + std::uintptr_t(size) ? std::intptr_t(a - start) : -1;
}

OSErr CopyIntoHandle(const void* p, Handle h, Size at, Size n, Size newSize) {
  const Size oldSize = GetHandleSize(h);
  if (MemErr != noErr) return MemErr;
  // A source inside the handle itself may move or be cut off by the resize: copy it aside first.
  std::vector<char> aside;
  const std::intptr_t inside = n > 0 ? OffsetInside(p, h, oldSize) : -1;
  if (inside >= 0) {
    // Bytes asked for beyond the handle's end do not exist: they come out as zeros.
    const std::size_t available = std::min(std::size_t(n), std::size_t(oldSize - inside));
    aside.assign(std::size_t(n), 0);
    std::memcpy(aside.data(), p, available);
    p = aside.data();
  }
  SetHandleSize(h, newSize);
  if (MemErr != noErr) return MemErr;
  if (n > 0) {
    if (p == nullptr) {
      MemErr = nilHandleErr;
      return MemErr;
    }
    std::memmove(*h + at, p, std::size_t(n));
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
