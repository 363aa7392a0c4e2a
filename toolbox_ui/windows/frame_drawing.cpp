/*
 * Draws the pieces of a window frame into whatever port and clip the caller has set up. Caption
 * buttons and the grow box first try a picture resource; when it cannot be loaded, they are built
 * from a shaded face, triangles and short lines. The colour helpers put the foreground back to
 * black when they finish, so pieces can be drawn one after another without resetting it.
 * Rectangles come from the caller, which keeps placement apart from drawing.
 */
#include "toolbox_ui/windows/frame_drawing.h"

#include <cstring>
#include <string>

#include "graphics/color_icon.h"
#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/picture.h"
#include "graphics/port_colors.h"
#include "graphics/rect_math.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "memory_resources/resource_manager.h"
#include "toolbox_ui/windows/frame_geometry.h"

const RGBColor kFrameFace{0xC000, 0xC000, 0xC000};
const RGBColor kActiveTitleBar{0x0000, 0x0000, 0x8000};
const RGBColor kInactiveTitleBar{0x8000, 0x8000, 0x8000};
const RGBColor kActiveTitleText{0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kInactiveTitleText{0xC000, 0xC000, 0xC000};

namespace {
const RGBColor kBlack{0, 0, 0};
const RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kShadow{0x8000, 0x8000, 0x8000};

// False tells the caller to draw the shape by hand. The picture is released after each use, and
// DrawPicture scales it to r.
bool DrawPictureResource(SInt16 id, const Rect& r) {
  PicHandle pic = GetPicture(id);
  if (pic == nullptr) return false;
  DrawPicture(pic, &r);
  ReleaseResource(reinterpret_cast<Handle>(pic));
  return true;
}

void Line(SInt16 h1, SInt16 v1, SInt16 h2, SInt16 v2) {
  MoveTo(h1, v1);
  LineTo(h2, v2);
}

// The raised (or pressed) face of a Windows 3.1 button.
void ButtonFace(const Rect& r, bool pressed) {
  // Two edges are light and two dark, and swapping the colours makes the face look sunken. The
  // right and bottom edges are drawn last and own their corner pixels, which is why the first two
  // lines stop at right - 2 and bottom - 2.
  FillRectRGB(r, kFrameFace);
  RGBForeColor(pressed ? &kShadow : &kWhite);
  Line(r.left, r.top, SInt16(r.right - 2), r.top);
  Line(r.left, r.top, r.left, SInt16(r.bottom - 2));
  RGBForeColor(pressed ? &kWhite : &kShadow);
  Line(SInt16(r.right - 1), r.top, SInt16(r.right - 1), SInt16(r.bottom - 1));
  Line(r.left, SInt16(r.bottom - 1), SInt16(r.right - 1), SInt16(r.bottom - 1));
  RGBForeColor(&kBlack);
}

// A filled triangle pointing up (or down) of the given half width centred at (h, v).
void Triangle(SInt16 h, SInt16 v, SInt16 half, bool up) {
  // Each row is two pixels wider than the one before. With half 4, v 50 and up true, rows 48 to 52
  // are 1, 3, 5, 7 and 9 pixels wide; pointing down, the same widths run from row 52 up to 48.
  for (SInt16 i = 0; i <= half; ++i) {
    const SInt16 row = SInt16(up ? v - half / 2 + i : v + half / 2 - i);
    Line(SInt16(h - i), row, SInt16(h + i), row);
  }
}
}  // namespace

void FillRectRGB(const Rect& r, const RGBColor& c) {
  RGBForeColor(&c);
  PaintRect(&r);
  RGBForeColor(&kBlack);
}

void FrameRectBlack(const Rect& r) {
  RGBForeColor(&kBlack);
  FrameRect(&r);
}

void DrawCaptionButton(CaptionButton button, const Rect& r, bool pressed, WindowPeek w) {
  PenNormal();
  const SInt16 shift = pressed ? 1 : 0;
  // The glyph's centre, moved one pixel right and down when pressed. A box from 100 to 116 gives
  // 107, or 108 when pressed.
  const SInt16 ch = SInt16((r.left + r.right) / 2 - 1 + shift), cv = SInt16((r.top + r.bottom) / 2 - 1 + shift);
  switch (button) {
    case CaptionButton::ControlMenu: {
      // The window's small icon stands in for the box only in the normal look. A pressed box, a
      // null window or a missing icon falls through to the drawn bar.
      if (w != nullptr && !pressed) {
        if (CIconHandle icon = GetCIcon(w->smallIconID)) {
          PlotCIcon(&r, icon);
          DisposCIcon(icon);
          return;
        }
      }
      // The control-menu box: a bar with a shadow on a gray face.
      FillRectRGB(r, pressed ? kShadow : kFrameFace);
      // Three rows high and inset 3 at each side, so 10 wide in a 16-pixel box. The shadow goes
      // down first, one pixel off, and stays visible only along the right and bottom.
      Rect bar{SInt16(cv - 1), SInt16(r.left + 3), SInt16(cv + 2), SInt16(r.right - 3)};
      Rect barShadow = bar;
      OffsetRect(&barShadow, 1, 1);
      FillRectRGB(barShadow, kBlack);
      FillRectRGB(bar, kWhite);
      FrameRectBlack(bar);
      return;
    }
    case CaptionButton::Minimize:
      if (DrawPictureResource(pressed ? kPictMinimizePressed : kPictMinimize, r)) return;
      ButtonFace(r, pressed);
      Triangle(ch, SInt16(cv + 1), 4, false);
      return;
    case CaptionButton::Maximize:
      if (DrawPictureResource(pressed ? kPictMaximizePressed : kPictMaximize, r)) return;
      ButtonFace(r, pressed);
      Triangle(ch, cv, 4, true);
      return;
    case CaptionButton::Restore:
      if (DrawPictureResource(pressed ? kPictRestorePressed : kPictRestore, r)) return;
      ButtonFace(r, pressed);
      // The upper triangle takes rows cv - 4 to cv - 1 and the lower one cv + 1 to cv + 4, leaving
      // row cv as the gap between them.
      Triangle(ch, SInt16(cv - 3), 3, true);
      Triangle(ch, SInt16(cv + 3), 3, false);
      return;
    case CaptionButton::Close:
      if (DrawPictureResource(pressed ? kPictClosePressed : kPictClose, r)) return;
      ButtonFace(r, pressed);
      // Seven rows form the cross. Each stroke covers two pixels across, since LineTo includes
      // both of its end points.
      for (SInt16 d = -3; d <= 3; ++d) {
        Line(SInt16(ch + d), SInt16(cv + d), SInt16(ch + d + 1), SInt16(cv + d));
        Line(SInt16(ch + d), SInt16(cv - d), SInt16(ch + d + 1), SInt16(cv - d));
      }
      return;
  }
}

void DrawTitleText(const char* title, SInt16 left, SInt16 right, SInt16 top, const RGBColor& color) {
  if (title == nullptr || *title == 0 || right <= left) return;
  // The font must be set before any measuring, because StringWidth uses the port's current text
  // settings.
  TextFont(0);
  TextSize(12);
  TextFace(0);
  TextMode(srcOr);
  std::string text = title;
  const SInt16 room = SInt16(right - left);
  // Characters come off the end until the rest fits together with the dots. If even the dots alone
  // are too wide, nothing is drawn.
  if (StringWidth(text.c_str()) > room) {
    while (!text.empty() && StringWidth((text + "...").c_str()) > room) text.pop_back();
    text += "...";
    if (StringWidth(text.c_str()) > room) return;
  }
  const SInt16 width = StringWidth(text.c_str());
  RGBForeColor(&color);
  // Centres the text in the band: with 200 pixels of room and a width of 80, it starts 60 past
  // left.
  MoveTo(SInt16(left + (room - width) / 2), SInt16(top + 13));
  DrawString(text.c_str());
  RGBForeColor(&kBlack);
}

void DrawGrowBoxPicture(const Rect& r) {
  if (DrawPictureResource(kPictGrowBox, r)) return;
  PenNormal();
  ButtonFace(r, false);
  // Two nested corners, as the grow box of a Windows 3.1 frame.
  Rect inner{SInt16(r.top + 4), SInt16(r.left + 4), SInt16(r.bottom - 3), SInt16(r.right - 3)};
  FrameRectBlack(inner);
  // Filled with the face colour before it is framed, so it hides the larger box's upper-left
  // corner and seems to lie on top of it.
  Rect small{SInt16(r.top + 2), SInt16(r.left + 2), SInt16(r.top + 8), SInt16(r.left + 8)};
  FillRectRGB(small, kFrameFace);
  FrameRectBlack(small);
}
