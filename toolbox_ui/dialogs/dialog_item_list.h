// The item list of a dialog: reading a 'DITL' template (every length checked against the
// resource), building it into the dialog's own list, and walking that list.
//
// In memory each item is: item handle or procedure (pointer-sized, native), rectangle (4 native
// int16: top, left, bottom, right), type byte, data length byte (even), data. The list starts
// with the big-endian count of items minus 1, as in the template. The template differs only in
// its 4-byte handle field and big-endian rectangles.
#pragma once

#include <cstddef>
#include <cstring>

#include "toolbox_ui/dialogs/dialog_manager.h"

constexpr Size kTemplateItemHeader = 4 + 8 + 2;
constexpr Size kItemHandleBytes = Size(sizeof(void*));
constexpr Size kItemHeader = kItemHandleBytes + 8 + 2;

// A checked 'DITL': the number of items, or -1 when the count word is missing or negative below -1,
// or an item's header or data runs past the end.
SInt32 orva_compte_items_ditl(const UInt8* data, Size size);

// Builds the dialog's list from a template handle in place (the handle is resized to the memory
// layout and stays the same handle). False, with the handle untouched, for a malformed template or
// when memory is short.
bool orva_construit_items(DialogPtr d, Handle items);
// Disposes of what the items own (text handles, pictures, icons); the list itself stays.
void orva_libere_donnees_items(DialogPtr d);

// Number of items of a built list (0 for none).
SInt16 orva_nombre_items(Handle items);
// The item's record in the list, null when itemNo is out of range (1-based).
UInt8* orva_item(Handle items, SInt16 itemNo);

// Field access on an item record (unaligned storage).
inline Handle ItemHandle(const UInt8* item) {
  Handle h;
  std::memcpy(&h, item, sizeof h);
  return h;
}
inline void SetItemHandle(UInt8* item, Handle h) { std::memcpy(item, &h, sizeof h); }
inline Rect ItemRect(const UInt8* item) {
  Rect r;
  std::memcpy(&r, item + kItemHandleBytes, sizeof r);
  return r;
}
inline void SetItemRect(UInt8* item, const Rect& r) { std::memcpy(item + kItemHandleBytes, &r, sizeof r); }
inline UInt8 ItemType(const UInt8* item) { return item[kItemHandleBytes + 8]; }
inline void SetItemType(UInt8* item, UInt8 type) { item[kItemHandleBytes + 8] = type; }
inline UInt8 ItemDataLength(const UInt8* item) { return item[kItemHandleBytes + 9]; }
inline const UInt8* ItemData(const UInt8* item) { return item + kItemHeader; }

// Kind tests on the type byte.
inline bool IsControlItem(UInt8 type) { return (type & 0x7C) == ctrlItem; }
inline bool IsStaticText(UInt8 type) { return (type & 0x7F) == statText; }
inline bool IsEditText(UInt8 type) { return (type & 0x7F) == editText; }
inline bool IsIconItem(UInt8 type) { return (type & 0x7E) == iconItem; }
inline bool IsPictureItem(UInt8 type) { return (type & 0x7F) == picItem; }
inline bool IsUserItem(UInt8 type) { return (type & 0x7F) == userItem; }
inline bool IsEnabled(UInt8 type) { return (type & itemDisable) == 0; }
// A real control was made for the item (button, check box, radio button; not a resource control).
inline bool HasControl(UInt8 type) { return IsControlItem(type) && (type & 3) != resCtrl; }
