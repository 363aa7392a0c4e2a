/*
 * Lends the current port a verb's pen and takes it back, and turns a verb into picture opcodes.
 * VerbPen saves the pen and foreground before changing them, and pauses recording only inside its
 * constructor and destructor, not while the shape is drawn. Pauses nest: an inner one saves and
 * restores null, so the outer one holds.
 */
#include "graphics/shape_pen.h"

#include "graphics/fill.h"
#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"

RecordingPause::RecordingPause() : port_(thePort), saved_(thePort ? thePort->picSave : nullptr) {
  if (port_) port_->picSave = nullptr;
}

RecordingPause::~RecordingPause() {
  if (port_) port_->picSave = saved_;
}

VerbPen::VerbPen(ShapeVerb verb, const Pattern* fillPattern) : port_(thePort), saved_{} {
  if (!port_) return;
  GetPenState(&saved_);
  fgColor_ = port_->fgColor;
  fgIndex_ = port_->fgIndex;
  RecordingPause pause;
  PenState ps = saved_;
  ps.pnSize = Point{1, 1};
  switch (verb) {
    case kVerbErase:
      ps.pnPat = port_->bkPat;
      ps.pnMode = patCopy;
      break;
    case kVerbFill:
      // The pattern stays in the port afterwards; without one, the port's current fillPat is used.
      if (fillPattern) port_->fillPat = *fillPattern;
      ps.pnPat = port_->fillPat;
      ps.pnMode = patCopy;
      break;
    case kVerbInvert:
      ps.pnPat = black;
      ps.pnMode = hilite;
      ForeColor(blackColor);
      break;
    default:
      break;
  }
  SetPenState(&ps);
}

VerbPen::~VerbPen() {
  // If another port is current by now, nothing is put back.
  if (!port_ || port_ != thePort) return;
  RecordingPause pause;
  SetPenState(&saved_);
  // The highlight mode ignores the colours; the caller's foreground comes back unchanged.
  port_->fgColor = fgColor_;
  port_->fgIndex = fgIndex_;
}

void RecordShape(UInt16 shapeBase, ShapeVerb verb, const void* data, Size length, const Pattern* fillPattern) {
  if (!IsRecording()) return;
  if (verb == kVerbFill && fillPattern) RecordOpcode(kOpFillPat, fillPattern, 8);
  // The verb's value is the opcode's offset from the base, so the enumerators' values matter.
  RecordOpcode(UInt16(shapeBase + UInt16(verb)), data, length);
}

void FillLocalRect(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom) {
  if (!thePort) return;
  const Rect& b = thePort->portBits.bounds;
  FillClipped(left - b.left, top - b.top, right - b.left, bottom - b.top);
}
