// Reading 'DITL' templates and building a dialog's item list from one.
#include "toolbox_ui/dialogs/dialog_item_list.h"

#include <cstdio>
#include <vector>

#include "graphics/color_icon.h"
#include "graphics/icons_patterns.h"
#include "graphics/picture.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/system_error.h"
#include "toolbox_ui/controls/control_manager.h"

namespace {

SInt16 BigEndian16(const UInt8* p) { return SInt16((p[0] << 8) | p[1]); }
Size PaddedLength(UInt8 length) { return Size(length) + (length & 1); }

void ReportMissing(SInt16 id) {
  char text[64];
  std::snprintf(text, sizeof text, kResourceIdNotFound, int(id));
  orva_erreur_systeme(text);
}

// Whether the item's data must hold a resource ID.
bool NeedsResourceId(UInt8 type) {
  return (IsControlItem(type) && (type & 3) == resCtrl) || IsIconItem(type) || IsPictureItem(type);
}

// The item handle of one freshly built item; the type byte may gain the colour-icon bit.
// length is the template's own, before the rounding to even.
Handle MakeItemHandle(DialogPtr d, UInt8* item, UInt8 length) {
  const UInt8 type = ItemType(item);
  const UInt8* data = ItemData(item);
  const Rect box = ItemRect(item);
  if (IsStaticText(type) || IsEditText(type)) {
    Handle text = NewHandle(length);
    if (text && length) std::memcpy(*text, data, length);
    return text;
  }
  if (IsControlItem(type)) {
    if ((type & 3) == resCtrl) {
      const SInt16 id = BigEndian16(data);
      Handle cntl = GetResource(FourCC("CNTL"), id);
      if (cntl == nullptr) ReportMissing(id);
      return cntl;
    }
    char title[256];
    std::memcpy(title, data, length);
    title[length] = 0;
    const SInt16 procID = SInt16(type & 3);
    ControlHandle c = NewControl(d, &box, title, true, 0, 0, procID == btnCtrl ? 0 : 1, procID, 0);
    if (c && !IsEnabled(type)) HiliteControl(c, kInactiveHilite);
    return reinterpret_cast<Handle>(c);
  }
  if (IsIconItem(type)) {
    const SInt16 id = BigEndian16(data);
    if (CIconHandle colour = GetCIcon(id)) {
      SetItemType(item, UInt8(type | kColorIconBit));
      return reinterpret_cast<Handle>(colour);
    }
    SetItemType(item, UInt8(type & ~kColorIconBit));
    Handle icon = GetIcon(id);
    if (icon == nullptr) {
      ReportMissing(id);
      return nullptr;
    }
    DetachResource(icon);
    return icon;
  }
  if (IsPictureItem(type)) {
    const SInt16 id = BigEndian16(data);
    PicHandle pic = GetPicture(id);
    if (pic == nullptr) {
      ReportMissing(id);
      return nullptr;
    }
    DetachResource(reinterpret_cast<Handle>(pic));
    return reinterpret_cast<Handle>(pic);
  }
  return nullptr;  // user items get their procedure from SetDItem
}

}  // namespace

SInt32 orva_compte_items_ditl(const UInt8* data, Size size) {
  if (data == nullptr || size < 2) return -1;
  const SInt32 count = SInt32(BigEndian16(data)) + 1;
  if (count < 0) return -1;
  Size at = 2;
  for (SInt32 i = 0; i < count; ++i) {
    if (size - at < kTemplateItemHeader) return -1;
    const UInt8 type = data[at + 12];
    const Size length = data[at + 13];
    at += kTemplateItemHeader;
    if (size - at < length) return -1;
    if (NeedsResourceId(type) && length < 2) return -1;
    at += length + (length & 1);
    // The padding byte of the last item may be missing from the resource.
    if (at > size && i + 1 < count) return -1;
  }
  return count;
}

bool orva_construit_items(DialogPtr d, Handle items) {
  if (items == nullptr || *items == nullptr) return false;
  const Size size = GetHandleSize(items);
  const UInt8* src = reinterpret_cast<const UInt8*>(*items);
  const SInt32 count = orva_compte_items_ditl(src, size);
  if (count < 0) return false;
  // The memory layout, built aside first so that a failure leaves the template as it was.
  std::vector<UInt8> built;
  std::vector<UInt8> lengths;
  std::vector<std::size_t> offsets;
  built.push_back(src[0]);
  built.push_back(src[1]);
  Size at = 2;
  for (SInt32 i = 0; i < count; ++i) {
    const UInt8* t = src + at;
    const UInt8 length = t[13];
    lengths.push_back(length);
    // Rounded to even so the next item starts on a word; 255 cannot be rounded in a byte and
    // stays odd, which the walk rounds up for itself.
    const UInt8 stored = length == 255 ? length : UInt8(length + (length & 1));
    const std::size_t base = built.size();
    offsets.push_back(base);
    built.resize(base + std::size_t(kItemHeader) + std::size_t(PaddedLength(stored)), 0);
    UInt8* item = built.data() + base;
    SetItemRect(item, Rect{BigEndian16(t + 4), BigEndian16(t + 6), BigEndian16(t + 8), BigEndian16(t + 10)});
    SetItemType(item, t[12]);
    item[kItemHandleBytes + 9] = stored;
    std::memcpy(item + kItemHeader, t + kTemplateItemHeader, length);
    at += kTemplateItemHeader + PaddedLength(length);
  }
  SetHandleSize(items, Size(built.size()));
  if (MemError() != noErr) return false;
  std::memcpy(*items, built.data(), built.size());
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    Handle h = MakeItemHandle(d, reinterpret_cast<UInt8*>(*items) + offsets[i], lengths[i]);
    SetItemHandle(reinterpret_cast<UInt8*>(*items) + offsets[i], h);  // the list is read again after the calls
  }
  return true;
}

void orva_libere_donnees_items(DialogPtr d) {
  Handle items = DPeek(d)->items;
  const SInt16 count = orva_nombre_items(items);
  for (SInt16 n = 1; n <= count; ++n) {
    UInt8* item = orva_item(items, n);
    const UInt8 type = ItemType(item);
    Handle h = ItemHandle(item);
    if (h == nullptr) continue;
    if (IsStaticText(type) || IsEditText(type) || IsPictureItem(type)) {
      DisposHandle(h);
    } else if (IsIconItem(type)) {
      if (type & kColorIconBit)
        DisposCIcon(reinterpret_cast<CIconHandle>(h));
      else
        DisposHandle(h);
    } else {
      continue;  // controls go with the window; resource controls and user procedures are not ours
    }
    SetItemHandle(orva_item(items, n), nullptr);
  }
}

SInt16 orva_nombre_items(Handle items) {
  if (items == nullptr || *items == nullptr || GetHandleSize(items) < 2) return 0;
  const SInt32 count = SInt32(BigEndian16(reinterpret_cast<const UInt8*>(*items))) + 1;
  return count > 0 ? SInt16(count) : 0;
}

UInt8* orva_item(Handle items, SInt16 itemNo) {
  const SInt16 count = orva_nombre_items(items);
  if (itemNo < 1 || itemNo > count) return nullptr;
  const Size size = GetHandleSize(items);
  UInt8* base = reinterpret_cast<UInt8*>(*items);
  Size at = 2;
  for (SInt16 n = 1;; ++n) {
    if (size - at < kItemHeader) return nullptr;
    UInt8* item = base + at;
    if (n == itemNo) return size - at - kItemHeader >= ItemDataLength(item) ? item : nullptr;
    at += kItemHeader + PaddedLength(ItemDataLength(item));
  }
}
