// The definition routines of push buttons, check boxes and radio buttons, in the Windows 3.1
// look: bevelled gray push buttons; marks from the layer's pictures with the title beside them.
#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/picture.h"
#include "graphics/port_colors.h"
#include "graphics/rect_math.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "memory_resources/system_error.h"
#include "toolbox_ui/controls/button_look.h"
#include "toolbox_ui/controls/control_manager.h"

namespace {

// The point sits in the low 32 bits: 0x00100020 is v 16, h 32.
Point UnpackParam(std::intptr_t param) { return UnpackPoint(SInt32(param)); }

bool Active(ControlHandle c) { return (*c)->contrlHilite < kInactiveNoThumb; }

// Centres ascent plus descent in r, using the port's current font. With top 10, bottom 30, ascent
// 9 and descent 3 the baseline is 10 + (20 - 12) / 2 + 9 = 23.
SInt16 CentredBaseline(const Rect& r) {
  FontInfo fi;
  GetFontInfo(&fi);
  return SInt16(r.top + (r.bottom - r.top - (fi.ascent + fi.descent)) / 2 + fi.ascent);
}

void Line(SInt16 h1, SInt16 v1, SInt16 h2, SInt16 v2) {
  MoveTo(h1, v1);
  LineTo(h2, v2);
}

// Paints from the inside out: face, frame, bevel, title. It relies on its caller for the port and
// the drawing bracket, and puts the pen, foreground colour and text settings back before it
// returns.
void DrawPushButton(ControlHandle c) {
  const Rect r = (*c)->contrlRect;
  // Frame and bevel take pixels on both sides, so a smaller button is left undrawn.
  if (r.right - r.left < 4 || r.bottom - r.top < 4) return;
  const UInt8 hilite = (*c)->contrlHilite;
  const bool pressed = hilite >= 1 && hilite <= 253;
  PenState pen;
  GetPenState(&pen);
  const SInt32 fore = thePort->fgColor;
  PenNormal();
  // Face.
  ForeColor(kButtonFace);
  Rect face = r;
  InsetRect(&face, 1, 1);
  PaintRect(&face);
  // Frame, with the corners left out as Windows draws it.
  ForeColor(kButtonFrame);
  // LineTo includes its end point while right and bottom lie one past the last pixel. For left 0
  // and right 10 the line covers 1 to 8, leaving the corners at 0 and 9 empty.
  Line(SInt16(r.left + 1), r.top, SInt16(r.right - 2), r.top);
  Line(SInt16(r.left + 1), SInt16(r.bottom - 1), SInt16(r.right - 2), SInt16(r.bottom - 1));
  Line(r.left, SInt16(r.top + 1), r.left, SInt16(r.bottom - 2));
  Line(SInt16(r.right - 1), SInt16(r.top + 1), SInt16(r.right - 1), SInt16(r.bottom - 2));
  // The inclusive bounds of the area inside the frame.
  const SInt16 l = SInt16(r.left + 1), t = SInt16(r.top + 1), rr = SInt16(r.right - 2), b = SInt16(r.bottom - 2);
  if (pressed) {
    // Pressed: the shadow goes to the top and left, the light is gone.
    ForeColor(kButtonShadow);
    Line(l, t, rr, t);
    Line(l, t, l, b);
  } else {
    ForeColor(kButtonLight);
    // The light is two pixels deep. Its lines stop short of the top right and bottom left corners,
    // which belong to the shadow drawn next.
    Line(l, t, SInt16(rr - 1), t);
    Line(l, t, l, SInt16(b - 1));
    Line(SInt16(l + 1), SInt16(t + 1), SInt16(rr - 2), SInt16(t + 1));
    Line(SInt16(l + 1), SInt16(t + 1), SInt16(l + 1), SInt16(b - 2));
    ForeColor(kButtonShadow);
    Line(rr, t, rr, b);
    Line(l, b, rr, b);
    Line(SInt16(rr - 1), SInt16(t + 1), SInt16(rr - 1), SInt16(b - 1));
    Line(SInt16(l + 1), SInt16(b - 1), SInt16(rr - 1), SInt16(b - 1));
  }
  // Title, centred; the port's text settings come back afterwards.
  TextState text;
  SaveTextState(&text);
  const char* title = (*c)->contrlTitle ? (*c)->contrlTitle : "";
  const SInt16 width = StringWidth(title);
  // With left 10, right 90 and a title 40 wide, h is 10 + (80 - 40) / 2 = 30. Pressing shifts it
  // to 32. A title wider than the button starts left of it.
  SInt16 h = SInt16(r.left + (r.right - r.left - width) / 2);
  SInt16 v = CentredBaseline(r);
  if (pressed) {
    h = SInt16(h + 2);
    v = SInt16(v + 2);
  }
  ForeColor(Active(c) ? kButtonText : kGrayText);
  TextMode(srcOr);
  MoveTo(h, v);
  DrawString(title);
  RestoreTextState(&text);
  ForeColor(fore);
  SetPenState(&pen);
}

// Check boxes and radio buttons: the mark picture, then the title beside it.
void DrawMarked(ControlHandle c, bool checkBox) {
  const Rect r = (*c)->contrlRect;
  // Centres the mark vertically, a check box one pixel lower: in a height of 20, d is 4 for a
  // radio button and 5 for a check box.
  const SInt16 d = SInt16((r.bottom - r.top - kMarkSize) / 2 + (checkBox ? 1 : 0));
  const Rect mark{SInt16(r.top + d), SInt16(r.left + 2), SInt16(r.top + d + kMarkSize), SInt16(r.left + 2 + kMarkSize)};
  // Only the lowest bit counts, so a value of 2 shows as off and 3 as on.
  const bool on = ((*c)->contrlValue & 1) != 0;
  const SInt16 id = checkBox ? (on ? kCheckOnPict : kCheckOffPict) : (on ? kRadioOnPict : kRadioOffPict);
  const SInt32 fore = thePort->fgColor;
  const SInt32 back = thePort->bkColor;
  // The title's background first: the mark then goes over its own square.
  Rect titleArea = r;
  EraseRect(&titleArea);
  // If the picture cannot be had, a plain outline takes the same square.
  if (PicHandle pic = GetPicture(id)) {
    DrawPicture(pic, &mark);
  } else {
    ForeColor(blackColor);
    if (checkBox)
      FrameRect(&mark);
    else
      FrameOval(&mark);
  }
  ForeColor(fore);
  BackColor(back);
  const UInt8 hilite = (*c)->contrlHilite;
  // While pressed, a check box inverts its mark; a radio button gets a rectangular frame one pixel
  // outside it.
  if (hilite >= 1 && hilite <= 253) {
    if (checkBox) {
      InvertRect(&mark);
    } else {
      Rect ring = mark;
      InsetRect(&ring, -1, -1);
      ForeColor(blackColor);
      FrameRect(&ring);
      ForeColor(fore);
    }
  }
  TextState text;
  SaveTextState(&text);
  ForeColor(Active(c) ? kButtonText : kGrayText);
  TextMode(srcOr);
  // The title starts 2 + 12 + 4 = 18 pixels right of the control's left edge.
  MoveTo(SInt16(r.left + 2 + kMarkSize + kMarkTitleGap), CentredBaseline(r));
  DrawString((*c)->contrlTitle ? (*c)->contrlTitle : "");
  RestoreTextState(&text);
  ForeColor(fore);
}

// Answers the given part when the point lies in the control's rectangle, so a click on the title
// counts as well. Inactive controls answer 0 wherever the point is.
SInt32 Test(ControlHandle c, std::intptr_t param, SInt16 part) {
  if (!Active(c)) return 0;
  const Rect r = (*c)->contrlRect;
  return PtInRect(UnpackParam(param), &r) ? part : 0;
}

}  // namespace

