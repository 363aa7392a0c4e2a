// The periodic-task service's timer on a thread of its own.
#pragma once

#include "platform/host.h"

bool SdlStartPeriodicTimer(void (*callback)(), HostTimerInfo* info);
bool SdlStopPeriodicTimer();
