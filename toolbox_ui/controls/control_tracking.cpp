// Hit testing and tracking: TestControl, FindControl and TrackControl, which polls the button and
// the mouse through the event hooks while the definition routine tells the part under it.
#include "graphics/grafport.h"
#include "graphics/port_scope.h"
#include "toolbox_ui/controls/control_manager.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/windows/window_record.h"

namespace {

std::intptr_t Packed(Point p) { return std::intptr_t(PackPoint(p)); }

Point MouseLocal() {
  Point p = toolbox_events::MouseGlobal();
  GlobalToLocal(&p);
  return p;
}

bool Inactive(ControlHandle c) { return (*c)->contrlHilite >= kInactiveNoThumb; }

}  // namespace

SInt16 TestControl(ControlHandle c, Point pt) {
  if (!c || !*c) return 0;
  return SInt16(orva_appel_controle(c, testCntl, Packed(pt)) & 0xFFFF);
}

SInt16 FindControl(Point pt, WindowPtr w, ControlHandle* which) {
  if (which) *which = nullptr;
  if (!w) return 0;
  for (ControlHandle c = Peek(w)->controlList; c; c = (*c)->nextControl) {
    const SInt16 part = TestControl(c, pt);
    if (part != 0) {
      if (which) *which = c;
      return part;
    }
  }
  return 0;
}

SInt16 TrackControl(ControlHandle c, Point startPt, ControlActionProc actionProc) {
  if (!c || !*c || Inactive(c)) return 0;
  PortScope scope((*c)->contrlOwner, NoPortBefore::kKeep);
  // The part under the press is taken before a drag: once the thumb has moved, the same point
  // lies in a page area, and callers would scroll a page more.
  const SInt16 pressed = TestControl(c, startPt);
  if (orva_appel_controle(c, dragCntl, 1) != 0) {
    return pressed;
  }
  const ControlActionProc action = actionProc == AutoTrackAction() ? (*c)->contrlAction : actionProc;
  bool started = false, inside = false;
  SInt16 first = 0, last = 0;
  while (toolbox_events::Button()) {
    const SInt16 part = TestControl(c, MouseLocal());
    if (!started) {
      first = part;
      started = true;
    }
    last = part;
    if (part != first && part != 0) continue;
    const bool nowInside = part != 0;
    if (nowInside != inside) {
      inside = nowInside;
      const UInt8 partHilite = UInt8(part);
      if ((*c)->contrlHilite != partHilite) {
        (*c)->contrlHilite = partHilite;
        orva_dessine_controle(c, part);
      }
    }
    if (action == AutoTrackAction())
      orva_appel_controle(c, autoTrack, part);
    else if (action)
      action(c, part);
  }
  // A quick click whose release was already waiting never enters the loop: the part is the one
  // under the release point, and the action runs once, as for the shortest press it tracks.
  if (!started) {
    last = TestControl(c, MouseLocal());
    if (last != 0) {
      if (action == AutoTrackAction())
        orva_appel_controle(c, autoTrack, last);
      else if (action)
        action(c, last);
    }
  }
  orva_appel_controle(c, posCntl, 0);
  if ((*c)->contrlHilite != 0) {
    (*c)->contrlHilite = 0;
    orva_dessine_controle(c, 0);
  }
  return last;
}
