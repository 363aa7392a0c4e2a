// The run-time heap's free space, as far as the platform's allocator reports it.
#pragma once

#include "memory_resources/toolbox_types.h"

// total: the sum of free bytes; largest: the largest free block. Both clamp at the 32-bit maximum and
// are 0 where the allocator cannot tell.
void HeapFreeSpace(SInt32* total, SInt32* largest);
