// Windows cursors for the layer: the standard ones and those made from a cursor record's planes.
#pragma once

#include <cstdint>

#include "platform/host.h"

void Win32CursorSize(std::int16_t* width, std::int16_t* height);
HostCursor Win32StandardCursor(HostStandardCursor which);
HostCursor Win32CreateCursor(const HostCursorImage* image);
void Win32DestroyCursor(HostCursor cursor);
void Win32SetCursor(HostCursor cursor);
