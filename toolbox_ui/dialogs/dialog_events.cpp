// Which dialog an event is for, and what a dialog does with it.
#include "graphics/grafport.h"
#include "graphics/rect_math.h"
#include "toolbox_ui/controls/control_manager.h"
#include "toolbox_ui/dialogs/dialog_edit_field.h"
#include "toolbox_ui/dialogs/dialog_item_list.h"
#include "toolbox_ui/textedit/textedit.h"
#include "toolbox_ui/windows/window_internal.h"
#include "toolbox_ui/windows/window_manager.h"

namespace {

constexpr char kTab = 9;

bool IsDialog(WindowPtr w) { return w != nullptr && Peek(w)->windowKind == dialogKind; }

// The first enabled item under a local point, 0 when none.
SInt16 EnabledItemAt(DialogPtr d, Point pt) {
  Handle items = DPeek(d)->items;
  const SInt16 count = orva_nombre_items(items);
  for (SInt16 n = 1; n <= count; ++n) {
    const UInt8* item = orva_item(items, n);
    // Where boxes overlap, the lowest-numbered enabled item wins; a disabled one lets the click
    // through to those after it.
    if (item == nullptr || !IsEnabled(ItemType(item))) continue;
    const Rect box = ItemRect(item);
    if (PtInRect(pt, &box)) return n;
  }
  return 0;
}

bool MouseDown(DialogPtr d, const EventRecord* event, SInt16* itemHit) {
  DialogPeek dp = DPeek(d);
  Point pt = event->where;
  // Converts by the current port, so DialogSelect must have set the dialog's port before this.
  GlobalToLocal(&pt);
  const SInt16 n = EnabledItemAt(d, pt);
  if (n == 0) return false;
  const UInt8* item = orva_item(dp->items, n);
  const UInt8 type = ItemType(item);
  if (IsEditText(type)) {
    if (dp->textH == nullptr) return false;
    if (orva_champ_courant(d) != n) {
      // Deactivated while the record still describes the old field, so that its highlight or caret
      // is removed there and not in the new box.
      if ((*dp->textH)->active) TEDeactivate(dp->textH);
      orva_rend_champ_courant(d, n, 0, 0);
    }
    TEClick(pt, (event->modifiers & shiftKey) != 0, dp->textH);
    *itemHit = n;
    return true;
  }
  if (HasControl(type)) {
    Handle h = ItemHandle(item);
    // TrackControl follows the mouse until the button is released and gives 0 when that happens
    // outside the control, which then counts as no hit.
    if (h == nullptr || TrackControl(reinterpret_cast<ControlHandle>(h), pt, AutoTrackAction()) == 0) return false;
    *itemHit = n;
    return true;
  }
  *itemHit = n;
  // Other enabled items, such as icons, pictures and user items, are hit as soon as the button
  // goes down, without tracking.
  return true;
}

bool Key(DialogPtr d, const EventRecord* event, SInt16* itemHit) {
  DialogPeek dp = DPeek(d);
  if (orva_champ_courant(d) == 0) return false;
  const char ch = char(event->message & 0xFF);
  if (ch == kTab) {
    TEDeactivate(dp->textH);
    orva_champ_suivant(d);
    // SelIText selects the whole text and activates the record again. With a single field the
    // search comes back to it, so Tab just selects all of it.
    if (const SInt16 next = orva_champ_courant(d)) SelIText(d, next, 0, 32767);
  } else {
    // Going through UInt8 avoids sign extension: 0xE9 arrives as 233, not -23.
    TEKey(SInt16(UInt8(ch)), dp->textH);
  }
  *itemHit = orva_champ_courant(d);
  return true;
}

}  // namespace

DialogPtr orva_dialogue_de_l_evenement(const EventRecord* event) {
  if (event == nullptr) return nullptr;
  WindowPtr w = nullptr;
  switch (event->what) {
    case nullEvent:
    case keyDown:
    case keyUp:
    case autoKey:
      w = FrontWindow();
      break;
    case mouseDown:
    case mouseUp: {
      const SInt16 part = FindWindow(event->where, &w);
      // A click in the title bar or in a window behind the front one is not a dialog event.
      if (w != FrontWindow() || (part != inContent && part != inSysWindow)) w = nullptr;
      break;
    }
    case updateEvt:
    case activateEvt:
      // These events carry their window in the message, so they can concern a dialog that is not
      // in front.
      w = reinterpret_cast<WindowPtr>(event->message);
      break;
    default:
      break;
  }
  return IsDialog(w) ? w : nullptr;
}

bool IsDialogEvent(const EventRecord* event) { return orva_dialogue_de_l_evenement(event) != nullptr; }

// True means that itemHit holds an item for the caller to act on. Updates and activations are
// dealt with here and give false, though dialog is set by then.
bool DialogSelect(const EventRecord* event, DialogPtr* dialog, SInt16* itemHit) {
  DialogPtr d = orva_dialogue_de_l_evenement(event);
  if (d == nullptr) return false;
  if (dialog) *dialog = d;
  SInt16 hit = 0;
  SInt16* out = itemHit ? itemHit : &hit;
  DialogPeek dp = DPeek(d);
  PortScope keep;
  SetPort(d);
  // Runs for each event that reaches the dialog, null events included, which keeps the caret
  // blinking.
  if (orva_champ_courant(d)) TEIdle(dp->textH);
  switch (event->what) {
    case mouseDown:
      return MouseDown(d, event, out);
    case keyDown:
    case autoKey:
      return Key(d, event, out);
    case updateEvt:
      // BeginUpdate limits drawing to the area that needs it, so DrawDialog can go through all the
      // items. EndUpdate must follow to lift that limit.
      BeginUpdate(d);
      DrawDialog(d);
      EndUpdate(d);
      return false;
    case activateEvt:
      if (orva_champ_courant(d)) {
        if (event->modifiers & activeFlag)
          TEActivate(dp->textH);
        else
          TEDeactivate(dp->textH);
      }
      return false;
    default:
      return false;
  }
}
