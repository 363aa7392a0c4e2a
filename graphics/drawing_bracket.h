// The drawing bracket: nested drawing operations accumulate the changed rectangle of the screen
// buffer and the outermost EndDrawing copies it to the window.
#pragma once

#include "graphics/quickdraw_types.h"

extern Rect dirtyRect;  // screen-buffer coordinates; (0, 0, 0, 0) when nothing changed
extern SInt16 drawDepth;
extern UInt8 blitEnabled;
// Outermost drawing operations ended so far (wrapping): the event code tells a loop that draws
// between its polls from one that only polls.
extern UInt32 completedDrawings;

void BeginDrawing();
void EndDrawing();
// Inclusive pixel coordinates of the screen buffer; ignored unless the current port is on it.
void AddDirtyRect(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
// r in window client coordinates.
void FlushToWindow(const Rect* r);
void SetBlitEnabled(UInt8 on);

// RAII form for the layer's own code.
struct DrawingScope {
  DrawingScope() { BeginDrawing(); }
  ~DrawingScope() { EndDrawing(); }
  DrawingScope(const DrawingScope&) = delete;
  DrawingScope& operator=(const DrawingScope&) = delete;
};
