/*
 * Runs a small modeless window with two lines of text, a progress bar and a Cancel button.
 * OpenEndgameProgress creates it hidden, measures its frame, moves it to the place
 * PlaceEndgameProgress picks and shows it. SetEndgameProgress then redraws just the bar, while
 * UpdateEndgameProgress repaints everything from the same stored percentage. The window pointer
 * doubles as the open flag: closing, advancing, repainting and clicking do nothing while it is
 * null.
 */
#include "game/endgame_progress_window.h"

#include <algorithm>
#include <cmath>

#include "game/board_geometry.h"
#include "game/game_state.h"
#include "game/messages.h"
#include "graphics/grafport.h"
#include "graphics/port_scope.h"
#include "graphics/rect_math.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "toolbox_ui/controls/control_manager.h"
#include "toolbox_ui/menus/menu_manager.h"
#include "toolbox_ui/windows/window_manager.h"

WindowPtr endgameProgressWindow = nullptr;

namespace {

constexpr SInt16 kWindowWidth = 340;
constexpr SInt16 kWindowHeight = 112;
constexpr SInt16 kMargin = 12;
constexpr Rect kBar{60, kMargin, 74, 270};
constexpr Rect kPercentBox{58, 278, 76, SInt16(kWindowWidth - kMargin)};
constexpr Rect kCancelBox{82, SInt16(kWindowWidth - kMargin - 80), 102, SInt16(kWindowWidth - kMargin)};

ControlHandle cancelButton = nullptr;
int shownPercent = 0;

constexpr SInt16 kScreenMargin = 4;  // from the screen's edges and the menu bar
constexpr SInt16 kGap = 4;           // from the game window

// Rectangles that merely share an edge do not meet, as SectRect reports only a non-empty overlap.
bool Meets(const Rect& a, const Rect& b) {
  Rect common;
  return SectRect(&a, &b, &common);
}

bool Inside(const Rect& r, const Rect& area) {
  return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
}

Rect AtTopLeft(SInt16 left, SInt16 top, SInt16 width, SInt16 height) {
  return Rect{top, left, SInt16(top + height), SInt16(left + width)};
}

// The game window's frame and its message box on the screen (empty without the game window).
void GameWindowPlace(Rect* frame, Rect* messageBox) {
  *frame = *messageBox = Rect{0, 0, 0, 0};
  // The empty frame left here tells PlaceEndgameProgress that there is no game window to avoid.
  if (mainWindow == nullptr) return;
  *frame = (*reinterpret_cast<WindowPeek>(mainWindow)->strucRgn)->rgnBBox;
  // LocalToGlobal converts from the current port, so the game window's must be set first.
  PortScope port(mainWindow);
  Point topLeft{kMessageBoxRect.top, kMessageBoxRect.left};
  Point bottomRight{kMessageBoxRect.bottom, kMessageBoxRect.right};
  LocalToGlobal(&topLeft);
  LocalToGlobal(&bottomRight);
  *messageBox = Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

// Opened hidden where the frame's size can be measured, then moved to its place and shown.
void MoveToItsPlace(WindowPtr window) {
  const WindowPeek peek = reinterpret_cast<WindowPeek>(window);
  const Rect frame = (*peek->strucRgn)->rgnBBox;
  const Rect content = (*peek->contRgn)->rgnBBox;
  Rect gameFrame, messageBox;
  GameWindowPlace(&gameFrame, &messageBox);
  const Rect place = PlaceEndgameProgress(screenBits.bounds, MBarHeight, gameFrame, messageBox,
                                          SInt16(frame.right - frame.left), SInt16(frame.bottom - frame.top));
  // MoveWindow positions the content, not the frame, so the title bar and border are added. With
  // the frame at left 3, top 40 and the content at 4, 60, a place of 100, 24 moves the content to
  // 101, 44.
  MoveWindow(window, SInt16(place.left + content.left - frame.left), SInt16(place.top + content.top - frame.top),
             false);
}

void DrawBar() {
  Rect frame = kBar;
  FrameRect(&frame);
  Rect inside{SInt16(kBar.top + 1), SInt16(kBar.left + 1), SInt16(kBar.bottom - 1), SInt16(kBar.right - 1)};
  const int width = inside.right - inside.left;
  // The inside of the bar runs from 13 to 269, 256 pixels: 50 % splits it at 141, 1 % at 15.
  const SInt16 split = SInt16(inside.left + width * shownPercent / 100);
  Rect done = inside;
  done.right = split;
  Rect rest = inside;
  // Both parts are drawn each time, so a bar that restarts at 0 loses its old filling.
  rest.left = split;
  if (done.right > done.left) PaintRect(&done);
  if (rest.right > rest.left) EraseRect(&rest);
  Rect percentBox = kPercentBox;
  // The text is right-aligned and changes width, so the old digits must be erased first.
  EraseRect(&percentBox);
  char text[64];
  FormatGameText(text, sizeof text, GetGameString(kMsgEndgamePercent), 1, shownPercent);
  DrawStringAt(SInt16(kPercentBox.right - StringWidth(text)), SInt16(kBar.bottom - 2), text);
}

// Draws in the current port, which the caller has to set to this window. Line spacing comes from
// the font's own measures.
void DrawWindow() {
  FontInfo info{};
  GetFontInfo(&info);
  const SInt16 line = SInt16(info.ascent + info.descent + info.leading);
  DrawStringAt(kMargin, SInt16(kMargin + info.ascent), GetGameString(kMsgEndgamePreparing));
  DrawStringAt(kMargin, SInt16(kMargin + info.ascent + line + 4), GetGameString(kMsgEndgamePlayOn));
  DrawBar();
  DrawControls(endgameProgressWindow);
}

}  // namespace

void OpenEndgameProgress() {
  // Reset before the test below, so a window that is already open also starts again from 0.
  shownPercent = 0;
  if (endgameProgressWindow != nullptr) {
    SelectWindow(endgameProgressWindow);
    PortScope port(endgameProgressWindow);
    DrawBar();
    return;
  }
  const Rect bounds = AtTopLeft(kScreenMargin, SInt16(MBarHeight + 40), kWindowWidth, kWindowHeight);
  endgameProgressWindow = NewWindow(nullptr, &bounds, GetGameString(kMsgEndgameTitle), false, noGrowDocProc,
                                    reinterpret_cast<WindowPtr>(-1), true, 0);
  if (endgameProgressWindow == nullptr) return;
  MoveToItsPlace(endgameProgressWindow);
  ShowWindow(endgameProgressWindow);
  const Rect button = kCancelBox;
  cancelButton =
      NewControl(endgameProgressWindow, &button, GetGameString(kMsgEndgameCancel), true, 0, 0, 1, pushButProc, 0);
}

void CloseEndgameProgress() {
  if (endgameProgressWindow == nullptr) return;
  // The window's controls go with it.
  DisposeWindow(endgameProgressWindow);
  // Clearing the pointer turns later calls into no-ops and lets the next opening create a new
  // window.
  endgameProgressWindow = nullptr;
  cancelButton = nullptr;
}

void SetEndgameProgress(double fraction) {
  if (endgameProgressWindow == nullptr) return;
  const double clamped = fraction < 0 ? 0 : (fraction > 1 ? 1 : fraction);
  // Rounded down, so 0.999 still shows 99 and 100 appears only when the fraction reaches 1.
  const int percent = int(std::floor(clamped * 100.0));
  if (percent == shownPercent) return;
  // A menu held down over the window would lose its items under the bar and then put the old
  // pixels back over the new ones: the bar waits until it closes.
  const Rect frame = (*reinterpret_cast<WindowPeek>(endgameProgressWindow)->strucRgn)->rgnBBox;
  // Leaves before shownPercent changes, so the next call sees a difference again and draws the bar
  // then.
  if (orva_sous_menu_ouvert(&frame)) return;
  shownPercent = percent;
  PortScope port(endgameProgressWindow);
  DrawBar();
}

Rect PlaceEndgameProgress(const Rect& screen, SInt16 menuBarBottom, const Rect& gameFrame, const Rect& messageBox,
                          SInt16 width, SInt16 height) {
  // The usable area: an 800 by 600 screen with a menu bar ending at 20 gives 4 to 796 across and
  // 24 to 596 down.
  const Rect area{SInt16(std::max<int>(screen.top, menuBarBottom) + kScreenMargin), SInt16(screen.left + kScreenMargin),
                  SInt16(screen.bottom - kScreenMargin), SInt16(screen.right - kScreenMargin)};
  const Rect corner = AtTopLeft(SInt16(area.right - width), area.top, width, height);
  if (gameFrame.right <= gameFrame.left) return corner;
  // Below the game window, right edges lined up, but never left of the usable area.
  const SInt16 rightAligned = SInt16(std::max<int>(area.left, std::min<int>(gameFrame.right, area.right) - width));
  const Rect candidates[] = {
      AtTopLeft(rightAligned, SInt16(gameFrame.bottom + kGap), width, height),
      AtTopLeft(SInt16(gameFrame.right + kGap),
                SInt16(std::max<int>(area.top, std::min<int>(gameFrame.bottom, area.bottom) - height)), width, height),
  };
  // In that area, take a game frame ending at right 500, bottom 480 and a window of 342 by 132.
  // Below it would end at 616 and to the right at 846, so both fail and the corners are tried; the
  // top right one starts at 454, 24.
  for (const Rect& place : candidates)
    if (Inside(place, area) && !Meets(place, gameFrame)) return place;
  // Over the board: the top right corner where the game window sits as it opens; moved elsewhere,
  // the first other corner clear of the message box.
  const SInt16 left = area.left, right = SInt16(area.right - width), bottom = SInt16(area.bottom - height);
  const Rect corners[] = {corner, AtTopLeft(right, bottom, width, height), AtTopLeft(left, area.top, width, height),
                          AtTopLeft(left, bottom, width, height)};
  for (const Rect& place : corners)
    if (!Meets(place, messageBox)) return place;
  // Every corner covers part of the message box: settle for the top right.
  return corner;
}

void UpdateEndgameProgress() {
  if (endgameProgressWindow == nullptr) return;
  PortScope port(endgameProgressWindow);
  EraseRect(&endgameProgressWindow->portRect);
  DrawWindow();
}

// Only reports the press; closing the window and stopping the build are left to the caller.
bool ClickEndgameProgress(const EventRecord& event) {
  if (endgameProgressWindow == nullptr) return false;
  PortScope port(endgameProgressWindow);
  Point local = event.where;
  // Converts into the port set above; FindControl expects window coordinates.
  GlobalToLocal(&local);
  ControlHandle hit = nullptr;
  if (FindControl(local, endgameProgressWindow, &hit) == 0 || hit != cancelButton) return false;
  // TrackControl follows the mouse until release and gives 0 when it is let go outside the button.
  return TrackControl(hit, local, nullptr) != 0;
}
