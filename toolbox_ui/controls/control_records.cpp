// Control records: creation from arguments or a 'CNTL' template, the window's list, disposal,
// titles and the application's fields.
#include <cstring>

#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/system_error.h"
#include "toolbox_ui/controls/control_manager.h"
#include "toolbox_ui/controls/control_template.h"

namespace {

constexpr ResType kCNTL = FourCC("CNTL");

SInt32 UndefinedKind(SInt16, ControlHandle, SInt16, std::intptr_t) {
  orva_erreur_systeme(kUndefinedControlError);
  return 0;
}

Ptr CopyTitle(const char* title) {
  const std::size_t length = title ? std::strlen(title) : 0;
  const std::size_t kept = length > 255 ? 255 : length;
  Ptr copy = NewPtr(Size(kept) + 1);
  if (!copy) return nullptr;
  if (kept) std::memcpy(copy, title, kept);
  copy[kept] = 0;
  return copy;
}

SInt16 BigS16(const UInt8* p) { return SInt16(UInt16((p[0] << 8) | p[1])); }

}  // namespace

ControlDefProc orva_routine_controle(SInt16 procID) {
  switch (procID) {
    case pushButProc: return orva_bouton_poussoir;
    case checkBoxProc: return orva_case_a_cocher;
    case radioButProc: return orva_bouton_radio;
    case scrollBarProc: return orva_barre_defilement;
    default: return UndefinedKind;
  }
}

SInt32 orva_appel_controle(ControlHandle c, SInt16 message, std::intptr_t param) {
  if (!c || !*c || !(*c)->contrlDefProc) return 0;
  return (*c)->contrlDefProc(SInt16((*c)->procID & 15), c, message, param);
}

ControlHandle NewControl(WindowPtr owner, const Rect* boundsRect, const char* title, bool visible, SInt16 value,
                         SInt16 min, SInt16 max, SInt16 procID, SInt32 refCon) {
  auto c = reinterpret_cast<ControlHandle>(NewHandle(Size(sizeof(ControlRecord))));
  if (!c) return nullptr;
  std::memset(static_cast<void*>(*c), 0, sizeof(ControlRecord));
  WindowPeek w = owner ? Peek(owner) : nullptr;
  if (w) {
    (*c)->nextControl = w->controlList;
    w->controlList = c;
  }
  Ptr copy = CopyTitle(title);
  if (!copy) {
    if (w) w->controlList = (*c)->nextControl;
    DisposHandle(reinterpret_cast<Handle>(c));
    return nullptr;
  }
  ControlRecord& r = **c;
  r.contrlOwner = owner;
  if (boundsRect) r.contrlRect = *boundsRect;
  r.contrlVis = visible ? 255 : 0;
  r.contrlHilite = 0;
  r.contrlValue = value;
  r.contrlMin = min;
  r.contrlMax = max;
  r.contrlDefProc = orva_routine_controle(procID);
  r.contrlRfCon = refCon;
  r.contrlTitle = copy;
  r.procID = procID;
  if (visible && w && w->visible) orva_dessine_controle(c, 0);
  return c;
}

bool orva_lit_modele_controle(const void* bytes, Size size, ControlTemplate* out) {
  const auto* p = static_cast<const UInt8*>(bytes);
  if (!p || size < kControlTemplateFixedSize) return false;
  const Size titleLength = p[22];
  if (titleLength > size - kControlTemplateFixedSize) return false;
  out->boundsRect = Rect{BigS16(p), BigS16(p + 2), BigS16(p + 4), BigS16(p + 6)};
  out->value = BigS16(p + 8);
  out->visible = p[10] != 0;
  out->max = BigS16(p + 12);
  out->min = BigS16(p + 14);
  out->procID = BigS16(p + 16);
  out->refCon = SInt32((UInt32(p[18]) << 24) | (UInt32(p[19]) << 16) | (UInt32(p[20]) << 8) | UInt32(p[21]));
  std::memcpy(out->title, p + kControlTemplateFixedSize, std::size_t(titleLength));
  out->title[titleLength] = 0;
  return true;
}

ControlHandle GetNewControl(SInt16 controlID, WindowPtr owner) {
  Handle res = GetResource(kCNTL, controlID);
  if (!res || !*res) return nullptr;
  ControlTemplate t;
  HLock(res);
  const bool ok = orva_lit_modele_controle(*res, GetHandleSize(res), &t);
  HUnlock(res);
  ReleaseResource(res);
  if (!ok) return nullptr;
  return NewControl(owner, &t.boundsRect, t.title, t.visible, t.value, t.min, t.max, t.procID, t.refCon);
}

void DisposeControl(ControlHandle c) {
  if (!c || !*c) return;
  WindowPtr owner = (*c)->contrlOwner;
  if (owner) {
    ControlHandle* link = &Peek(owner)->controlList;
    while (*link && *link != c) link = &(**link)->nextControl;
    if (!*link) {
      // Not in its window's list: leave it alone rather than free what someone still holds.
      orva_erreur_systeme(kDisposeControlError);
      return;
    }
    *link = (*c)->nextControl;
  }
  orva_appel_controle(c, dispCntl, 0);
  if ((*c)->contrlTitle) DisposPtr((*c)->contrlTitle);
  DisposHandle(reinterpret_cast<Handle>(c));
}

void KillControls(WindowPtr w) {
  if (!w) return;
  while (ControlHandle c = Peek(w)->controlList) {
    DisposeControl(c);
    // A control that could not be unlinked would come back for ever.
    if (Peek(w)->controlList == c) break;
  }
}

void SetCTitle(ControlHandle c, const char* title) {
  if (!c || !*c) return;
  Ptr copy = CopyTitle(title);
  if (!copy) return;
  if ((*c)->contrlTitle) DisposPtr((*c)->contrlTitle);
  (*c)->contrlTitle = copy;
}

void GetCTitle(ControlHandle c, char* title) {
  if (!title) return;
  title[0] = 0;
  if (!c || !*c || !(*c)->contrlTitle) return;
  std::strncpy(title, (*c)->contrlTitle, 255);
  title[255] = 0;
}

void SetCRefCon(ControlHandle c, SInt32 data) {
  if (c && *c) (*c)->contrlRfCon = data;
}
SInt32 GetCRefCon(ControlHandle c) { return c && *c ? (*c)->contrlRfCon : 0; }
void SetCtlAction(ControlHandle c, ControlActionProc action) {
  if (c && *c) (*c)->contrlAction = action;
}
ControlActionProc GetCtlAction(ControlHandle c) { return c && *c ? (*c)->contrlAction : nullptr; }
