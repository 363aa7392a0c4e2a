// Rectangle arithmetic and the small value helpers of QuickDraw. Pure functions: nothing here
// draws or records.
#pragma once

#include "graphics/quickdraw_types.h"

// Coordinates at or beyond these stand for infinity and are left in place by the guarded offsets.
constexpr SInt16 kOffsetGuardLow = -32000;
constexpr SInt16 kOffsetGuardHigh = 32000;

void SetRect(Rect* r, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
void OffsetRect(Rect* r, SInt16 dh, SInt16 dv);
void InsetRect(Rect* r, SInt16 dh, SInt16 dv);
bool SectRect(const Rect* a, const Rect* b, Rect* dst);
void UnionRect(const Rect* a, const Rect* b, Rect* dst);
bool PtInRect(Point pt, const Rect* r);
void Pt2Rect(Point a, Point b, Rect* dst);
bool EmptyRect(const Rect* r);
bool EqualRect(const Rect* a, const Rect* b);
bool EqualPattern(const Pattern* a, const Pattern* b);
SInt16 LoWord(SInt32 x);
SInt16 HiWord(SInt32 x);

// The guarded move of one coordinate, shared by the rectangle, region, polygon and port offsets.
inline SInt16 GuardedOffsetLow(SInt16 c, SInt16 d) { return c > kOffsetGuardLow ? SInt16(c + d) : c; }
inline SInt16 GuardedOffsetHigh(SInt16 c, SInt16 d) { return c < kOffsetGuardHigh ? SInt16(c + d) : c; }
