// The run-time heap calls under every Ptr and handle's data. Replaceable so that tests can make the
// heap run out on purpose; replacements must hand out blocks std::free can release.
#pragma once

#include <cstddef>

using HeapAllocate = void* (*)(std::size_t size);
using HeapReallocate = void* (*)(void* block, std::size_t size);

// Installs the pair; null restores std::malloc / std::realloc.
void SetHeapAllocators(HeapAllocate allocate, HeapReallocate reallocate);

void* HeapAllocateBlock(std::size_t size);
void* HeapReallocateBlock(void* block, std::size_t size);
