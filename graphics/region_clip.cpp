// The current port's clip region.
#include "graphics/grafport.h"
#include "graphics/picture_recorder.h"
#include "graphics/region.h"

void SetClip(RgnHandle rgn) {
  if (!thePort || !thePort->clipRgn || !rgn) return;
  RgnHandle clip = thePort->clipRgn;
  // An equal rectangle skips the copy and the effective clip's update, yet the opcode below is
  // still recorded, taken from the port's own region, not the caller's handle.
  const bool same = IsRectRgn(rgn) && IsRectRgn(clip) && (*rgn)->rgnBBox == (*clip)->rgnBBox;
  if (!same) {
    CopyRgn(rgn, clip);
    UpdateEffectiveClip();
  }
  RecordOpcode(kOpClip, *clip, UInt16((*clip)->rgnSize));
}

void GetClip(RgnHandle dst) {
  if (!thePort || !thePort->clipRgn || !dst) return;
  CopyRgn(thePort->clipRgn, dst);
}
