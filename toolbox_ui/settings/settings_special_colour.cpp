// The special-colour dialog: red, green and blue of palette entry 10 on three scroll bars, written
// to ZUROR.INI and shown at once; Cancel writes back the colour the dialog started with.
#include "graphics/grafport.h"
#include "graphics/shapes.h"
#include "shell/layer_settings.h"
#include "toolbox_ui/settings/settings_dialog_support.h"
#include "toolbox_ui/settings/settings_menu.h"
#include "toolbox_ui/settings/settings_user_item.h"

namespace {

constexpr SInt16 kZeroItem = 3;
constexpr SInt16 kSampleItem = 4;
constexpr SInt16 kRedItem = 5;
constexpr SInt16 kSpecialIndex = 10;

ControlHandle bars[3] = {};

void PaintSample(DialogPtr d, SInt16 itemNo) {
  SInt16 type;
  Handle h;
  Rect box;
  GetDItem(d, itemNo, &type, &h, &box);
  const SInt32 savedIndex = thePort->fgIndex;
  thePort->fgIndex = kSpecialIndex;
  PaintRect(&box);
  thePort->fgIndex = savedIndex;
}

// Writes the bars' values, which also rebuilds the palette, and shows the sample again.
void Apply(DialogPtr d) {
  orva_ecrit_couleur_speciale(GetCtlValue(bars[0]), GetCtlValue(bars[1]), GetCtlValue(bars[2]));
  orva_redessine_item(d, kSampleItem, PaintSample);
}

bool Filter(DialogPtr d, EventRecord* event, SInt16* itemHit) {
  ControlHandle c = nullptr;
  if (orva_suit_barre(d, event, 1, 16, &c)) {
    Apply(d);
    *itemHit = kSampleItem;
    return true;
  }
  return orva_filtre_standard(d, event, itemHit);
}

void OnItem(DialogPtr d, SInt16 item) {
  if (item != kZeroItem) return;
  for (ControlHandle c : bars) SetCtlValue(c, 0);
  Apply(d);
}

}  // namespace

void orva_dialogue_couleur_speciale() {
  SInt16 start[3] = {};
  orva_lit_couleur_speciale(&start[0], &start[1], &start[2]);
  DialogPtr d = orva_ouvre_dialogue_reglage(kSpecialColourDialog);
  if (d == nullptr) return;
  for (int i = 0; i < 3; ++i) bars[i] = orva_barre_sur_item(d, SInt16(kRedItem + i), start[i], 0, 255);
  orva_pose_dessin_item(d, kSampleItem, PaintSample);
  DrawDialog(d);
  const SInt16 answer = orva_boucle_reglage(d, Filter, OnItem);
  DisposDialog(d);
  for (ControlHandle& c : bars) c = nullptr;
  if (answer != 1) orva_ecrit_couleur_speciale(start[0], start[1], start[2]);
}
