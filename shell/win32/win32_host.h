// The Windows host: every entry of the seam over Win32, GDI, WinG and the multimedia library.
#pragma once

#include "platform/host.h"

const HostInterface& TheWin32Host();
// Installs the host and the WinG pixel-buffer service (after LoadWinG succeeded).
void InstallWin32Host();
