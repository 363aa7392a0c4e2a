/*
 * Keeps a one-column list window in step with gameHistory and lets a finished game be browsed from
 * it. RefreshMoveList rebuilds all the rows from the history. ClickMoveList puts the clicked row's
 * position into liveBoard and the stone records, and EndPastPosition clears the board again. The
 * window and its list are created and disposed together, and refreshing, updating and clicking do
 * nothing while either is null.
 */
#include "game/move_list_window.h"

#include <algorithm>

#include "game/board_drawing.h"
#include "game/game_flow.h"
#include "game/game_state.h"
#include "game/messages.h"
#include "game/stone_records.h"
#include "graphics/grafport.h"
#include "graphics/port_scope.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "toolbox_ui/lists/list_manager.h"
#include "toolbox_ui/windows/window_manager.h"

WindowPtr moveListWindow = nullptr;

namespace {

// 260 x 340: beside the board where the screen has room, else over the board's right part.
constexpr SInt16 kWindowWidth = 260;
constexpr SInt16 kWindowHeight = 340;
constexpr SInt16 kScrollBarWidth = 15;

Rect WindowBounds() {
  const Rect screen = screenBits.bounds;
  // Keeps 8 pixels free at the right edge. A screen 1024 wide gives 756, cut to 652 below; one 800
  // wide gives 532, which overlaps the board.
  SInt16 left = SInt16(screen.right - kWindowWidth - 8);
  if (left > 652) left = 652;  // just right of the board's window
  return Rect{62, left, SInt16(62 + kWindowHeight), SInt16(left + kWindowWidth)};
}

ListHandle list = nullptr;
bool gameOver = false;
bool showingPast = false;

// Returns a copy, so the result outlives the next GetGameString call.
std::string Format(std::int16_t k, int count, long a, long b) {
  char text[256];
  FormatGameText(text, sizeof text, GetGameString(k), count, a, b);
  return text;
}

}  // namespace

std::string MoveListText(const UndoHistory& history, std::size_t index, bool twoPlayerNames) {
  if (index >= history.plies.size()) return {};
  const Ply& ply = history.plies[index];
  std::string text = std::to_string(index + 1) + ". ";
  const std::int16_t who = twoPlayerNames ? (ply.side == 0 ? kMsgListPlayer1 : kMsgListPlayer2)
                                          : (ply.side == 0 ? kMsgListYou : kMsgListComputer);
  // Appended at once, because the next GetGameString call overwrites the returned buffer.
  text += GetGameString(who);
  // A negative pit marks a pass, which has no stones or captures to report.
  if (ply.pit < 0) return text + GetGameString(kMsgListPass);
  // Each side has six consecutive pits, so side 1, pit 2 is entry 8. The count before the move is
  // the number of stones sown.
  const int sown = ply.before[std::size_t(6 * ply.side + ply.pit)];
  text += Format(sown == 1 ? kMsgListPitOne : kMsgListPit, 2, ply.pit + 1, sown);
  const int store = StoreIndex(ply.side);
  // The capture is the growth of the mover's store: from 10 to 13 reads as 3.
  const int captured = ply.after[std::size_t(store)] - ply.before[std::size_t(store)];
  if (captured > 0) text += Format(kMsgListCaptures, 1, captured, 0);
  return text;
}

ListHandle MoveListHandle() { return list; }

void OpenMoveList() {
  if (moveListWindow != nullptr) {
    SelectWindow(moveListWindow);
    return;
  }
  const Rect bounds = WindowBounds();
  moveListWindow = NewWindow(nullptr, &bounds, GetGameString(kMsgListTitle), true, noGrowDocProc,
                             reinterpret_cast<WindowPtr>(-1), true, 0);
  if (moveListWindow == nullptr) return;
  PortScope port(moveListWindow);
  Rect view = moveListWindow->portRect;
  // The list's vertical scroll bar is drawn just outside its view, so the view gives up that
  // width.
  view.right = SInt16(view.right - kScrollBarWidth);
  // Top, left, bottom, right: no rows yet, and one column.
  const Rect data{0, 0, 0, 1};
  list = LNew(&view, &data, Point{0, 0}, 0, moveListWindow, true, false, false, true);
  if (list == nullptr) {
    DisposeWindow(moveListWindow);
    moveListWindow = nullptr;
    return;
  }
  (*list)->selFlags = lOnlyOne;
  RefreshMoveList();
}

void CloseMoveList() {
  if (moveListWindow == nullptr) return;
  // The list goes before its window, because its scroll bar belongs to that window.
  if (list != nullptr) LDispose(list);
  list = nullptr;
  DisposeWindow(moveListWindow);
  moveListWindow = nullptr;
  EndPastPosition();
}

void ToggleMoveList() {
  if (moveListWindow != nullptr)
    CloseMoveList();
  else
    OpenMoveList();
}

void RefreshMoveList() {
  if (list == nullptr || moveListWindow == nullptr) return;
  PortScope port(moveListWindow);
  // Drawing stays off while the rows are replaced, so the list is not redrawn for each one.
  LDoDraw(false, list);
  const SInt16 rows = SInt16((*list)->dataBounds.bottom);
  if (rows > 0) LDelRow(rows, 0, list);
  // The cap keeps row numbers within the 16 bits of SInt16.
  const std::size_t count = std::min<std::size_t>(gameHistory.plies.size(), 30000);
  if (count > 0) LAddRow(SInt16(count), 0, list);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string text = MoveListText(gameHistory, i, twoPlayerGame != 0);
    LSetCell(text.data(), SInt16(text.size()), Cell{SInt16(i), 0}, list);
  }
  // The current move: the last one on the board.
  if (gameHistory.cursor > 0 && gameHistory.cursor <= count)
    LSetSelect(true, Cell{SInt16(gameHistory.cursor - 1), 0}, list);
  LDoDraw(true, list);
  // Scrolls to the selected cell, so it must follow the selection above.
  LAutoScroll(list);
  InvalRect(&moveListWindow->portRect);
}

void UpdateMoveList() {
  if (list == nullptr || moveListWindow == nullptr) return;
  PortScope port(moveListWindow);
  EraseRect(&moveListWindow->portRect);
  LUpdate(moveListWindow->visRgn, list);
}

void ClickMoveList(const EventRecord& event) {
  if (list == nullptr || moveListWindow == nullptr) return;
  PortScope port(moveListWindow);
  Point local = event.where;
  GlobalToLocal(&local);
  // Runs before the browsing test, so scrolling and selecting work during a game too.
  LClick(local, event.modifiers, list);
  // Browsing is for a finished game: during one, the board stays the game's.
  if (!gameOver || gameRequested) return;
  Cell selected{0, 0};
  // Searches from the first cell onward and leaves the selected cell's position in the variable.
  if (!LGetSelect(true, &selected, list)) return;
  const std::size_t row = std::size_t(selected.v);
  if (row >= gameHistory.plies.size() || mainWindow == nullptr) return;
  PortScope board(mainWindow);
  // Overwrites the live board itself, with no copy kept; the history and its cursor stay
  // unchanged.
  liveBoard = gameHistory.plies[row].after;
  RestoreStones(gameHistory.plies[row].stonesAfter);
  showingPast = true;
  RedrawBoard();
}

bool ShowingPastPosition() { return showingPast; }

void EndPastPosition() {
  if (!showingPast) return;
  showingPast = false;
  // Once a new game is requested only the flag is dropped, and the board is left alone.
  if (gameRequested || mainWindow == nullptr) return;
  PortScope port(mainWindow);
  ClearBoard(liveBoard);
  RedrawBoard();
}

void SetMoveListGameOver(bool over) { gameOver = over; }
