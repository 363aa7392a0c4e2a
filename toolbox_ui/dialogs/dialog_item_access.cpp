// Reading and changing a dialog's items: their handles and boxes, hiding and showing, texts.
#include <cstring>

#include "graphics/grafport.h"
#include "graphics/port_colors.h"
#include "graphics/rect_math.h"
#include "graphics/shapes.h"
#include "memory_resources/memory_manager.h"
#include "toolbox_ui/controls/control_manager.h"
#include "toolbox_ui/dialogs/dialog_drawing.h"
#include "toolbox_ui/dialogs/dialog_edit_field.h"
#include "toolbox_ui/dialogs/dialog_item_list.h"
#include "toolbox_ui/textedit/textedit.h"
#include "toolbox_ui/windows/window_internal.h"
#include "toolbox_ui/windows/window_manager.h"

namespace {

bool IsDialog(WindowPeek w) { return w != nullptr && w->windowKind == dialogKind; }

// The dialog among the window list whose items hold the handle, and the item number.
DialogPtr OwnerOf(Handle h, SInt16* itemNo) {
  // Items without a handle store null, so a null h would match the first of them.
  if (h == nullptr) return nullptr;
  for (WindowPeek w = WindowList; w; w = w->nextWindow) {
    if (!IsDialog(w)) continue;
    DialogPtr d = AsWindow(w);
    const SInt16 count = orva_nombre_items(DPeek(d)->items);
    for (SInt16 n = 1; n <= count; ++n) {
      const UInt8* item = orva_item(DPeek(d)->items, n);
      if (item && ItemHandle(item) == h) {
        *itemNo = n;
        return d;
      }
    }
  }
  return nullptr;
}

}  // namespace

// Each output is optional. When there is no such item only the handle is set, to null; the type
// and box keep what the caller had in them.
void GetDItem(DialogPtr d, SInt16 itemNo, SInt16* itemType, Handle* item, Rect* box) {
  const UInt8* it = d ? orva_item(DPeek(d)->items, itemNo) : nullptr;
  if (it == nullptr) {
    if (item) *item = nullptr;
    return;
  }
  if (itemType) *itemType = ItemType(it);
  if (item) *item = ItemHandle(it);
  if (box) *box = ItemRect(it);
}

void SetDItem(DialogPtr d, SInt16 itemNo, SInt16 itemType, Handle item, const Rect* box) {
  UInt8* it = d ? orva_item(DPeek(d)->items, itemNo) : nullptr;
  if (it == nullptr) return;
  // Only the low byte of itemType is kept. The previous handle is not disposed of and nothing is
  // redrawn; both are up to the caller.
  SetItemType(it, UInt8(itemType));
  SetItemHandle(it, item);
  if (box) SetItemRect(it, *box);
}

SInt16 CountDITL(DialogPtr d) { return d ? orva_nombre_items(DPeek(d)->items) : 0; }

// The result counts from 0, unlike the item numbers used elsewhere: a point in item 1 gives 0, and
// -1 means none. Disabled items are found too. A null dialog counts 0 items, so the loop never
// reads it.
SInt16 FindDItem(DialogPtr d, Point pt) {
  const SInt16 count = CountDITL(d);
  for (SInt16 n = 1; n <= count; ++n) {
    const UInt8* it = orva_item(DPeek(d)->items, n);
    const Rect box = ItemRect(it);
    if (PtInRect(pt, &box)) return SInt16(n - 1);
  }
  return -1;
}

void HideDItem(DialogPtr d, SInt16 itemNo) {
  UInt8* it = d ? orva_item(DPeek(d)->items, itemNo) : nullptr;
  if (it == nullptr) return;
  Rect box = ItemRect(it);
  // Already hidden: a second shift would put the box where one ShowDItem could not bring it back.
  if (box.left >= kHiddenItemThreshold) return;
  const UInt8 type = ItemType(it);
  {
    PortScope keep;
    SetPort(d);
    if (HasControl(type)) {
      if (Handle h = ItemHandle(it)) HideControl(reinterpret_cast<ControlHandle>(h));
    } else {
      // The enlarged box is used so that an edit field's frame disappears with its text.
      Rect erased = orva_boite_dessinee(it);
      const SInt32 previous = d->bkColor;
      BackColor(GetDialogBackColor());
      EraseRect(&erased);
      BackColor(previous);
      InvalRect(&erased);
    }
  }
  // Looked up again because the drawing and control calls may have moved the list's block.
  it = orva_item(DPeek(d)->items, itemNo);
  // Both edges move by the same amount, so the width is kept and ShowDItem can undo the shift
  // exactly.
  box.left = SInt16(box.left + kHiddenItemOffset);
  box.right = SInt16(box.right + kHiddenItemOffset);
  SetItemRect(it, box);
  if (orva_champ_courant(d) == itemNo) {
    DialogPeek dp = DPeek(d);
    {
      PortScope keep;
      SetPort(d);
      TEDeactivate(dp->textH);
    }
    // The box has to be moved by now: the search skips hidden fields and would otherwise come back
    // to this one. If no other field is left, none is current and SelIText is not called.
    orva_champ_suivant(d);
    if (const SInt16 next = orva_champ_courant(d)) SelIText(d, next, 0, 0);
  }
}

