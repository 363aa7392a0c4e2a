// The Windows headers as the host includes them. Layer headers whose names windows.h also uses come
// first: the pixel-buffer header declares PC_RESERVED and PC_NOCOLLAPSE (macros in windows.h), and
// QuickDraw's Polygon record shares its name with a GDI function.
#pragma once

#include "graphics/pixel_buffer_service.h"
#include "graphics/quickdraw_types.h"

#include <windows.h>
