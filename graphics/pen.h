// The pen of the current port and the line verbs that move it.
#pragma once

#include "graphics/quickdraw_types.h"

void GetPen(Point* pt);
void MoveTo(SInt16 h, SInt16 v);
void Move(SInt16 dh, SInt16 dv);
void LineTo(SInt16 h, SInt16 v);
void Line(SInt16 dh, SInt16 dv);
void PenSize(SInt16 width, SInt16 height);
void PenMode(SInt16 mode);
void PenPat(const Pattern* pat);
void BackPat(const Pattern* pat);
void PenNormal();
void HidePen();
void ShowPen();
void GetPenState(PenState* ps);
void SetPenState(const PenState* ps);
// SetPenState with picture recording suspended for its duration (bit transfer, scaled images).
void SetPenStateUnrecorded(const PenState* ps);
