// The who-starts and end-of-game dialogs.
#include <cstdio>
#include <cstring>

#include "game/commands.h"
#include "game/display_services.h"
#include "game/engine/board.h"
#include "game/engine/random_range.h"
#include "game/game_flow.h"
#include "game/game_state.h"
#include "game/keyboard_play.h"
#include "game/messages.h"
#include "graphics/color_icon.h"
#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"
#include "graphics/port_scope.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "toolbox_ui/dialogs/dialog_manager.h"
#include "toolbox_ui/windows/window_manager.h"

namespace {

constexpr std::int16_t kDialogFont = 3;
constexpr std::int16_t kTitleFont = 20;
constexpr std::int16_t kHumanChoiceIcon = 134;
constexpr std::int16_t kComputerChoiceIcon = 135;
constexpr std::int16_t kSmallStoneIcon = 131;
constexpr std::int16_t kWhoStartsPause = 120;

// The Window Manager reads a pointer of -1 as "in front of all other windows".
WindowPtr InFront() { return reinterpret_cast<WindowPtr>(-1); }

// What the end-of-game dialog's drawing routines read while it is open.
CIconHandle smallStone = nullptr;
EndOfGameCounts shownCounts{};

// Loads the icon for this one drawing and releases it again; with no such icon nothing is drawn.
void PlotIcon(std::int16_t id, const Rect& r) {
  if (CIconHandle icon = GetCIcon(id)) {
    PlotCIcon(&r, icon);
    DisposCIcon(icon);
  }
}

// Lays 8-pixel stones in rows from the box's top left, then writes the number near the bottom
// right. In a box 100 wide a row holds 12 stones (96 pixels): the 13th would end at 104, so it
// starts a new row 9 pixels lower.
void DrawStoneCount(DialogPtr dialog, SInt16 itemNo) {
  SInt16 type = 0;
  Handle item = nullptr;
  Rect box{};
  GetDItem(dialog, itemNo, &type, &item, &box);
  // Keeps the index below within the six counts: item 2 reads counts[0], item 7 reads counts[5].
  if (itemNo < 2 || itemNo > 7) return;
  const int count = shownCounts.counts[itemNo - 2];
  SInt16 h = box.left, v = box.top;
  // Without the icon the loop draws nothing, but the number still appears.
  for (int i = 0; i < count && smallStone != nullptr; ++i) {
    if (h + 8 > box.right) {  // the next square would pass the right edge: a new row
      h = box.left;
      v = SInt16(v + 9);
    }
    const Rect square{v, h, SInt16(v + 8), SInt16(h + 8)};
    PlotCIcon(&square, smallStone);
    h = SInt16(h + 8);
  }
  char text[16];
  std::snprintf(text, sizeof text, "%d", count);
  TextFont(kDialogFont);
  TextSize(12);
  MoveTo(SInt16(box.right - 32), SInt16(box.bottom - 14));
  DrawString(text);
  TextSize(0);
}

// The box's bottom serves as the baseline of the text. The font goes back to the dialog's own
// afterwards, since the other items are drawn in the same port.
void DrawEndTitle(DialogPtr dialog, SInt16 itemNo) {
  SInt16 type = 0;
  Handle item = nullptr;
  Rect box{};
  GetDItem(dialog, itemNo, &type, &item, &box);
  char title[256];
  std::snprintf(title, sizeof title, "%s", GetGameString(shownCounts.titleMessage));
  MoveTo(box.left, box.bottom);
  TextFont(kTitleFont);
  TextSize(20);
  DrawText(title, 0, SInt16(std::strlen(title)));
  TextFont(kDialogFont);
  TextSize(0);
}

// The who-starts dialog by keyboard: the left arrow picks the player on the left (you), the right
// arrow the computer, Escape cancels; Return stays without effect (see ChooseFirstPlayer).
bool WhoStartsFilter(DialogPtr dialog, EventRecord* event, SInt16* itemHit) {
  if (event->what == keyDown || event->what == autoKey) {
    // The low byte of a key event's message holds the character code.
    switch (std::uint8_t(event->message & 0xFF)) {
      case kLeftArrowCharacter:
        *itemHit = 3;
        // Returning true ends this ModalDialog call with the item set above, as if it had been
        // clicked.
        return true;
      case kRightArrowCharacter:
        *itemHit = 4;
        return true;
      case kEscapeCharacter:
        *itemHit = 1;
        return true;
      default:
        break;
    }
  }
  return orva_filtre_standard(dialog, event, itemHit);
}

}  // namespace

bool DrawHumanFirst() { return RandomRange(0, 10000) > 5000; }

