// Drawing a dialog: its items in the dialog's colours, the controls, the edit field's selection.
#include "toolbox_ui/dialogs/dialog_drawing.h"

#include "graphics/color_icon.h"
#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/icons_patterns.h"
#include "graphics/pen.h"
#include "graphics/picture.h"
#include "graphics/port_colors.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "memory_resources/memory_manager.h"
#include "toolbox_ui/controls/control_manager.h"
#include "toolbox_ui/dialogs/dialog_edit_field.h"
#include "toolbox_ui/dialogs/dialog_item_list.h"
#include "toolbox_ui/dialogs/param_text.h"
#include "toolbox_ui/textedit/textedit.h"
#include "toolbox_ui/windows/window_internal.h"

namespace {

constexpr SInt32 kMiddleGray = 160;

// The pointer goes straight into the handle's block and the text has no terminator, so it is only
// good together with length and while the block is neither moved nor resized. A null handle gives
// nullptr and 0.
void TextOf(Handle h, const char** text, SInt32* length) {
  *text = h ? *h : nullptr;
  *length = h ? GetHandleSize(h) : 0;
}

// Draws every item that is not a control, those meeting rgn only when rgn is given.
void DrawItems(DialogPtr d, RgnHandle rgn) {
  Handle items = DPeek(d)->items;
  const SInt16 count = orva_nombre_items(items);
  for (SInt16 n = 1; n <= count; ++n) {
    const UInt8* item = orva_item(items, n);
    // Controls are left to DrawControls, which DrawWholeDialog calls next. A resource control
    // passes this test, but orva_dessine_item draws nothing for it.
    if (item == nullptr || HasControl(ItemType(item))) continue;
    if (rgn) {
      // The enlarged box is tested so that a region touching only an edit field's frame still gets
      // the field redrawn.
      const Rect box = orva_boite_dessinee(item);
      if (!RectInRgn(&box, rgn)) continue;
    }
    orva_dessine_item(d, n);
  }
}

// The current field's text, caret or selection again over the freshly drawn box.
void RedrawSelection(DialogPtr d) {
  DialogPeek dp = DPeek(d);
  // orva_champ_courant gives 0 for a null textH, so it has to be asked before the record is
  // dereferenced.
  if (FrontWindow() != d || orva_champ_courant(d) == 0 || !(*dp->textH)->active) return;
  const Rect view = (*dp->textH)->viewRect;
  TEUpdate(&view, dp->textH);
}

// The selection comes last because drawing an edit field erases its box and would wipe out a
// highlight drawn earlier. A null rgn means every item.
void DrawWholeDialog(DialogPtr d, RgnHandle rgn) {
  DialogPeek dp = DPeek(d);
  PortScope keep;
  SetPort(d);
  BackColor(dp->window.contentColor);
  DrawItems(d, rgn);
  DrawControls(d);
  RedrawSelection(d);
  BackColor(dp->window.fieldColor);
}

}  // namespace

Rect orva_boite_dessinee(const UInt8* item) {
  Rect box = ItemRect(item);
  // A negative inset enlarges: left 20 and right 120 become 17 and 123. Those 3 pixels are the
  // three one-pixel rings of orva_cadre_relief, at 17, 18 and 19, with the text box starting at
  // 20.
  if (IsEditText(ItemType(item))) InsetRect(&box, -3, -3);
  return box;
}

