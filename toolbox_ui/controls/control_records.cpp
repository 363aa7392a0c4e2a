// Control records: creation from arguments or a 'CNTL' template, the window's list, disposal,
// titles and the application's fields.
#include <cstring>
#include <span>

#include "graphics/geometry_reading.h"
#include "memory_resources/byte_reader.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/system_error.h"
#include "toolbox_ui/controls/control_manager.h"
#include "toolbox_ui/controls/control_template.h"

namespace {

constexpr ResType kCNTL = FourCC("CNTL");

// Stands in for unknown kinds, so their controls can still be created and each message sent to
// them is reported.
SInt32 UndefinedKind(SInt16, ControlHandle, SInt16, std::intptr_t) {
  orva_erreur_systeme(kUndefinedControlError);
  return 0;
}

// Gives the control its own copy, cut to 255 characters: a title of 300 takes a block of 256 bytes
// with the zero. A null title becomes an empty string, so a null result means only that memory ran
// out.
Ptr CopyTitle(const char* title) {
  const std::size_t length = title ? std::strlen(title) : 0;
  const std::size_t kept = length > 255 ? 255 : length;
  Ptr copy = NewPtr(Size(kept) + 1);
  if (!copy) return nullptr;
  if (kept) std::memcpy(copy, title, kept);
  copy[kept] = 0;
  return copy;
}

}  // namespace

// Matches the whole procID, so a number such as 17 counts as unknown and not as a scroll bar
// variant.
ControlDefProc orva_routine_controle(SInt16 procID) {
  switch (procID) {
    case pushButProc:
      return orva_bouton_poussoir;
    case checkBoxProc:
      return orva_case_a_cocher;
    case radioButProc:
      return orva_bouton_radio;
    case scrollBarProc:
      return orva_barre_defilement;
    default:
      return UndefinedKind;
  }
}

SInt32 orva_appel_controle(ControlHandle c, SInt16 message, std::intptr_t param) {
  if (!c || !*c || !(*c)->contrlDefProc) return 0;
  // The low four bits go along as the variation code: 16 gives 0, 2 gives 2.
  return (*c)->contrlDefProc(SInt16((*c)->procID & 15), c, message, param);
}

ControlHandle NewControl(WindowPtr owner, const Rect* boundsRect, const char* title, bool visible, SInt16 value,
                         SInt16 min, SInt16 max, SInt16 procID, SInt32 refCon) {
  auto c = reinterpret_cast<ControlHandle>(NewHandle(Size(sizeof(ControlRecord))));
  if (!c) return nullptr;
  // Fields not set below stay zero: the action, the data, the link of a control without an owner,
  // and the rectangle when boundsRect is null.
  std::memset(static_cast<void*>(*c), 0, sizeof(ControlRecord));
  WindowPeek w = owner ? Peek(owner) : nullptr;
  // New controls go to the head, so walks over the list meet the newest first.
  if (w) {
    (*c)->nextControl = w->controlList;
    w->controlList = c;
  }
  Ptr copy = CopyTitle(title);
  if (!copy) {
    // The new control is still the head, so putting its successor back unlinks it. This must
    // happen before the handle is freed.
    if (w) w->controlList = (*c)->nextControl;
    DisposHandle(reinterpret_cast<Handle>(c));
    return nullptr;
  }
  // The reference is taken after CopyTitle, so no allocation in this function happens while it is
  // held.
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
  // Drawing comes last because it goes through contrlDefProc and reads the finished record.
  if (visible && w && w->visible) orva_dessine_controle(c, 0);
  return c;
}

bool orva_lit_modele_controle(const void* bytes, Size size, ControlTemplate* out) {
  // The fixed fields add up to 8 + 2 + 1 + 1 + 2 + 2 + 2 + 4 + 1 = 23 bytes, so a template with an
  // empty title is just long enough.
  if (!bytes || size < kControlTemplateFixedSize) return false;
  ByteReader in(bytes, size);
  ControlTemplate t;
  t.boundsRect = ReadRect(in);
  t.value = in.S16();
  t.visible = in.U8() != 0;
  in.Skip(1);
  // The template stores max before min, the reverse of NewControl's arguments.
  t.max = in.S16();
  t.min = in.S16();
  t.procID = in.S16();
  t.refCon = in.S32();
  const UInt8 titleLength = in.U8();
  const std::span<const UInt8> title = in.Bytes(titleLength);
  if (!in.Ok()) return false;
  // A length byte reaches 255 at most, which leaves room for the zero in title[256]. *out is
  // written only after everything was read.
  if (titleLength > 0) std::memcpy(t.title, title.data(), titleLength);
  t.title[titleLength] = 0;
  *out = t;
  return true;
}

ControlHandle GetNewControl(SInt16 controlID, WindowPtr owner) {
  Handle res = GetResource(kCNTL, controlID);
  if (!res || !*res) return nullptr;
  ControlTemplate t;
  // The bytes are read through a plain pointer, so the block is held in place meanwhile.
  // Afterwards t has its own copies and the resource can go before the control is made.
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
    // link points at the pointer that leads to the control, so the head and later entries are
    // unlinked in the same way.
    ControlHandle* link = &Peek(owner)->controlList;
    while (*link && *link != c) link = &(**link)->nextControl;
    if (!*link) {
      // Not in its window's list: leave it alone rather than free what someone still holds.
      orva_erreur_systeme(kDisposeControlError);
      return;
    }
    *link = (*c)->nextControl;
  }
  // Sent after unlinking but before anything is freed, so the definition routine still finds the
  // title and the record.
  orva_appel_controle(c, dispCntl, 0);
  if ((*c)->contrlTitle) DisposPtr((*c)->contrlTitle);
  DisposHandle(reinterpret_cast<Handle>(c));
}

void KillControls(WindowPtr w) {
  if (!w) return;
  // Disposes of the head until the list is empty. DisposeControl unlinks through contrlOwner and
  // not through w, so the head is compared again after each call.
  while (ControlHandle c = Peek(w)->controlList) {
    DisposeControl(c);
    // A control that could not be unlinked would come back for ever.
    if (Peek(w)->controlList == c) break;
  }
}

void SetCTitle(ControlHandle c, const char* title) {
  if (!c || !*c) return;
  // Copied before the old title is freed, so title may point into the control's own title. If
  // memory runs out the old title stays. The control is not redrawn.
  Ptr copy = CopyTitle(title);
  if (!copy) return;
  if ((*c)->contrlTitle) DisposPtr((*c)->contrlTitle);
  (*c)->contrlTitle = copy;
}

void GetCTitle(ControlHandle c, char* title) {
  if (!title) return;
  title[0] = 0;
  if (!c || !*c || !(*c)->contrlTitle) return;
  // strncpy fills the rest with zeros, so even a short title writes 255 bytes; the buffer needs
  // its full 256.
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
// The answer may be the AutoTrackAction marker, which is not a callable address, so compare before
// calling it.
ControlActionProc GetCtlAction(ControlHandle c) { return c && *c ? (*c)->contrlAction : nullptr; }
