// The Windows headers as the host includes them. Layer headers whose names windows.h also uses come
// first: the pixel-buffer header declares PC_RESERVED and PC_NOCOLLAPSE (macros in windows.h), and
// QuickDraw's Polygon record shares its name with a GDI function. Toolbox routines that windows.h
// turns into macros for its own functions are given their names back.
#pragma once

#include "graphics/pixel_buffer_service.h"
#include "graphics/quickdraw_types.h"

#include <windows.h>

#undef DrawText  // DrawTextA, user32
#undef SetPort   // SetPortA, winspool
