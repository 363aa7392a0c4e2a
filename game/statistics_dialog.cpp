// The statistics dialog: the counts of every level under both rule sets, the matches won and the
// longest capture; Reset puts them all back to zero.
#include <cstdio>

#include "game/commands.h"
#include "game/messages.h"
#include "game/statistics.h"
#include "graphics/grafport.h"
#include "toolbox_ui/dialogs/dialog_manager.h"

namespace {

constexpr std::int16_t kStatisticsDialog = 2004;
constexpr SInt16 kResetItem = 2;
constexpr SInt16 kFirstCountItem = 3;
constexpr SInt16 kMatchesItem = 33;
constexpr SInt16 kCaptureItem = 34;

void FillItems(DialogPtr dialog) {
  // Item numbers past the end of the dialog's list are skipped in `set`, so GetDItem is asked only
  // for items that exist.
  const SInt16 count = CountDITL(dialog);
  auto set = [&](SInt16 itemNo, const char* text) {
    if (itemNo > count) return;
    SInt16 type = 0;
    Handle item = nullptr;
    Rect box{};
    GetDItem(dialog, itemNo, &type, &item, &box);
    // The type carries the itemDisable bit for items that ignore clicks, so it is masked off
    // before the comparison; items other than static text keep their contents.
    if (item != nullptr && SInt16(type & ~itemDisable) == statText) SetIText(item, text);
  };
  char text[256];
  for (int r = 0; r < 2; ++r) {
    for (int l = 0; l < kLevelCount; ++l) {
      const std::uint32_t values[3] = {statistics.won[r][l], statistics.drawn[r][l], statistics.lost[r][l]};
      for (int k = 0; k < 3; ++k) {
        // Each rule set takes 15 items, three for each level: rule set 1, level 2, lost is item 3
        // + 15 + 6 + 2 = 26.
        std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(values[k]));
        set(SInt16(kFirstCountItem + r * 15 + l * 3 + k), text);
      }
    }
  }
  FormatGameText(text, sizeof text, GetGameString(kMsgStatisticsMatches), 1, long(statistics.matchesWon));
  set(kMatchesItem, text);
  FormatGameText(text, sizeof text, GetGameString(kMsgStatisticsCapture), 1, long(statistics.longestCapture));
  set(kCaptureItem, text);
}

}  // namespace

void ShowStatistics() {
  // Must come before GetNewDialog, since the font applies to dialogs created afterwards; both ways
  // out put font 0 back.
  SetDAFont(3);
  DialogPtr dialog = GetNewDialog(InLanguage(kStatisticsDialog), nullptr, reinterpret_cast<WindowPtr>(-1));
  if (dialog == nullptr) {
    SetDAFont(0);
    return;
  }
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(dialog);
  FillItems(dialog);
  SInt16 hit = 0;
  for (;;) {
    ModalDialog(nullptr, &hit);
    if (hit == 1) break;
    if (hit == kResetItem) {
      ResetStatistics();
      // The dialog stays open after a reset, so its texts are filled again from the zeroed counts.
      FillItems(dialog);
    }
  }
  // The old port returns before the dialog is disposed of, so the current port never points at a
  // freed window.
  SetPort(saved);
  DisposDialog(dialog);
  SetDAFont(0);
}
