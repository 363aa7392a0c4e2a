// The Memory Manager's last result, as MemError reports it.
#pragma once

#include "memory_resources/toolbox_types.h"

extern OSErr MemErr;