void ShowDItem(DialogPtr d, SInt16 itemNo) {
  UInt8* it = d ? orva_item(DPeek(d)->items, itemNo) : nullptr;
  if (it == nullptr) return;
  Rect box = ItemRect(it);
  if (box.left > kHiddenItemThreshold) {
    box.left = SInt16(box.left - kHiddenItemOffset);
    box.right = SInt16(box.right - kHiddenItemOffset);
    SetItemRect(it, box);
  }
  PortScope keep;
  SetPort(d);
  if (HasControl(ItemType(it))) {
    if (Handle h = ItemHandle(it)) ShowControl(reinterpret_cast<ControlHandle>(h));
  } else {
    const Rect shown = orva_boite_dessinee(it);
    // Nothing is drawn here; the item appears with the dialog's next update event.
    InvalRect(&shown);
  }
}

// text must have room for 256 bytes, as up to 255 are copied and a zero is added. A null or empty
// handle gives an empty string.
void GetIText(Handle item, char* text) {
  if (text == nullptr) return;
  Size n = item && *item ? GetHandleSize(item) : 0;
  if (n > 255) n = 255;
  if (n > 0) std::memcpy(text, *item, std::size_t(n));
  text[n] = 0;
}

void SetIText(Handle item, const char* text) {
  SInt16 itemNo = 0;
  // The caller gives only a handle, so the window list is searched for the dialog that holds it. A
  // handle found in no dialog is left unchanged.
  DialogPtr d = OwnerOf(item, &itemNo);
  if (d == nullptr) return;
  DialogPeek dp = DPeek(d);
  PortScope keep;
  SetPort(d);
  const UInt8 type = ItemType(orva_item(dp->items, itemNo));
  BackColor(IsStaticText(type) ? dp->window.contentColor : dp->window.fieldColor);
  const Size length = text ? Size(std::strlen(text)) : 0;
  // The current field's record still measures the old text: its highlight goes before the
  // text changes under it.
  const bool current = orva_champ_courant(d) == itemNo;
  bool wasActive = false;
  SInt16 start = 0, end = 0;
  if (current) {
    TEPtr t = *dp->textH;
    wasActive = t->active != 0;
    start = SInt16(t->selStart);
    end = SInt16(t->selEnd);
    if (wasActive) TEDeactivate(dp->textH);
  }
  SetHandleSize(item, length);
  // Copied only after a successful resize, since the block could otherwise be too short for the
  // new text.
  if (MemError() == noErr && length > 0) std::memcpy(*item, text, std::size_t(length));
  if (current) {
    // Measures the new text and clips the old selection to it: 4 to 9 in a text cut to 6
    // characters becomes 4 to 6.
    orva_rend_champ_courant(d, itemNo, start, end);
    const Rect view = (*dp->textH)->viewRect;
    TEUpdate(&view, dp->textH);
    if (wasActive) TEActivate(dp->textH);
  } else if (IsStaticText(type)) {
    // Goes through the item routine so that the new text gets its parameter expansion.
    orva_dessine_item(d, itemNo);
  } else {
    const Rect box = ItemRect(orva_item(dp->items, itemNo));
    const Size size = GetHandleSize(item);
    TETextBox(size > 0 ? *item : nullptr, size, &box, teJustLeft);
  }
  BackColor(dp->window.fieldColor);
}

// Also switches fields: itemNo becomes current whichever field was. The old highlight goes first,
// then the record is changed, and activating it shows the new selection, which TESelView scrolls
// into view.
void SelIText(DialogPtr d, SInt16 itemNo, SInt16 strtSel, SInt16 endSel) {
  if (d == nullptr) return;
  DialogPeek dp = DPeek(d);
  const UInt8* it = orva_item(dp->items, itemNo);
  if (it == nullptr || !IsEditText(ItemType(it)) || dp->textH == nullptr) return;
  PortScope keep;
  SetPort(d);
  if ((*dp->textH)->active) TEDeactivate(dp->textH);
  orva_rend_champ_courant(d, itemNo, strtSel, endSel);
  TEActivate(dp->textH);
  TESelView(dp->textH);
}

// The item must be a control: its handle is cast without a look at the type. An item without a
// handle is ignored.
void orva_set_valeur_item(DialogPtr d, SInt16 itemNo, SInt16 value) {
  SInt16 type = 0;
  Handle h = nullptr;
  Rect box;
  GetDItem(d, itemNo, &type, &h, &box);
  if (h) SetCtlValue(reinterpret_cast<ControlHandle>(h), value);
}

// Gives 0 when the item or its handle is missing, which a caller cannot tell from a control whose
// value is 0. As with the setter, the item must be a control.
SInt16 orva_valeur_item(DialogPtr d, SInt16 itemNo) {
  SInt16 type = 0;
  Handle h = nullptr;
  Rect box;
  GetDItem(d, itemNo, &type, &h, &box);
  return h ? GetCtlValue(reinterpret_cast<ControlHandle>(h)) : 0;
}
