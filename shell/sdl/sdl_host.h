// The SDL host: fills the seam (platform/host.h) with SDL and POSIX services and installs it.
#pragma once

#include "platform/host.h"

// Initialises SDL's video, installs the host and the pixel-buffer service. False when SDL
// cannot start (no display).
bool InstallSdlHost(const char* argv0);
const HostInterface& TheSdlHost();
