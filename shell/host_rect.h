// The seam's plain rectangle and the Toolbox Rect, field for field (both in the Toolbox's order).
#pragma once

#include "graphics/geometry.h"
#include "platform/host.h"

inline HostRect ToHostRect(const Rect& r) { return HostRect{r.top, r.left, r.bottom, r.right}; }
inline Rect FromHostRect(const HostRect& r) { return Rect{r.top, r.left, r.bottom, r.right}; }
