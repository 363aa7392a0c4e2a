// The desktop-picture dialog: a scroll bar chooses among the pictures -9996, -9995, ..., item 4
// shows the chosen one (a click on it applies it at once), item 3 goes back to the first.
#include "graphics/grafport.h"
#include "graphics/picture.h"
#include "graphics/shapes.h"
#include "memory_resources/resource_manager.h"
#include "shell/layer_settings.h"
#include "toolbox_ui/settings/settings_dialog_support.h"
#include "toolbox_ui/settings/settings_menu.h"
#include "toolbox_ui/settings/settings_user_item.h"

namespace {

constexpr SInt16 kFirstItem = 3;
constexpr SInt16 kPictureItem = 4;
constexpr SInt16 kScrollItem = 5;

ControlHandle bar = nullptr;

// The bar's value is the distance from the first picture: value 2 gives -9994. Without a bar the
// first picture counts as chosen.
SInt16 ChosenId() { return SInt16(kFirstDesktopPicture + (bar ? GetCtlValue(bar) : 0)); }

void DrawChosen(DialogPtr d, SInt16 itemNo) {
  SInt16 type;
  Handle h;
  Rect box;
  GetDItem(d, itemNo, &type, &h, &box);
  EraseRect(&box);
  if (PicHandle pic = GetPicture(ChosenId())) DrawPicture(pic, &box);
  FrameRect(&box);
}

void RedrawChosen(DialogPtr d) { orva_redessine_item(d, kPictureItem, DrawChosen); }

bool Filter(DialogPtr d, EventRecord* event, SInt16* itemHit) {
  ControlHandle c = nullptr;
  // A tracked bar uses up the click. Returning true ends ModalDialog with item 5, which OnItem
  // ignores, so the loop simply goes on.
  if (orva_suit_barre(d, event, 1, 1, &c)) {
    RedrawChosen(d);
    *itemHit = kScrollItem;
    return true;
  }
  return orva_filtre_standard(d, event, itemHit);
}

void OnItem(DialogPtr d, SInt16 item) {
  if (item == kFirstItem) {
    SetCtlValue(bar, 0);
    RedrawChosen(d);
  } else if (item == kPictureItem) {
    orva_ecrit_image_bureau(ChosenId());
  }
}

}  // namespace

void orva_dialogue_image_bureau() {
  const SInt16 original = gDesktopPictureId;
  const SInt16 count = orva_nombre_images_bureau();
  DialogPtr d = orva_ouvre_dialogue_reglage(kDesktopPictureDialog);
  if (d == nullptr) return;
  SInt16 value = SInt16(original - kFirstDesktopPicture);
  // The current id may lie outside the run of pictures found: with three pictures, -9990 gives 6,
  // and the bar then starts at 0.
  if (value < 0 || value >= count) value = 0;
  bar = orva_barre_sur_item(d, kScrollItem, value, 0, SInt16(count > 0 ? count - 1 : 0));
  orva_pose_dessin_item(d, kPictureItem, DrawChosen);
  DrawDialog(d);
  const SInt16 answer = orva_boucle_reglage(d, Filter, OnItem);
  // Read before DisposDialog, because the bar goes away with the dialog's window.
  const SInt16 chosen = ChosenId();
  DisposDialog(d);
  bar = nullptr;
  // Cancel writes the original id back, since a click on the picture may already have applied
  // another one.
  orva_ecrit_image_bureau(answer == 1 ? chosen : original);
}
