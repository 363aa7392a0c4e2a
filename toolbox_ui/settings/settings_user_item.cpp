/*
 * Ties a drawing procedure to a dialog item and runs one on request, which lets a dialog refresh a
 * sample without waiting for an update event.
 */
#include "toolbox_ui/settings/settings_user_item.h"

#include "graphics/grafport.h"
#include "graphics/port_scope.h"

void orva_pose_dessin_item(DialogPtr d, SInt16 itemNo, UserItemProcPtr draw) {
  SInt16 type;
  Handle h;
  Rect box;
  GetDItem(d, itemNo, &type, &h, &box);
  SetDItem(d, itemNo, type, UserItemHandle(draw), &box);
}

void orva_redessine_item(DialogPtr d, SInt16 itemNo, UserItemProcPtr draw) {
  PortScope scope(d);
  draw(d, itemNo);
}
