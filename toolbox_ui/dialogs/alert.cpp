// Alert, StopAlert, NoteAlert and CautionAlert.
#include "toolbox_ui/dialogs/alert.h"

#include <cstdio>

#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/rect_math.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/system_error.h"
#include "toolbox_ui/dialogs/dialog_item_list.h"
#include "toolbox_ui/dialogs/dialog_template.h"
#include "toolbox_ui/windows/window_internal.h"
#include "toolbox_ui/windows/window_manager.h"

namespace {

// Runs an alert from its ALRT and DITL resources. orva_alerte reads the template, may append an
// icon to the item list, builds a hidden dialog, shows it with its default item framed, and loops
// in ModalDialog until an item is chosen. The item list belongs to orva_alerte until NewDialog
// succeeds and to the dialog afterwards, so earlier failures must dispose of it. The public calls
// differ just in the icon they pass.
void Put16(UInt8* p, SInt16 v) {
  p[0] = UInt8(UInt16(v) >> 8);
  p[1] = UInt8(v);
}

// The end of the last item of a checked template, its padding byte included.
Size TemplateEnd(const UInt8* data, SInt32 count) {
  Size at = 2;
  for (SInt32 i = 0; i < count; ++i) {
    // Byte 13 of an item is its data length, and odd data is padded to an even size: 5 bytes of
    // data after the 14-byte header advance by 20.
    const Size length = data[at + 13];
    at += kTemplateItemHeader + length + (length & 1);
  }
  return at;
}

void FrameDefaultItem(DialogPtr d, SInt16 item) {
  SInt16 type = 0;
  Handle h = nullptr;
  Rect box;
  GetDItem(d, item, &type, &h, &box);
  // Nothing is framed when the list has no such item, as box would then have no meaning.
  if (h == nullptr && orva_item(DPeek(d)->items, item) == nullptr) return;
  DrawingScope bracket;
  PortScope keep;
  SetPort(d);
  InsetRect(&box, -4, -4);
  orva_cadre_relief(&box);
}

}  // namespace

bool orva_ajoute_icone_alerte(Handle ditl, SInt16 iconID) {
  if (ditl == nullptr || *ditl == nullptr) return false;
  const Size size = GetHandleSize(ditl);
  const SInt32 count = orva_compte_items_ditl(reinterpret_cast<const UInt8*>(*ditl), size);
  // A negative count marks a malformed list. The upper bound keeps the new total within a signed
  // 16-bit number.
  if (count < 0 || count >= 32767) return false;
  const Size end = TemplateEnd(reinterpret_cast<const UInt8*>(*ditl), count);
  constexpr Size kIconItem = kTemplateItemHeader + 2;
  SetHandleSize(ditl, end + kIconItem);
  if (MemError() != noErr) return false;
  // Resizing can move the block, so the pointer is taken again from the handle.
  UInt8* p = reinterpret_cast<UInt8*>(*ditl);
  if (end > size) p[size] = 0;  // the last item's padding byte was left out of the resource
  UInt8* item = p + end;
  for (int i = 0; i < 4; ++i) item[i] = 0;
  Put16(item + 4, kAlertIconRect.top);
  Put16(item + 6, kAlertIconRect.left);
  Put16(item + 8, kAlertIconRect.bottom);
  Put16(item + 10, kAlertIconRect.right);
  item[12] = UInt8(iconItem);
  item[13] = 2;
  Put16(item + 14, iconID);
  // Three items are stored as 2; with the icon there are four, stored as 3, which is the old
  // count.
  Put16(p, SInt16(count));  // count minus 1 of the longer list
  return true;
}

// Returns the chosen item, -1 when the ALRT is missing or unreadable or the dialog cannot be made,
// and 0 when the item list is missing or damaged.
SInt16 orva_alerte(SInt16 alertID, ModalFilterProcPtr filterProc, SInt16 iconKind) {
  Handle h = GetResource(FourCC("ALRT"), alertID);
  AlertTemplate t;
  if (h == nullptr || !orva_lit_alrt(reinterpret_cast<const UInt8*>(*h), GetHandleSize(h), &t)) {
    if (h) ReleaseResource(h);
    char text[64];
    std::snprintf(text, sizeof text, kResourceIdNotFound, int(alertID));
    orva_erreur_systeme(text);
    return -1;
  }
  ReleaseResource(h);
  if (t.hasPosition) orva_positionne_fenetre(&t.boundsRect, t.position);
  Handle items = GetResource(FourCC("DITL"), t.itemsID);
  if (items == nullptr) {
    orva_erreur_systeme(kAlrtNoDitlError);
    return 0;
  }
  // Detaching makes the handle this routine's own, so adding the icon does not alter the loaded
  // resource.
  DetachResource(items);
  // A damaged item list counts as a missing one.
  const bool readable = orva_compte_items_ditl(reinterpret_cast<const UInt8*>(*items), GetHandleSize(items)) >= 0;
  if (!readable || (iconKind >= stopIcon && iconKind <= cautionIcon && !orva_ajoute_icone_alerte(items, iconKind))) {
    DisposHandle(items);
    orva_erreur_systeme(kAlrtNoDitlError);
    return 0;
  }
  DialogPtr d = NewDialog(nullptr, &t.boundsRect, "", false, dBoxProc, reinterpret_cast<WindowPtr>(-1), false,
                          kAlertRefCon, items);
  // NewDialog leaves the item list with its caller on failure, so it is freed here.
  if (d == nullptr) {
    DisposHandle(items);
    return -1;
  }
  const SInt16 defaultItem = orva_item_par_defaut_alerte(t.stages);
  // A typed Return answers with the framed button, not blindly with item 1 ("No" may be framed).
  DPeek(d)->aDefItem = defaultItem;
  ShowWindow(d);
  SelectWindow(d);
  FrameDefaultItem(d, defaultItem);
  DrawDialog(d);
  const SInt16 count = CountDITL(d);
  SInt16 item = 0;
  // An alert without items could never be answered; a fatal error in the modal loop (-1) ends it.
  while (count > 0) {
    ModalDialog(filterProc, &item);
    if (item == -1 || (item >= 1 && item <= count)) break;
  }
  DisposDialog(d);
  return item;
}

SInt16 Alert(SInt16 alertID, ModalFilterProcPtr filterProc) { return orva_alerte(alertID, filterProc, noIcon); }
SInt16 StopAlert(SInt16 alertID, ModalFilterProcPtr filterProc) { return orva_alerte(alertID, filterProc, stopIcon); }
SInt16 NoteAlert(SInt16 alertID, ModalFilterProcPtr filterProc) { return orva_alerte(alertID, filterProc, noteIcon); }
SInt16 CautionAlert(SInt16 alertID, ModalFilterProcPtr filterProc) {
  return orva_alerte(alertID, filterProc, cautionIcon);
}
