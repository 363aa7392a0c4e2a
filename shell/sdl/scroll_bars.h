// The SDL window's scroll bars: when the window is smaller than the virtual screen the host draws
// a bar at its right and bottom edges, as Windows does for the main window, and the scroll
// offsets it keeps are added to every mouse position and copy to the window. Everything here is
// in virtual-screen pixels; the window scales it by the display scale.
#pragma once

constexpr int kScrollBarThickness = 16;  // as SM_CXVSCROLL / SM_CYHSCROLL
constexpr int kScrollArrowLength = 16;
constexpr int kScrollThumbLength = 16;
constexpr int kScrollLineStep = 8;
constexpr int kScrollPageStep = 32;

struct ScrollLayout {
  int visibleWidth = 0;  // the part of the window that shows the virtual screen
  int visibleHeight = 0;
  int horizontalRange = 0;  // needed size less visible size; 0 when the axis needs no bar
  int verticalRange = 0;
  int screenWidth = 0;  // the virtual screen: the visible size, at least the needed size
  int screenHeight = 0;
};

// Which bars a client area of clientWidth x clientHeight needs to show a virtual screen of at
// least neededWidth x neededHeight, in the order the Windows resize routine decides them: a bar
// takes room from the other axis, which may then need its own bar.
ScrollLayout LayOutScrollBars(int clientWidth, int clientHeight, int neededWidth, int neededHeight);

// A step d from offset position, clipped so that the offset stays within 0 .. range - 1 (the
// largest offset is one short of the range, as with the Windows host); 0 when it cannot move.
int ClipScrollStep(int position, int step, int range);

enum class ScrollPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };

// A bar of the given length (along its axis) for an offset in 0 .. range - 1: the arrows at both
// ends, the thumb between them. ScrollThumbStart is where the thumb begins (from the bar's start),
// -1 when the bar is too short to hold one.
int ScrollThumbStart(int length, int position, int range);
ScrollPart HitScrollBar(int along, int length, int position, int range);
// The offset that puts the thumb's start at thumbStart (limited to the track).
int ScrollPositionForThumb(int thumbStart, int length, int range);