// r is the outer edge of the frame and the rings go inwards from it. The pen state is put back at
// the end, but the foreground colour is left black whatever it was before.
void orva_cadre_relief(const Rect* r) {
  PenState saved;
  GetPenState(&saved);
  PenNormal();
  Rect ring = *r;
  // Outer ring: light from the top left.
  ForeColor(whiteColor);
  // A rectangle's right and bottom lie one past its last pixel, hence the -1: with a bottom of 20
  // the last row is 19.
  MoveTo(ring.left, SInt16(ring.bottom - 1));
  LineTo(ring.left, ring.top);
  LineTo(SInt16(ring.right - 1), ring.top);
  ForeColor(blackColor);
  // Starting one pixel below the top and stopping one short of the left leaves both shared corner
  // pixels white.
  MoveTo(SInt16(ring.right - 1), SInt16(ring.top + 1));
  LineTo(SInt16(ring.right - 1), SInt16(ring.bottom - 1));
  LineTo(SInt16(ring.left + 1), SInt16(ring.bottom - 1));
  // Middle ring.
  InsetRect(&ring, 1, 1);
  ForeColor(kMiddleGray);
  FrameRect(&ring);
  // Inner ring: sunken.
  InsetRect(&ring, 1, 1);
  // The same path as the outer ring with the two colours exchanged, which makes the field look
  // recessed.
  ForeColor(blackColor);
  MoveTo(ring.left, SInt16(ring.bottom - 1));
  LineTo(ring.left, ring.top);
  LineTo(SInt16(ring.right - 1), ring.top);
  ForeColor(whiteColor);
  MoveTo(SInt16(ring.right - 1), SInt16(ring.top + 1));
  LineTo(SInt16(ring.right - 1), SInt16(ring.bottom - 1));
  LineTo(SInt16(ring.left + 1), SInt16(ring.bottom - 1));
  ForeColor(blackColor);
  SetPenState(&saved);
}

// The type, handle and boxes are copied out of the list first, so nothing is read from it once
// drawing or a user procedure has begun.
void orva_dessine_item(DialogPtr d, SInt16 itemNo) {
  DialogPeek dp = DPeek(d);
  const UInt8* item = orva_item(dp->items, itemNo);
  if (item == nullptr) return;
  const Rect drawn = orva_boite_dessinee(item);
  Rect meet;
  // This also keeps hidden items off the screen: HideDItem moves their boxes far to the right,
  // outside the port's rectangle.
  if (!SectRect(&drawn, &d->portRect, &meet)) return;
  const UInt8 type = ItemType(item);
  const Handle h = ItemHandle(item);
  const Rect box = ItemRect(item);
  TextState text;
  SaveTextState(&text);
  if (IsControlItem(type)) {
    if (HasControl(type) && h) orva_appel_controle(reinterpret_cast<ControlHandle>(h), drawCntl, 0);
  } else if (IsIconItem(type)) {
    // MakeItemHandle sets this bit when it finds a colour icon, so the bit decides which kind of
    // handle h is.
    if (h && (type & kColorIconBit)) {
      PlotCIcon(&box, reinterpret_cast<CIconHandle>(h));
    } else if (h) {
      BackColor(dp->window.contentColor);
      PlotIcon(&box, h);
      BackColor(dp->window.fieldColor);
    }
  } else if (IsPictureItem(type)) {
    BackColor(dp->window.contentColor);
    if (h) DrawPicture(reinterpret_cast<PicHandle>(h), &box);
    BackColor(dp->window.fieldColor);
  } else if (IsStaticText(type)) {
    const char* chars;
    SInt32 length;
    TextOf(h, &chars, &length);
    char expanded[kExpandedTextLength];
    // The expansion goes into a local buffer and leaves the item's own text as it is. Without text
    // n is 0 and the buffer stays unfilled, so only the length tells TETextBox that there is
    // nothing to read.
    const std::size_t n = chars ? orva_developpe_param_text(chars, std::size_t(length), expanded) : 0;
    BackColor(dp->window.contentColor);
    TETextBox(expanded, SInt32(n), &box, teJustLeft);
    BackColor(dp->window.fieldColor);
  } else if (IsEditText(type)) {
    // The frame takes the enlarged box, while the erase and the text take the inner one. Edit text
    // is drawn as stored, without the expansion that static text gets.
    orva_cadre_relief(&drawn);
    BackColor(kDialogFieldColor);
    EraseRect(&box);
    BackColor(dp->window.fieldColor);
    const char* chars;
    SInt32 length;
    TextOf(h, &chars, &length);
    TETextBox(chars, length, &box, teJustLeft);
  } else if (IsUserItem(type)) {
    // For a user item the handle field holds a procedure, which stays null until SetDItem installs
    // one.
    if (h) UserItemProc(h)(d, itemNo);
  }
  RestoreTextState(&text);
}

void DrawDialog(DialogPtr d) {
  if (d == nullptr || !Peek(d)->visible) return;
  DrawingScope bracket;
  DrawWholeDialog(d, nullptr);
}

void UpdtDialog(DialogPtr d, RgnHandle rgn) {
  if (d == nullptr) return;
  DrawWholeDialog(d, rgn);
}
