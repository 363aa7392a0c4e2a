// The user's folders of the game on Windows, from the shell's own idea of them.
#pragma once

#include <cstddef>

#include "platform/host.h"

// The shell's Documents or local application data folder with "Tolka" below it, created when
// missing (the host's userFolder); 0 when the shell has none or it cannot be made.
std::size_t Win32UserFolder(HostUserFolder kind, char* out, std::size_t size);
