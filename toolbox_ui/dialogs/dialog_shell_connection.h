// Joins the Dialog Manager to the shell: the accessory-dialog router's three calls, the signature
// screen's dialog calls and SysBeep for the click-outside sound. Header-only, like the Window
// Manager's connection: a program that links both libraries calls this once at start.
#pragma once

#include "graphics/grafport.h"
#include "graphics/picture.h"
#include "graphics/region.h"
#include "shell/sound.h"
#include "shell/ui_hooks.h"
#include "toolbox_ui/dialogs/dialog_accessory.h"
#include "toolbox_ui/dialogs/dialog_manager.h"
#include "toolbox_ui/windows/window_manager.h"

inline void InstallDialogManagerHooks() {
  DialogSysBeep = SysBeep;
  ShellUiHooks& h = TheShellUiHooks();
  h.dialogEvent = [](const EventRecord* event, void* window) {
    orva_gere_dialogue(event, static_cast<DialogPtr>(window));
  };
  h.dialogActivate = [](const EventRecord* event, bool active) { orva_activate_dialogue(event, active); };
  h.dialogUpdate = [](void* window) {
    DialogPtr d = static_cast<DialogPtr>(window);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(d);
    BeginUpdate(d);
    orva_mise_a_jour_dialogue(d);
    EndUpdate(d);
    SetPort(saved);
  };
  h.getNewDialog = [](SInt16 id) {
    return static_cast<void*>(GetNewDialog(id, nullptr, reinterpret_cast<WindowPtr>(-1)));
  };
  h.dialogPort = [](void* dialog) { return static_cast<GrafPort*>(dialog); };
  h.sizeWindow = [](void* dialog, SInt16 width, SInt16 height) {
    SizeWindow(static_cast<WindowPtr>(dialog), width, height, true);
  };
  h.drawDialog = [](void* dialog) { DrawDialog(static_cast<DialogPtr>(dialog)); };
  h.emptyUpdateRegion = [](void* dialog) { SetEmptyRgn(Peek(static_cast<WindowPtr>(dialog))->updateRgn); };
  h.disposeDialog = [](void* dialog) { DisposDialog(static_cast<DialogPtr>(dialog)); };
  h.drawPicture = [](Handle picture, const Rect* frame) { DrawPicture(reinterpret_cast<PicHandle>(picture), frame); };
}
