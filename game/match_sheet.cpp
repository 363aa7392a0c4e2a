// The score sheet dialog: the match record's numbers written into the template's items.
#include <cstdio>

#include "game/match.h"
#include "game/messages.h"
#include "graphics/grafport.h"
#include "graphics/port_scope.h"
#include "toolbox_ui/controls/control_manager.h"
#include "toolbox_ui/dialogs/dialog_manager.h"

namespace {

// Writes text into a static or editable text item, or into a control's title.
void SetItemText(DialogPtr dialog, std::int16_t itemNo, const char* text) {
  SInt16 type = 0;
  Handle item = nullptr;
  Rect box{};
  GetDItem(dialog, itemNo, &type, &item, &box);
  if (item == nullptr) return;
  // GetDItem returns the disable flag inside the type. Left in, a disabled text item would match
  // neither statText nor editText and would stay unfilled.
  const SInt16 kind = SInt16(type & ~itemDisable);
  if (kind == statText || kind == editText)
    SetIText(item, text);
  else if (kind >= ctrlItem && kind < statText)
    SetCTitle(reinterpret_cast<ControlHandle>(item), text);
}

}  // namespace

void ShowScoreSheet() {
  SetDAFont(3);
  DialogPtr dialog = GetNewDialog(InLanguage(kScoreSheetDialog), nullptr, reinterpret_cast<WindowPtr>(-1));
  if (dialog == nullptr) {
    SetDAFont(0);
    return;
  }
  {
    // This scope closes before DisposDialog, so the previous port is current again by the time the
    // dialog goes.
    PortScope scope(dialog);
    const SInt16 count = CountDITL(dialog);
    for (const auto& [itemNo, value] : ScoreSheetNumbers(matchRecord)) {
      // Leaves the whole loop, not just this item, so the pairs must come in ascending item order
      // or a later one that fits would be lost.
      if (itemNo > count) break;
      char text[16];
      std::snprintf(text, sizeof text, "%d", int(value));
      SetItemText(dialog, itemNo, text);
    }
    if (const std::int16_t k = ScoreSheetResultMessage(matchRecord); k != 0 && kScoreSheetResultItem <= count)
      SetItemText(dialog, kScoreSheetResultItem, GetGameString(k));
    SInt16 hit = 0;
    // Hits on other items change nothing; only item 1 closes the sheet.
    do {
      ModalDialog(nullptr, &hit);
    } while (hit != 1);
  }
  DisposDialog(dialog);
  SetDAFont(0);
}
