// A heap for the tests that runs out when told to: the next few requests, every request of one
// exact size, or every request from a size up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "memory_resources/heap_allocation.h"

struct FailingHeap {
  static inline int failNext = 0;                 // this many requests fail, then they succeed
  static inline std::size_t failSize = SIZE_MAX;  // requests of exactly this size fail
  static inline std::size_t failFrom = SIZE_MAX;  // requests of at least this size fail
  static inline int refused = 0;

  static bool Refuse(std::size_t n) {
    if (failNext > 0) {
      --failNext;
      return true;
    }
    return n == failSize || n >= failFrom;
  }
  static void* Allocate(std::size_t n) {
    if (Refuse(n)) return ++refused, nullptr;
    return std::malloc(n);
  }
  static void* Reallocate(void* p, std::size_t n) {
    if (Refuse(n)) return ++refused, nullptr;
    return std::realloc(p, n);
  }
  static void Install() {
    failNext = 0;
    failSize = failFrom = SIZE_MAX;
    refused = 0;
    SetHeapAllocators(Allocate, Reallocate);
  }
  static void Remove() { SetHeapAllocators(nullptr, nullptr); }
};
