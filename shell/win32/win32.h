// The Windows headers as the host includes them. The layer's pixel-buffer header comes first: it
// declares PC_RESERVED and PC_NOCOLLAPSE as constants, names that windows.h makes macros.
#pragma once

#include "graphics/pixel_buffer_service.h"

#include <windows.h>
