// The pen a shape verb draws with, set for the verb's duration and put back afterwards, with
// picture recording suspended while it changes (the verb records its own opcode).
#pragma once

#include "graphics/picture_recorder.h"
#include "graphics/quickdraw_types.h"

// Suspends picture recording on the current port for a scope.
class RecordingPause {
 public:
  RecordingPause();
  ~RecordingPause();
  RecordingPause(const RecordingPause&) = delete;
  RecordingPause& operator=(const RecordingPause&) = delete;

 private:
  GrafPtr port_;
  Handle saved_;
};

// paint: 1 x 1 with the caller's pattern and mode; erase: bkPat, patCopy; fill: the pattern given
// (kept in fillPat), patCopy; invert: black, the highlight mode, foreground black.
class VerbPen {
 public:
  VerbPen(ShapeVerb verb, const Pattern* fillPattern = nullptr);
  ~VerbPen();
  VerbPen(const VerbPen&) = delete;
  VerbPen& operator=(const VerbPen&) = delete;

 private:
  GrafPtr port_;
  PenState saved_;
  SInt32 fgColor_ = 0;
  SInt32 fgIndex_ = 0;
};

// Records shapeBase + verb with data, the fill pattern (0x0A) first for the fill verb.
void RecordShape(UInt16 shapeBase, ShapeVerb verb, const void* data, Size length, const Pattern* fillPattern);
// Fills the local rectangle left..right, top..bottom (inclusive) through the clipped fill.
void FillLocalRect(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom);

// Outlines shared by the framed shapes and the region-filled ones.
void RecordRoundRect(const Rect* r, SInt16 ovalWidth, SInt16 ovalHeight, ShapeVerb verb, const Pattern* pat);
void RecordArc(const Rect* r, SInt16 startAngle, SInt16 arcAngle, ShapeVerb verb, const Pattern* pat);
void RecordPoly(PolyHandle poly, ShapeVerb verb, const Pattern* pat);
// The arc as lines, starting with a MoveTo to its first point, or a LineTo when fromCurrentPen.
void ArcPolyline(const Rect* r, SInt16 startAngle, SInt16 arcAngle, bool fromCurrentPen);
// MoveTo the first point, LineTo the others.
void PolyOutline(PolyHandle poly);
