/*
 * Sends allocation and reallocation through two replaceable function pointers that start as malloc
 * and realloc. Each falls back on its own, so a caller can replace one and leave the other
 * standard.
 */
#include "memory_resources/heap_allocation.h"

#include <cstdlib>

namespace {
void* PlainAllocate(std::size_t size) { return std::malloc(size); }
void* PlainReallocate(void* block, std::size_t size) { return std::realloc(block, size); }
HeapAllocate gAllocate = PlainAllocate;
HeapReallocate gReallocate = PlainReallocate;
}  // namespace

void SetHeapAllocators(HeapAllocate allocate, HeapReallocate reallocate) {
  gAllocate = allocate != nullptr ? allocate : PlainAllocate;
  gReallocate = reallocate != nullptr ? reallocate : PlainReallocate;
}

void* HeapAllocateBlock(std::size_t size) { return gAllocate(size); }
void* HeapReallocateBlock(void* block, std::size_t size) { return gReallocate(block, size); }
