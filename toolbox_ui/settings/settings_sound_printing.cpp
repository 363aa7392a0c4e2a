// The sound dialog (a check box holding the volume) and the printing dialog (three radio buttons
// for the system-font print modes 0, 1 and 2).
#include "shell/layer_settings.h"
#include "shell/sound.h"
#include "toolbox_ui/settings/settings_dialog_support.h"
#include "toolbox_ui/settings/settings_menu.h"

namespace {

constexpr SInt16 kVolumeItem = 4;
constexpr SInt16 kFirstModeItem = 5;

void FlipVolume(DialogPtr d, SInt16 item) {
  if (item == kVolumeItem) orva_set_valeur_item(d, item, SInt16(orva_valeur_item(d, item) ^ 1));
}

void ChooseMode(DialogPtr d, SInt16 item) {
  // Clicks on the texts arrive here too and must not touch the buttons. For a real mode item the
  // loop sets all three, so exactly one stays on.
  if (item < kFirstModeItem || item > kFirstModeItem + 2) return;
  for (SInt16 n = kFirstModeItem; n <= kFirstModeItem + 2; ++n) orva_set_valeur_item(d, n, n == item ? 1 : 0);
}

}  // namespace

void orva_dialogue_son() {
  DialogPtr d = orva_ouvre_dialogue_reglage(kSoundDialog);
  if (d == nullptr) return;
  SInt16 volume = 0;
  GetSoundVol(&volume);
  orva_set_valeur_item(d, kVolumeItem, volume);
  const SInt16 answer = orva_boucle_reglage(d, nullptr, FlipVolume);
  // The item's value has to be read while the dialog still exists.
  const SInt16 chosen = orva_valeur_item(d, kVolumeItem);
  DisposDialog(d);
  if (answer == 1) orva_ecrit_volume(chosen);
}

void orva_dialogue_impression() {
  DialogPtr d = orva_ouvre_dialogue_reglage(kPrintingDialog);
  if (d == nullptr) return;
  SInt16 mode = orva_lit_mode_fonte_systeme();
  if (mode < 0 || mode > 2) mode = 0;
  // Sets the first state through the same path as a click: mode 1 turns on item 6 and clears items
  // 5 and 7.
  ChooseMode(d, SInt16(kFirstModeItem + mode));
  const SInt16 answer = orva_boucle_reglage(d, nullptr, ChooseMode);
  // Falls back to the starting mode should no button be on.
  SInt16 chosen = mode;
  for (SInt16 n = 0; n < 3; ++n)
    if (orva_valeur_item(d, SInt16(kFirstModeItem + n))) chosen = n;
  DisposDialog(d);
  if (answer == 1) orva_ecrit_mode_fonte_systeme(chosen);
}