// Loops until Cancel or one of the two players is hit, then shows the result of the draw in the
// same dialog. A false return leaves *humanFirst untouched, and every way out sets the dialog font
// back to 0.
bool ChooseFirstPlayer(bool* humanFirst) {
  SetDAFont(kDialogFont);
  PortScope scope;
  DialogPtr dialog = GetNewDialog(InLanguage(kWhoStartsDialog), nullptr, InFront());
  if (dialog == nullptr) {
    SetDAFont(0);
    return false;
  }
  // Item 1 is Cancel, not a default button: a Return (from closing the previous dialog, say) must
  // not cancel the next game, nor a match between its games.
  DPeek(dialog)->aDefItem = 0;
  SInt16 hit = 0;
  do {
    ModalDialog(WhoStartsFilter, &hit);
  } while (hit != 1 && hit != 3 && hit != 4);
  if (hit == 1) {
    DisposDialog(dialog);
    SetDAFont(0);
    return false;
  }
  // No more events are handled from here on, so the Cancel button is taken away.
  HideDItem(dialog, 1);
  // The choice does not sway the draw.
  const bool first = DrawHumanFirst();
  *humanFirst = first;
  // What follows draws straight into the dialog, outside any update event, so its port must be
  // current.
  SetPort(dialog);
  SInt16 type = 0;
  Handle item = nullptr;
  Rect box{};
  GetDItem(dialog, hit, &type, &item, &box);
  BackColor(GetDialogBackColor());
  EraseRect(&box);
  PlotIcon(hit == 3 ? kHumanChoiceIcon : kComputerChoiceIcon, box);
  // The stone appears only when the human starts, whichever side was picked. For a box at top 50,
  // left 20 it covers 90 to 98 down and 48 to 56 across.
  if (first) {
    const Rect mark{SInt16(box.top + 40), SInt16(box.left + 28), SInt16(box.top + 48), SInt16(box.left + 36)};
    PlotIcon(kSmallStoneIcon, mark);
  }
  GetDItem(dialog, 2, &type, &item, &box);
  if (item != nullptr) SetIText(item, GetGameString(first ? kMsgHumanFirst : kMsgComputerFirst));
  // 120 ticks are two seconds, time to read the result before the dialog goes.
  TheGameDisplayServices().delay(kWhoStartsPause);
  DisposDialog(dialog);
  SetDAFont(0);
  return true;
}

// The stores must already include the stones left in the pits, so captures are found by
// subtraction: a store of 30 with 4 left gives 26, 4 and 30. The title compares whole stores.
EndOfGameCounts EndOfGameFor(std::int16_t store0, std::int16_t store1, std::int16_t rest0, std::int16_t rest1) {
  EndOfGameCounts c{};
  c.counts[0] = std::int16_t(store0 - rest0);
  c.counts[1] = rest0;
  c.counts[2] = store0;
  c.counts[3] = std::int16_t(store1 - rest1);
  c.counts[4] = rest1;
  c.counts[5] = store1;
  c.titleMessage = store0 > store1 ? kMsgHumanWon : store1 > store0 ? kMsgComputerWon : kMsgDraw;
  return c;
}

void ShowEndOfGame(std::int16_t rest0, std::int16_t rest1) {
  smallStone = GetCIcon(kSmallStoneIcon);
  SetDAFont(kDialogFont);
  PortScope scope;
  DialogPtr dialog = GetNewDialog(InLanguage(kEndOfGameDialog), nullptr, InFront());
  if (dialog == nullptr) {
    if (smallStone != nullptr) DisposCIcon(smallStone);
    smallStone = nullptr;
    SetDAFont(0);
    return;
  }
  // The drawing routines receive only a dialog and an item number, so the counts must be in place
  // before anything is drawn.
  shownCounts = EndOfGameFor(liveBoard[kStoreOfSide0], liveBoard[kStoreOfSide1], rest0, rest1);
  if (twoPlayerGame && shownCounts.titleMessage != kMsgDraw)
    shownCounts.titleMessage = shownCounts.titleMessage == kMsgHumanWon ? kMsgPlayer1Won : kMsgPlayer2Won;
  for (SInt16 itemNo = 2; itemNo <= 8; ++itemNo) {
    SInt16 type = 0;
    Handle item = nullptr;
    Rect box{};
    GetDItem(dialog, itemNo, &type, &item, &box);
    // The disable flag is masked out for the test only; SetDItem gets the type back with the flag
    // intact.
    if ((type & ~itemDisable) != userItem) continue;
    SetDItem(dialog, itemNo, type, UserItemHandle(itemNo == 8 ? DrawEndTitle : DrawStoneCount), &box);
  }
  ShowWindow(dialog);
  SInt16 hit = 0;
  do {
    ModalDialog(nullptr, &hit);
  } while (hit != 1);
  DisposDialog(dialog);
  // Released only after the dialog is gone, because its drawing routines use the icon.
  if (smallStone != nullptr) DisposCIcon(smallStone);
  smallStone = nullptr;
  SetDAFont(0);
}
