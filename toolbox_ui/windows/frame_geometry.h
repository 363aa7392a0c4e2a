// The places of a document frame's parts, from the global content rectangle c and the border B.
#pragma once

#include "graphics/quickdraw_types.h"

constexpr SInt16 kTitleBarHeight = 19;

inline Rect FrameStructureRect(const Rect& c, SInt16 b) {
  return Rect{SInt16(c.top - kTitleBarHeight - b), SInt16(c.left - b), SInt16(c.bottom + b), SInt16(c.right + b)};
}
inline Rect FrameTitleBar(const Rect& c) { return Rect{SInt16(c.top - kTitleBarHeight), c.left, c.top, c.right}; }
inline Rect FrameControlBox(const Rect& c) {
  return Rect{SInt16(c.top - 17), SInt16(c.left + 2), SInt16(c.top - 3), SInt16(c.left + 18)};
}
inline Rect FrameCloseBox(const Rect& c) {
  return Rect{SInt16(c.top - 17), SInt16(c.right - 18), SInt16(c.top - 3), SInt16(c.right - 2)};
}
inline Rect FrameMaximizeBox(const Rect& c) {
  return Rect{SInt16(c.top - 17), SInt16(c.right - 36), SInt16(c.top - 3), SInt16(c.right - 20)};
}
inline Rect FrameMinimizeBox(const Rect& c) {
  return Rect{SInt16(c.top - 17), SInt16(c.right - 52), SInt16(c.top - 3), SInt16(c.right - 36)};
}
inline Rect FrameGrowBox(const Rect& c) { return Rect{SInt16(c.bottom - 15), SInt16(c.right - 15), c.bottom, c.right}; }

// Caption pictures of the system resource file.
constexpr SInt16 kPictMinimize = -8999, kPictMinimizePressed = -8998;
constexpr SInt16 kPictClose = -9001, kPictClosePressed = -9000;
constexpr SInt16 kPictMaximize = -9003, kPictMaximizePressed = -9002;
constexpr SInt16 kPictRestore = -8997, kPictRestorePressed = -8996;
constexpr SInt16 kPictGrowBox = -9004;

// Minimized windows: the icon slot and the label.
constexpr SInt16 kIconSlotWidth = 128, kIconSlotHeight = 64;
constexpr SInt16 kIconSize = 32;
constexpr SInt16 kIconLabelWrap = 128;
constexpr SInt16 kIconLabelFont = 3, kIconLabelSize = 9;
