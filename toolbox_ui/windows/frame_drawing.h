// Drawing pieces shared by the definition routines (Window Manager port, global coordinates).
#pragma once

#include "graphics/quickdraw_types.h"
#include "toolbox_ui/windows/window_record.h"

extern const RGBColor kFrameFace;          // light gray
extern const RGBColor kActiveTitleBar;     // dark blue
extern const RGBColor kInactiveTitleBar;   // mid gray
extern const RGBColor kActiveTitleText;    // white
extern const RGBColor kInactiveTitleText;  // light gray

void FillRectRGB(const Rect& r, const RGBColor& c);
void FrameRectBlack(const Rect& r);

enum class CaptionButton { ControlMenu, Minimize, Maximize, Restore, Close };
// A caption button drawn from its picture, or drawn by hand when the picture is missing.
void DrawCaptionButton(CaptionButton button, const Rect& r, bool pressed, WindowPeek w);
// The title centred in the band between left and right (baseline 13 below top), cut and ended
// with "..." when it does not fit.
void DrawTitleText(const char* title, SInt16 left, SInt16 right, SInt16 top, const RGBColor& color);
// The grow box picture, or a drawn box.
void DrawGrowBoxPicture(const Rect& r);
