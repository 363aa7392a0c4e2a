// The modal loop and the scroll bars of the settings dialogs.
#include "toolbox_ui/settings/settings_dialog_support.h"

#include "graphics/grafport.h"
#include "graphics/port_scope.h"
#include "toolbox_ui/windows/window_manager.h"

namespace {

// Held here because the action procedure gets only the control and the part; orva_suit_barre sets
// both just before it starts tracking.
SInt16 stepSize = 1;
SInt16 pageSize = 1;

void StepAction(ControlHandle c, SInt16 part) {
  SInt16 delta = 0;
  if (part == inUpButton) delta = SInt16(-stepSize);
  if (part == inDownButton) delta = stepSize;
  if (part == inPageUp) delta = SInt16(-pageSize);
  if (part == inPageDown) delta = pageSize;
  if (delta) SetCtlValue(c, SInt16(GetCtlValue(c) + delta));
}

}  // namespace

DialogPtr orva_ouvre_dialogue_reglage(SInt16 id) { return GetNewDialog(id, nullptr, reinterpret_cast<WindowPtr>(-1)); }

SInt16 orva_boucle_reglage(DialogPtr d, ModalFilterProcPtr filter, void (*onItem)(DialogPtr d, SInt16 item)) {
  PortScope scope;
  SInt16 item = 0;
  for (;;) {
    ModalDialog(filter, &item);
    if (item == 1 || item == 2 || item == -1) break;
    if (onItem) onItem(d, item);
  }
  return item;
}

ControlHandle orva_barre_sur_item(DialogPtr d, SInt16 itemNo, SInt16 value, SInt16 min, SInt16 max) {
  SInt16 type;
  Handle h;
  Rect box;
  GetDItem(d, itemNo, &type, &h, &box);
  // A user item may have a null handle and still exist, so only a null handle together with too
  // short an item list means the item is missing.
  if (h == nullptr && CountDITL(d) < itemNo) return nullptr;
  return NewControl(d, &box, "", true, value, min, max, scrollBarProc, 0);
}

bool orva_suit_barre(DialogPtr d, const EventRecord* event, SInt16 step, SInt16 page, ControlHandle* hit) {
  if (event->what != mouseDown) return false;
  WindowPtr w = nullptr;
  FindWindow(event->where, &w);
  if (w != d) return false;
  // GlobalToLocal works in the current port, so the dialog's port has to be set before the point
  // is converted for FindControl.
  PortScope scope(d);
  Point local = event->where;
  GlobalToLocal(&local);
  ControlHandle c = nullptr;
  const SInt16 part = FindControl(local, d, &c);
  bool tracked = false;
  if (c && (*c)->procID == scrollBarProc && part != 0) {
    stepSize = step;
    pageSize = page;
    // TrackControl moves the thumb itself and needs no action procedure for it; for arrows and
    // page areas it calls StepAction repeatedly while the button is held.
    TrackControl(c, local, part == inThumb ? nullptr : StepAction);
    tracked = true;
  }
  if (tracked && hit) *hit = c;
  return tracked;
}
