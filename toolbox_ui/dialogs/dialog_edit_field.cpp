// Choosing and installing the current edit field of a dialog.
#include "toolbox_ui/dialogs/dialog_edit_field.h"

#include "memory_resources/memory_manager.h"
#include "toolbox_ui/dialogs/dialog_item_list.h"
#include "toolbox_ui/textedit/textedit.h"

namespace {

// HideDItem hides an item by moving its box to the right, so the left edge alone tells whether a
// field is hidden.
bool Qualifies(const UInt8* item) {
  return item != nullptr && IsEditText(ItemType(item)) && ItemRect(item).left < kHiddenItemThreshold;
}

}  // namespace

void orva_oublie_champ(DialogPtr d) {
  DialogPeek dp = DPeek(d);
  if (dp->textH) {
    (*dp->textH)->hText = nullptr;
    (*dp->textH)->teLength = 0;
    (*dp->textH)->selStart = (*dp->textH)->selEnd = 0;
  }
  dp->editField = -1;
}

void orva_rend_champ_courant(DialogPtr d, SInt16 itemNo, SInt16 selStart, SInt16 selEnd) {
  DialogPeek dp = DPeek(d);
  UInt8* item = orva_item(dp->items, itemNo);
  if (item == nullptr || dp->textH == nullptr) return;
  Handle text = ItemHandle(item);
  const Rect box = ItemRect(item);
  TEPtr t = *dp->textH;
  t->hText = text;
  const Size size = text ? GetHandleSize(text) : 0;
  // Cut to 32767 so that every position in the text also fits the signed 16-bit selection
  // arguments; a 40000-byte text is edited as its first 32767 bytes.
  t->teLength = UInt16(size > 32767 ? 32767 : size);
  t->destRect = box;
  t->viewRect = box;
  // A one-line field scrolls sideways: give its wrapping rectangle some room to the right.
  if (box.bottom - box.top < 2 * t->lineHeight) t->destRect.right = SInt16(t->destRect.right + 33);
  // editField counts from 0 and item numbers from 1: item 3 is stored as 2.
  dp->editField = SInt16(itemNo - 1);
  // The line breaks depend on the text, length and rectangle, so all of them must be set before
  // this call.
  TECalText(dp->textH);
  t = *dp->textH;
  const SInt32 length = t->teLength;
  // For a 10-character text, 0 to 32767 becomes 0 to 10, and 8 to 5 becomes 5 to 5.
  SInt32 start = selStart < 0 ? 0 : selStart, end = selEnd < 0 ? 0 : selEnd;
  if (start > length) start = length;
  if (end > length) end = length;
  if (start > end) start = end;
  t->selStart = UInt16(start);
  t->selEnd = UInt16(end);
}

void orva_champ_suivant(DialogPtr d) {
  DialogPeek dp = DPeek(d);
  const SInt16 count = orva_nombre_items(dp->items);
  if (count == 0) return;
  const SInt16 current = SInt16(dp->editField + 1);  // 0 when none
  SInt16 n = current;
  for (SInt16 step = 0; step < count; ++step) {
    // With 4 items, 4 is followed by 4 % 4 + 1 = 1, and 0 (no current field) by 1. After count
    // steps the search is back at the current item.
    n = SInt16(n % count + 1);
    if (Qualifies(orva_item(dp->items, n))) {
      orva_rend_champ_courant(d, n, 0, 32767);
      return;
    }
  }
  orva_oublie_champ(d);
}
