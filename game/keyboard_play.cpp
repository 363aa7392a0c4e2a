/*
 * Lets the keyboard choose and play a pit, keeping the choice as a column that is turned into a
 * pit number only when needed. HandlePlayKey moves the focus or plays the pit, and HoverPoint
 * feeds the focused pit to the hover marks until the mouse moves. The mark is painted as part of
 * the board, so each change sets the state first and then redraws the pits concerned. Suspending
 * hides the mark but keeps the column.
 */
#include "game/keyboard_play.h"

#include "game/board_drawing.h"
#include "game/board_geometry.h"
#include "game/display_services.h"
#include "game/engine/move_legality.h"
#include "game/engine/options.h"
#include "game/game_flow.h"
#include "game/game_state.h"
#include "game/hover_marks.h"
#include "graphics/pen.h"
#include "graphics/port_scope.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/shapes.h"

std::int16_t keyboardFocusPit = -1;

namespace {

constexpr SInt16 kFocusInset = 3;
constexpr SInt16 kFocusPen = 3;

bool suspended = false;
// The mouse when the keyboard took the focus: moving it away hands the hover back to the mouse.
Point mouseAtFocus{-32768, -32768};

// The focus is kept as a column, 0 the leftmost; the pit under it is in the row of whoever plays.
std::int16_t PitOfColumn(std::int16_t column) {
  // The top row is numbered from right to left: with 12 pits, column 0 is pit 11 and column 5 is
  // pit 6.
  return sideToPlay == 0 ? column : std::int16_t(kPitCount - 1 - column);
}

bool FocusShown() { return keyboardFocusPit >= 0 && !suspended && awaitingHumanMove && gameRequested; }

void RedrawFocusPit(std::int16_t column) {
  // Column -1 means no focus, so callers may pass the old or current focus without testing it.
  if (column < 0 || column > 5 || mainWindow == nullptr) return;
  Rect r;
  PitRect(PitOfColumn(column), &r);
  RgnHandle rgn = NewRgn();
  if (rgn == nullptr) return;
  RectRgn(rgn, &r);
  DrawBoardRegion(mainWindow, rgn);
  DisposeRgn(rgn);
}

// An empty pit is refused before the legality test of the chosen rules is asked.
bool PitPlayable(std::int16_t column) {
  const std::int16_t pit = PitOfColumn(column);
  if (liveBoard[std::size_t(pit)] == 0) return false;
  return rules != 0 ? IsRelayMoveLegal(liveBoard, pit) : IsStandardMoveLegal(liveBoard, pit);
}

void MoveFocusTo(std::int16_t pit) {
  if (pit == keyboardFocusPit) return;
  const std::int16_t old = keyboardFocusPit;
  EraseHoverMarks();
  keyboardFocusPit = pit;
  {
    // The mouse is read with the game window as the current port, so that it is in the same
    // coordinates as the point HoverPoint later compares with it.
    PortScope port(mainWindow);
    TheGameDisplayServices().getMouse(&mouseAtFocus);
  }
  // The focus has already moved, so this redraw leaves the old pit without its mark and the next
  // one adds it to the new pit.
  RedrawFocusPit(old);
  RedrawFocusPit(pit);
  // The count box, the landing mark and the hover help describe the new pit at once.
  ForgetHoverPosition();
  lastHoverPit = kForceHover;
}

}  // namespace

std::int16_t NextFocusPit(std::int16_t from, std::uint8_t key, bool backwards, const bool playable[6]) {
  if (key == kLeftArrowCharacter) return from < 0 ? std::int16_t(5) : std::int16_t(from > 0 ? from - 1 : 0);
  if (key == kRightArrowCharacter) return from < 0 ? std::int16_t(0) : std::int16_t(from < 5 ? from + 1 : 5);
  if (key != kTabCharacter) return from;
  const int step = backwards ? 5 : 1;  // 5 is one step back, round the six pits
  // With no focus, the start is chosen so that the first step lands on an end: forwards (5 + 1) %
  // 6 = 0, backwards (0 + 5) % 6 = 5. The sixth try comes back to the starting pit itself.
  int pit = from < 0 ? (backwards ? 0 : 5) : from;
  for (int tried = 0; tried < 6; ++tried) {
    pit = (pit + step) % 6;
    if (playable[pit]) return std::int16_t(pit);
  }
  return from;
}

bool HandlePlayKey(const EventRecord& event) {
  if (!gameRequested || !awaitingHumanMove || mainWindow == nullptr) return false;
  const std::uint8_t key = std::uint8_t(event.message & 0xFF);
  if (key == kReturnCharacter || key == kEnterCharacter) {
    if (keyboardFocusPit < 0) return true;  // nothing chosen yet: the arrows or Tab choose
    PlayHumanPit(PitOfColumn(keyboardFocusPit));
    return true;
  }
  if (key != kLeftArrowCharacter && key != kRightArrowCharacter && key != kTabCharacter) return false;
  bool playable[6];
  for (std::int16_t pit = 0; pit < 6; ++pit) playable[pit] = PitPlayable(pit);
  MoveFocusTo(NextFocusPit(keyboardFocusPit, key, (event.modifiers & shiftKey) != 0, playable));
  return true;
}

void ClearKeyboardFocus() {
  if (keyboardFocusPit < 0) return;
  const std::int16_t old = keyboardFocusPit;
  keyboardFocusPit = -1;
  RedrawFocusPit(old);
  lastHoverPit = kForceHover;
}

Point HoverPoint(Point mouse) {
  if (keyboardFocusPit < 0) return mouse;
  // Any difference from the position saved when the focus last moved ends keyboard hovering.
  if (mouse.h != mouseAtFocus.h || mouse.v != mouseAtFocus.v) {
    ClearKeyboardFocus();
    return mouse;
  }
  Rect r;
  PitRect(PitOfColumn(keyboardFocusPit), &r);
  // A Point holds the vertical coordinate first.
  return Point{SInt16((r.top + r.bottom) / 2), SInt16((r.left + r.right) / 2)};
}

void SuspendKeyboardFocus() {
  if (suspended) return;
  suspended = true;
  RedrawFocusPit(keyboardFocusPit);
}

void ResumeKeyboardFocus() {
  if (!suspended) return;
  suspended = false;
  RedrawFocusPit(keyboardFocusPit);
}

void DrawKeyboardFocus(GrafPtr port) {
  if (!FocusShown() || port == nullptr) return;
  PortScope scope(port);
  Rect r;
  PitRect(PitOfColumn(keyboardFocusPit), &r);
  InsetRect(&r, kFocusInset, kFocusInset);
  PenNormal();
  PenSize(kFocusPen, kFocusPen);
  FrameRect(&r);
  PenNormal();
}
