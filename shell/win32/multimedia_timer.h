// The periodic timer behind the layer's task service: a multimedia timer at the device's minimum
// period (at least 3 ms), or a thread timer of 55 ms when the multimedia timer cannot be had.
#pragma once

#include "platform/host.h"

bool Win32StartPeriodicTimer(void (*callback)(), HostTimerInfo* info);
bool Win32StopPeriodicTimer();
