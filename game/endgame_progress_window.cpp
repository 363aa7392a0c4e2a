#include "game/endgame_progress_window.h"

#include <cmath>

#include "game/messages.h"
#include "graphics/grafport.h"
#include "graphics/port_scope.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "toolbox_ui/controls/control_manager.h"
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

// Low on the screen's right, clear of the board's middle and of the move list above it.
Rect WindowBounds() {
  const Rect screen = screenBits.bounds;
  const SInt16 left = SInt16(screen.right - kWindowWidth - 8);
  const SInt16 top = SInt16(screen.bottom - kWindowHeight - 8);
  return Rect{top, left, SInt16(top + kWindowHeight), SInt16(left + kWindowWidth)};
}

void DrawBar() {
  Rect frame = kBar;
  FrameRect(&frame);
  Rect inside{SInt16(kBar.top + 1), SInt16(kBar.left + 1), SInt16(kBar.bottom - 1), SInt16(kBar.right - 1)};
  const int width = inside.right - inside.left;
  const SInt16 split = SInt16(inside.left + width * shownPercent / 100);
  Rect done = inside;
  done.right = split;
  Rect rest = inside;
  rest.left = split;
  if (done.right > done.left) PaintRect(&done);
  if (rest.right > rest.left) EraseRect(&rest);
  Rect percentBox = kPercentBox;
  EraseRect(&percentBox);
  char text[64];
  FormatGameText(text, sizeof text, GetGameString(kMsgEndgamePercent), 1, shownPercent);
  DrawStringAt(SInt16(kPercentBox.right - StringWidth(text)), SInt16(kBar.bottom - 2), text);
}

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
  shownPercent = 0;
  if (endgameProgressWindow != nullptr) {
    SelectWindow(endgameProgressWindow);
    PortScope port(endgameProgressWindow);
    DrawBar();
    return;
  }
  const Rect bounds = WindowBounds();
  endgameProgressWindow = NewWindow(nullptr, &bounds, GetGameString(kMsgEndgameTitle), true, noGrowDocProc,
                                    reinterpret_cast<WindowPtr>(-1), true, 0);
  if (endgameProgressWindow == nullptr) return;
  const Rect button = kCancelBox;
  cancelButton =
      NewControl(endgameProgressWindow, &button, GetGameString(kMsgEndgameCancel), true, 0, 0, 1, pushButProc, 0);
}

void CloseEndgameProgress() {
  if (endgameProgressWindow == nullptr) return;
  // The window's controls go with it.
  DisposeWindow(endgameProgressWindow);
  endgameProgressWindow = nullptr;
  cancelButton = nullptr;
}

void SetEndgameProgress(double fraction) {
  if (endgameProgressWindow == nullptr) return;
  const double clamped = fraction < 0 ? 0 : (fraction > 1 ? 1 : fraction);
  const int percent = int(std::floor(clamped * 100.0));
  if (percent == shownPercent) return;
  shownPercent = percent;
  PortScope port(endgameProgressWindow);
  DrawBar();
}

void UpdateEndgameProgress() {
  if (endgameProgressWindow == nullptr) return;
  PortScope port(endgameProgressWindow);
  EraseRect(&endgameProgressWindow->portRect);
  DrawWindow();
}

bool ClickEndgameProgress(const EventRecord& event) {
  if (endgameProgressWindow == nullptr) return false;
  PortScope port(endgameProgressWindow);
  Point local = event.where;
  GlobalToLocal(&local);
  ControlHandle hit = nullptr;
  if (FindControl(local, endgameProgressWindow, &hit) == 0 || hit != cancelButton) return false;
  return TrackControl(hit, local, nullptr) != 0;
}
