// Reading 'DITL' templates and building a dialog's item list from one.
#include "toolbox_ui/dialogs/dialog_item_list.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <vector>

#include "graphics/color_icon.h"
#include "graphics/geometry_reading.h"
#include "graphics/icons_patterns.h"
#include "graphics/picture.h"
#include "memory_resources/byte_reader.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/system_error.h"
#include "toolbox_ui/controls/control_manager.h"

namespace {

// The resource ID at the start of an item's data (the count check made sure it is there).
SInt16 ItemResourceId(const UInt8* data, UInt8 length) {
  ByteReader in(data, length);
  return in.S16();
}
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
      const SInt16 id = ItemResourceId(data, length);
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
    const SInt16 id = ItemResourceId(data, length);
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
    const SInt16 id = ItemResourceId(data, length);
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
  ByteReader in(data, size);
  const SInt32 count = SInt32(in.S16()) + 1;
  if (count < 0) return -1;
  for (SInt32 i = 0; i < count; ++i) {
    ByteReader header = in.Sub(std::size_t(kTemplateItemHeader));
    header.Skip(std::size_t(kTemplateItemHeader) - 2);  // handle placeholder and box
    const UInt8 type = header.U8();
    const UInt8 length = header.U8();
    in.Skip(length);
    if (!in.Ok()) return -1;
    if (NeedsResourceId(type) && length < 2) return -1;
    // The padding byte of the last item may be missing from the resource.
    if (length & 1) {
      if (in.Remaining() > 0) {
        in.Skip(1);
      } else if (i + 1 < count) {
        return -1;
      }
    }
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
  ByteReader in(src, size);
  in.Skip(2);
  for (SInt32 i = 0; i < count; ++i) {
    ByteReader t = in.Sub(std::size_t(kTemplateItemHeader));
    t.Skip(4);  // the handle's placeholder
    const Rect box = ReadRect(t);
    const UInt8 type = t.U8();
    const UInt8 length = t.U8();
    const std::span<const UInt8> data = in.Bytes(length);
    in.Skip(std::min<std::size_t>(length & 1, in.Remaining()));  // the last item's padding may be missing
    if (!in.Ok()) return false;
    lengths.push_back(length);
    // Rounded to even so the next item starts on a word; 255 cannot be rounded in a byte and
    // stays odd, which the walk rounds up for itself.
    const UInt8 stored = length == 255 ? length : UInt8(length + (length & 1));
    const std::size_t base = built.size();
    offsets.push_back(base);
    built.resize(base + std::size_t(kItemHeader) + std::size_t(PaddedLength(stored)), 0);
    UInt8* item = built.data() + base;
    SetItemRect(item, box);
    SetItemType(item, type);
    item[kItemHandleBytes + 9] = stored;
    if (length > 0) std::memcpy(item + kItemHeader, data.data(), length);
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
  if (items == nullptr || *items == nullptr) return 0;
  ByteReader in(*items, GetHandleSize(items));
  const SInt32 count = SInt32(in.S16()) + 1;
  if (!in.Ok()) return 0;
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
