// The value, minimum and maximum of a control; a change redraws what shows the value.
#include "memory_resources/system_error.h"
#include "toolbox_ui/controls/control_manager.h"

namespace {

// Changes a control's value or one of its limits, then asks for a kDrawValueChange redraw even
// when the value stayed the same. Setters given a null handle report an error and change nothing,
// while getters quietly return 0. Store applies the maximum before the minimum, so the minimum
// wins when the two are crossed.
void Store(ControlHandle c, SInt16 value) {
  ControlRecord& r = **c;
  if (value > r.contrlMax) value = r.contrlMax;
  if (value < r.contrlMin) value = r.contrlMin;
  r.contrlValue = value;
  orva_dessine_controle(c, kDrawValueChange);
}

}  // namespace

void SetCtlValue(ControlHandle c, SInt16 value) {
  if (!c || !*c) {
    orva_erreur_systeme(kSetCtlValueError);
    return;
  }
  Store(c, value);
}

void SetCtlMin(ControlHandle c, SInt16 value) {
  if (!c || !*c) {
    orva_erreur_systeme(kSetCtlMinError);
    return;
  }
  (*c)->contrlMin = value;
  // Just the new limit is applied here: with a maximum of 10, a minimum of 20 lifts the value to
  // 20.
  const SInt16 v = (*c)->contrlValue < value ? value : (*c)->contrlValue;
  (*c)->contrlValue = v;
  orva_dessine_controle(c, kDrawValueChange);
}

void SetCtlMax(ControlHandle c, SInt16 value) {
  if (!c || !*c) {
    orva_erreur_systeme(kSetCtlMaxError);
    return;
  }
  (*c)->contrlMax = value;
  const SInt16 v = (*c)->contrlValue > value ? value : (*c)->contrlValue;
  (*c)->contrlValue = v;
  orva_dessine_controle(c, kDrawValueChange);
}

SInt16 GetCtlValue(ControlHandle c) { return c && *c ? (*c)->contrlValue : SInt16(0); }
SInt16 GetCtlMin(ControlHandle c) { return c && *c ? (*c)->contrlMin : SInt16(0); }
SInt16 GetCtlMax(ControlHandle c) { return c && *c ? (*c)->contrlMax : SInt16(0); }
