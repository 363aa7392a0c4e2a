// The Control Manager: push buttons, check boxes, radio buttons and scroll bars, each a record in
// its window's control list, drawn by the layer in the Windows look and tracked by polling the
// mouse through the event hooks.
#pragma once

#include <cstdint>

#include "graphics/quickdraw_types.h"
#include "memory_resources/toolbox_types.h"
#include "toolbox_ui/windows/window_record.h"

// A definition routine: (varCode, control, message, param) -> result. param carries a part, a
// packed point (v high, h low), an offset, a region or a constraint record, so it is as wide as
// a pointer (32 bits in the 32-bit build).
using ControlDefProc = SInt32 (*)(SInt16 varCode, ControlHandle control, SInt16 message, std::intptr_t param);
// An action procedure: called while a part is tracked.
using ControlActionProc = void (*)(ControlHandle control, SInt16 part);
// The action value that stands for "the control's own action procedure" (TrackControl) or
// "the definition routine's autoTrack" (contrlAction).
inline ControlActionProc AutoTrackAction() { return reinterpret_cast<ControlActionProc>(std::intptr_t(-1)); }

#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(push, 2)
#endif
struct ControlRecord {
  ControlHandle nextControl;
  WindowPtr contrlOwner;
  Rect contrlRect;     // local coordinates of the owner
  UInt8 contrlVis;     // 255 visible, 0 hidden
  UInt8 contrlHilite;  // 0 normal, 1..253 the highlighted part, 254 and 255 inactive
  SInt16 contrlValue;
  SInt16 contrlMin;
  SInt16 contrlMax;
  ControlDefProc contrlDefProc;  // chosen from procID
  Handle contrlData;             // unused by the built-in kinds
  ControlActionProc contrlAction;
  SInt32 contrlRfCon;
  char* contrlTitle;  // NewPtr block, zero-terminated
  SInt16 procID;
  SInt16 spare;
};
#if UINTPTR_MAX == 0xFFFFFFFF
#pragma pack(pop)
static_assert(sizeof(ControlRecord) == 48);
#endif

// Kinds.
constexpr SInt16 pushButProc = 0;
constexpr SInt16 checkBoxProc = 1;
constexpr SInt16 radioButProc = 2;
constexpr SInt16 scrollBarProc = 16;

// Part codes.
constexpr SInt16 inButton = 10;
constexpr SInt16 inCheckBox = 11;
constexpr SInt16 inUpButton = 20;
constexpr SInt16 inDownButton = 21;
constexpr SInt16 inPageUp = 22;
constexpr SInt16 inPageDown = 23;
constexpr SInt16 inThumb = 129;

// Messages.
constexpr SInt16 drawCntl = 0;
constexpr SInt16 testCntl = 1;
constexpr SInt16 calcCRgns = 2;
constexpr SInt16 initCntl = 3;
constexpr SInt16 dispCntl = 4;
constexpr SInt16 posCntl = 5;
constexpr SInt16 thumbCntl = 6;
constexpr SInt16 dragCntl = 7;
constexpr SInt16 autoTrack = 8;

// drawCntl part 129 on a value change: a scroll bar redraws its track and thumb only.
constexpr SInt16 kDrawValueChange = 129;
constexpr UInt8 kInactiveHilite = 255;
constexpr UInt8 kInactiveNoThumb = 254;

// thumbCntl's record: the mouse point comes in the first four bytes.
struct IndicatorDragConstraint {
  Rect limitRect;
  Rect slopRect;
  SInt16 axis;  // 1 horizontal only, 2 vertical only
};

// Messages to the user.
constexpr const char* kSetCtlValueError = "SETCTLVALUE erreur";
constexpr const char* kSetCtlMinError = "SETCTLMIN erreur";
constexpr const char* kSetCtlMaxError = "SETCTLMAX erreur";
constexpr const char* kDisposeControlError = "DISPOSECONTROL: Controle non trouv\xE9 associ\xE9 \xE0 la fenetre ";
constexpr const char* kUndefinedControlError =
    "Vecteur procedure Control non d\xE9"
    "fini";
constexpr const char* kScrollBarMessageError = "Vect Scroll Bar Code inconnu";
constexpr const char* kButtonMessageError = "Vect : Ctrl : Bad message";

// Creation and disposal.
ControlHandle NewControl(WindowPtr owner, const Rect* boundsRect, const char* title, bool visible, SInt16 value,
                         SInt16 min, SInt16 max, SInt16 procID, SInt32 refCon);
ControlHandle GetNewControl(SInt16 controlID, WindowPtr owner);
void DisposeControl(ControlHandle c);
void KillControls(WindowPtr w);

// Titles and application fields.
void SetCTitle(ControlHandle c, const char* title);
void GetCTitle(ControlHandle c, char* title);  // title holds at least 256 bytes
void SetCRefCon(ControlHandle c, SInt32 data);
SInt32 GetCRefCon(ControlHandle c);
void SetCtlAction(ControlHandle c, ControlActionProc action);
ControlActionProc GetCtlAction(ControlHandle c);

// Display.
void HideControl(ControlHandle c);
void ShowControl(ControlHandle c);
void Draw1Control(ControlHandle c);
void DrawControls(WindowPtr w);
void UpdtControl(WindowPtr w, RgnHandle rgn);
void HiliteControl(ControlHandle c, SInt16 state);
void MoveControl(ControlHandle c, SInt16 h, SInt16 v);
void SizeControl(ControlHandle c, SInt16 w, SInt16 h);

// Values.
void SetCtlValue(ControlHandle c, SInt16 value);
SInt16 GetCtlValue(ControlHandle c);
void SetCtlMin(ControlHandle c, SInt16 value);
SInt16 GetCtlMin(ControlHandle c);
void SetCtlMax(ControlHandle c, SInt16 value);
SInt16 GetCtlMax(ControlHandle c);

// The mouse.
SInt16 TestControl(ControlHandle c, Point pt);
SInt16 FindControl(Point pt, WindowPtr w, ControlHandle* which);
SInt16 TrackControl(ControlHandle c, Point startPt, ControlActionProc actionProc);

// Sends a message to the control's definition routine (0 when it has none).
SInt32 orva_appel_controle(ControlHandle c, SInt16 message, std::intptr_t param);
// Draws part (0 all) of a visible control of a visible window, in the owner's port and one
// drawing bracket.
void orva_dessine_controle(ControlHandle c, SInt16 part);
// The definition routine for a procID; unknown kinds get the one that reports every call.
ControlDefProc orva_routine_controle(SInt16 procID);

// The built-in routines.
SInt32 orva_bouton_poussoir(SInt16 varCode, ControlHandle c, SInt16 message, std::intptr_t param);
SInt32 orva_case_a_cocher(SInt16 varCode, ControlHandle c, SInt16 message, std::intptr_t param);
SInt32 orva_bouton_radio(SInt16 varCode, ControlHandle c, SInt16 message, std::intptr_t param);
SInt32 orva_barre_defilement(SInt16 varCode, ControlHandle c, SInt16 message, std::intptr_t param);