SInt32 orva_bouton_poussoir(SInt16, ControlHandle c, SInt16 message, std::intptr_t param) {
  if (!c || !*c) return 0;
  switch (message) {
    case drawCntl:
      DrawPushButton(c);
      return 0;
    case testCntl:
      return Test(c, param, inButton);
    // These messages need no work here but are listed so that they do not fall into the error
    // report below.
    case initCntl:
    case dispCntl:
    case posCntl:
    case thumbCntl:
    case dragCntl:
    case autoTrack:
      return 0;
    default:
      orva_erreur_systeme(kButtonMessageError);
      return 0;
  }
}

// Unlike the push button, this routine answers 0 to other messages without reporting them. Drawing
// only reads contrlValue; a click does not change it here.
SInt32 orva_case_a_cocher(SInt16, ControlHandle c, SInt16 message, std::intptr_t param) {
  if (!c || !*c) return 0;
  if (message == drawCntl) DrawMarked(c, true);
  if (message == testCntl) return Test(c, param, inCheckBox);
  return 0;
}

// Hits are reported as inCheckBox, the same part code as for a check box, so a caller must look at
// procID to tell them apart. Nothing here turns off the other buttons of a group.
SInt32 orva_bouton_radio(SInt16, ControlHandle c, SInt16 message, std::intptr_t param) {
  if (!c || !*c) return 0;
  if (message == drawCntl) DrawMarked(c, false);
  if (message == testCntl) return Test(c, param, inCheckBox);
  return 0;
}
