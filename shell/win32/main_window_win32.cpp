/*
 * Creates, sizes, scrolls and destroys the main window, and turns its messages into calls to the
 * shell. The shell draws on a virtual screen that may be larger than the client area; resizing
 * decides which scroll bars are needed, and scrolling moves the visible part by changing the
 * shell's offsets. The window handle, its DC, the scroll bar sizes and the saved frame live in one
 * shared state, filled by Win32CreateMainWindow. The functions at the end pump one message at a
 * time and let the caller sleep until input, a wake or a timeout.
 */
#include "shell/win32/main_window_win32.h"

#include "shell/win32/win32.h"

#include <windowsx.h>

#include <cstdlib>
#include <cstring>

#include "memory_resources/system_error.h"
#include "shell/host_callbacks.h"
#include "shell/ui_hooks.h"
#include "shell/win32/win32_shell_state.h"
#include "shell/win32/wing_pixel_buffers.h"

namespace {

constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL;
constexpr int kLineStep = 8;
constexpr int kPageStep = 32;
constexpr UINT kOtherCopyWaitMs = 30000;

// Windows hides a standard scroll bar whose range is empty, so this also tells whether the bar is
// shown.
bool RangeEmpty(HWND hwnd, int bar) {
  int low = 0, high = 0;
  GetScrollRange(hwnd, bar, &low, &high);
  return low == high;
}

// Zero when no menu bar hook is installed.
std::int16_t MenuBarHeight() {
  ShellUiHooks& hooks = TheShellUiHooks();
  return hooks.menuBarBottom != nullptr ? hooks.menuBarBottom() : 0;
}

// The frame rectangle is the content rectangle that window creation turns back into this very
// window, so that a window saved at one size opens again at that size: the client area in screen
// coordinates with the scroll bars that are shown, less the bar allowance that creation adds to a
// window narrower (lower) than the minimum screen.
void UpdateFrame(HWND hwnd) {
  Win32ShellState& s = TheWin32Shell();
  RECT client{}, outer{};
  // On failure the last recorded frame stays.
  if (!GetClientRect(hwnd, &client) || !GetWindowRect(hwnd, &outer)) return;
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  LONG width = client.right + (RangeEmpty(hwnd, SB_VERT) ? 0 : s.vScrollWidth);
  LONG height = client.bottom + (RangeEmpty(hwnd, SB_HORZ) ? 0 : s.hScrollHeight);
  // Undoes the allowance of Win32CreateMainWindow: with a bar 17 pixels wide, creation adds 16 and
  // this takes 16 away.
  if (outer.right - outer.left < kMinimumScreenWidth) width -= s.vScrollWidth - 1;
  if (outer.bottom - outer.top < kMinimumScreenHeight) height -= s.hScrollHeight - 1;
  s.frame = RECT{origin.x, origin.y, origin.x + width, origin.y + height};
}

void Paint(HWND hwnd) {
  // The update rectangle is read before BeginPaint, which validates the region and would leave it
  // empty.
  RECT r{};
  if (!GetUpdateRect(hwnd, &r, FALSE) || IsRectEmpty(&r)) {
    ShellPaint(Rect{0, 0, 0, 0});  // only the painted flag
    return;
  }
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  // The long-lived window DC is preferred; the paint DC serves only when there is none.
  HDC target = TheWin32Shell().windowDC != nullptr ? TheWin32Shell().windowDC : ps.hdc;
  RealizeLayerPalette(target);
  ShellPaint(Rect{std::int16_t(r.top), std::int16_t(r.left), std::int16_t(r.bottom), std::int16_t(r.right)});
  EndPaint(hwnd, &ps);
}

// Returns 1 when realizing the palette changed colours, and then has the whole window repainted in
// them.
LRESULT PaletteMessage(HWND hwnd) {
  HDC dc = TheWin32Shell().windowDC;
  if (dc == nullptr) return 0;
  const bool changed = RealizeLayerPalette(dc);
  if (changed) InvalidateRect(hwnd, nullptr, TRUE);
  return changed ? 1 : 0;
}

LRESULT OrvaMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Answers at once, so that the copy waiting in FindOtherCopy need not wait for the activation
  // below.
  if (InSendMessage()) ReplyMessage(0);
  // 1 is the value FindOtherCopy sends to bring this window forward; any other is reported as an
  // error.
  if (wParam == 1) {
    SetActiveWindow(hwnd);
    ShowWindow(hwnd, SW_RESTORE);
    using SetForegroundProc = BOOL(WINAPI*)(HWND);
    if (HMODULE user = GetModuleHandleA("USER32.DLL")) {
      if (auto setForeground = reinterpret_cast<SetForegroundProc>(
              reinterpret_cast<void*>(GetProcAddress(user, "SetForegroundWindow")))) {
        setForeground(hwnd);
      }
    }
    return 0;
  }
  orva_erreur_systeme("Mauvais message Orva");
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Gives a signed distance, not a position, for orva_defile to limit. Requests not listed give 0.
int ScrollStep(HWND hwnd, int bar, WPARAM wParam) {
  int position = GetScrollPos(hwnd, bar);
  switch (LOWORD(wParam)) {
    case SB_LINEUP:
      return -kLineStep;
    case SB_LINEDOWN:
      return kLineStep;
    case SB_PAGEUP:
      return -kPageStep;
    case SB_PAGEDOWN:
      return kPageStep;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // The message carries the thumb's absolute position: at 40 with the thumb on 100, the step
      // is 60.
      return int(HIWORD(wParam)) - position;
    default:
      return 0;
  }
}

// Compares each top-level window's title with this program's own. TRUE goes on to the next window,
// FALSE stops at the match.
BOOL CALLBACK FindOtherCopy(HWND hwnd, LPARAM param) {
  char title[255] = {};
  GetWindowTextA(hwnd, title, 254);
  if (std::strcmp(title, TheWin32Shell().windowTitle) != 0) return TRUE;
  // The running copy answers once it pumps a message, which it does not do during the computer's
  // search; a copy that never answers must not keep this one waiting for ever. Either way one runs.
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(hwnd, TheWin32Shell().orvaMessage, 1, 0, SMTO_NORMAL, kOtherCopyWaitMs, &answer);
  *reinterpret_cast<bool*>(param) = true;
  return FALSE;
}

}  // namespace

Win32ShellState& TheWin32Shell() {
  static Win32ShellState state;
  return state;
}

// True when a window with the title exists, even if it did not answer in time. Call it before the
// main window is created, since that window bears the same title and would match.
bool orva_cherche_autre_instance() {
  bool found = false;
  EnumWindows(FindOtherCopy, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Takes the client size without the bars now shown, decides afresh which bars are needed, and
// gives the shell a virtual screen at least as large as it asks for. Both scroll positions return
// to zero.
void orva_redimensionne(int w, int h) {
  Win32ShellState& s = TheWin32Shell();
  HWND hwnd = s.mainWindow;
  // Showing or hiding a bar changes the client area and sends WM_SIZE back here; the flag stops
  // that nested call.
  if (s.resizing || hwnd == nullptr) return;
  s.resizing = true;
  // Adds back the room of the bars now shown, so the choice starts from the whole area.
  if (!RangeEmpty(hwnd, SB_HORZ)) h += s.hScrollHeight;
  if (!RangeEmpty(hwnd, SB_VERT)) w += s.vScrollWidth;
  std::int16_t neededW = 0, neededH = 0;
  ShellNeededScreenSize(&neededW, &neededH);
  bool horizontal = false, vertical = false;
  // One bar can make the other necessary. With 17-pixel bars, a need of 640 by 400 and an area of
  // 630 by 410, the width is short; the horizontal bar leaves 393 rows, which brings in the
  // vertical bar and leaves 613 columns. The ranges become 27 and 7.
  if (w < neededW) {
    horizontal = true;
    h -= s.hScrollHeight;
    if (h < neededH) {
      vertical = true;
      w -= s.vScrollWidth;
    }
  }
  // The same test starting from the height, for a width that was enough until the vertical bar
  // took its share. The flags keep a bar from being subtracted twice.
  if (h < neededH && !vertical) {
    vertical = true;
    w -= s.vScrollWidth;
    if (w < neededW && !horizontal) {
      horizontal = true;
      h -= s.hScrollHeight;
    }
  }
  // The visible part is recorded before w and h are raised to the size of the virtual screen.
  s.visibleWidth = std::int16_t(w);
  s.visibleHeight = std::int16_t(h);
  // A range of zero hides the bar.
  const int hRange = neededW - w > 0 ? neededW - w : 0;
  const int vRange = neededH - h > 0 ? neededH - h : 0;
  if (w < neededW) w = neededW;
  if (h < neededH) h = neededH;
  SetScrollRange(hwnd, SB_HORZ, 0, hRange, FALSE);
  SetScrollRange(hwnd, SB_VERT, 0, vRange, FALSE);
  ShellSetScrollOffsets(0, 0);
  SetScrollPos(hwnd, SB_VERT, 0, TRUE);
  SetScrollPos(hwnd, SB_HORZ, 0, TRUE);
  ShellScreenResized(std::int16_t(w), std::int16_t(h));
  s.resizing = false;
}

// Moves the view by d along one bar, limited to its range. The shell's offsets change before the
// window scrolls, so the strip uncovered is painted for the new position.
void orva_defile(int bar, int d) {
  HWND hwnd = TheWin32Shell().mainWindow;
  if (hwnd == nullptr) return;
  int low = 0, high = 0;
  GetScrollRange(hwnd, bar, &low, &high);
  const int p = GetScrollPos(hwnd, bar);
  // The largest offset is max - 1.
  if (p + d > high - 1) d = high - 1 - p;
  // The lower limit is applied last and wins when the range is empty: at position 0 with range 0,
  // a step of 8 first becomes -1 and then 0.
  if (p + d < low) d = low - p;
  if (d == 0) return;
  std::int16_t offsetH = 0, offsetV = 0;
  ShellScrollOffsets(&offsetH, &offsetV);
  if (bar == SB_HORZ) {
    offsetH = std::int16_t(offsetH + d);
    ShellSetScrollOffsets(offsetH, offsetV);
    // The picture moves against the offset: a step of 8 shifts it 8 pixels to the left.
    ScrollWindow(hwnd, -d, 0, nullptr, nullptr);
  } else {
    offsetV = std::int16_t(offsetV + d);
    ShellSetScrollOffsets(offsetH, offsetV);
    RECT rc;
    GetClientRect(hwnd, &rc);
    // The menu bar never scrolls.
    rc.top = MenuBarHeight() + (d > 0 ? d : 0);
    // With a menu bar of 20 and a step of 8, the rectangle starts at row 28, so its first row
    // lands on 20, just under the bar. Starting at 20 would push rows over the bar.
    ScrollWindow(hwnd, 0, -d, &rc, nullptr);
  }
  SetScrollPos(hwnd, bar, p + d, TRUE);
  // Paints the uncovered strip now instead of when the message queue is empty.
  UpdateWindow(hwnd);
}

// Cases that break also get the default handling at the end; those that return are finished here.
LRESULT CALLBACK orva_proc_fenetre(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Win32ShellState& s = TheWin32Shell();
  // The message number is held in a variable, so it cannot be a case label; zero means it has not
  // been set.
  if (s.orvaMessage != 0 && msg == s.orvaMessage) return OrvaMessage(hwnd, msg, wParam, lParam);
  // Signed, because a captured mouse can be left of or above the client area. Only the mouse
  // messages use these.
  const auto x = std::int16_t(GET_X_LPARAM(lParam));
  const auto y = std::int16_t(GET_Y_LPARAM(lParam));
  switch (msg) {
    case WM_DESTROY:
      PostQuitMessage(0);
      ShellWindowDestroyed();
      break;
    case WM_MOVE:
      UpdateFrame(hwnd);
      break;
    case WM_SIZE:
      orva_redimensionne(LOWORD(lParam), HIWORD(lParam));
      // The frame depends on which bars are shown, so it is computed after they are settled.
      UpdateFrame(hwnd);
      break;
    case WM_ACTIVATE:
      ShellActivated(LOWORD(wParam));
      return 0;
    case WM_PAINT:
      Paint(hwnd);
      break;
    case WM_CLOSE:
      // Returning 0 keeps the window open; otherwise the default handling destroys it.
      if (!ShellCloseRequested()) return 0;
      break;
    case WM_QUERYENDSESSION:
      return ShellCloseRequested() ? TRUE : FALSE;
    case WM_KEYDOWN:
      ShellKeyDown(unsigned(wParam));
      return 0;
    case WM_KEYUP:
      ShellKeyUp(unsigned(wParam));
      return 0;
    case WM_CHAR:
      ShellCharacter(std::uint8_t(wParam));
      return 0;
    case WM_SYSCHAR:
      ShellMenuShortcut(std::uint8_t(wParam));
      return 0;
    case WM_COMMAND:
      return 0;
    case WM_HSCROLL:
      orva_defile(SB_HORZ, ScrollStep(hwnd, SB_HORZ, wParam));
      break;
    case WM_VSCROLL:
      orva_defile(SB_VERT, ScrollStep(hwnd, SB_VERT, wParam));
      break;
    case WM_MOUSEMOVE:
      // Bit 0 is the left button, bit 1 the right.
      ShellMouseMoved(x, y, ((wParam & MK_LBUTTON) ? 1u : 0u) | ((wParam & MK_RBUTTON) ? 2u : 0u));
      break;
    case WM_LBUTTONDOWN:
      ShellMouseButton(kShellLeftButton, true, x, y);
      return 0;
    case WM_LBUTTONUP:
      ShellMouseButton(kShellLeftButton, false, x, y);
      return 0;
    case WM_RBUTTONDOWN:
      ShellMouseButton(kShellRightButton, true, x, y);
      return 0;
    case WM_RBUTTONUP:
      ShellMouseButton(kShellRightButton, false, x, y);
      return 0;
    case WM_QUERYNEWPALETTE:
      return PaletteMessage(hwnd);
    case WM_PALETTECHANGED:
      // This window's own change is ignored, or realizing the palette could answer itself without
      // end.
      if (HWND(wParam) == hwnd) break;
      return PaletteMessage(hwnd);
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Opens the window on the given content rectangle, or at a default place and size when there is
// none, and reports the final client area. Returns false if the class or the window cannot be
// made.
bool Win32CreateMainWindow(const HostRect* content, HostRect* clientOut) {
  Win32ShellState& s = TheWin32Shell();
  if (s.instance == nullptr) s.instance = GetModuleHandleA(nullptr);
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = orva_proc_fenetre;
  wc.hInstance = s.instance;
  wc.hIcon = LoadIconA(s.instance, kMainWindowIcon);
  wc.hCursor = nullptr;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kMainWindowClass;

  std::int16_t defaultW = 0, defaultH = 0;
  ShellDefaultScreenSize(&defaultW, &defaultH);
  RECT r = content != nullptr ? RECT{content->left, content->top, content->right, content->bottom}
                              : RECT{32, 32, 32 + defaultW, 32 + defaultH};
  s.frame = r;
  // This adds the borders and caption but not the scroll bars, which are allowed for below.
  AdjustWindowRect(&r, kWindowStyle, FALSE);
  // A class left from an earlier creation will do, so the window can be made again after it was
  // destroyed.
  if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  s.hScrollHeight = std::int16_t(GetSystemMetrics(SM_CYHSCROLL));
  s.vScrollWidth = std::int16_t(GetSystemMetrics(SM_CXVSCROLL));
  // UpdateFrame takes the same amount off again; change the two together.
  if (r.right - r.left < kMinimumScreenWidth) r.right += s.vScrollWidth - 1;
  if (r.bottom - r.top < kMinimumScreenHeight) r.bottom += s.hScrollHeight - 1;
  const int width = r.right - r.left, height = r.bottom - r.top;
  HWND hwnd = CreateWindowExA(0, kMainWindowClass, s.windowTitle, kWindowStyle, r.left, r.top, width, height, nullptr,
                              nullptr, s.instance, nullptr);
  if (hwnd == nullptr) return false;
  // A WM_SIZE sent while CreateWindowExA runs finds no main window and is not acted on by
  // orva_redimensionne, hence the explicit call below.
  s.mainWindow = hwnd;
  // Held until Win32DestroyMainWindow releases it.
  s.windowDC = GetDC(hwnd);
  ShowWindow(hwnd, SW_SHOW);
  // The resize routine takes a client size: given the outer size of the window, the virtual screen
  // would reach past the client area, and its right and bottom edges would never be seen.
  RECT client{};
  GetClientRect(hwnd, &client);
  orva_redimensionne(client.right - client.left, client.bottom - client.top);
  UpdateWindow(hwnd);
  // Read again, since the resize may have shown or hidden scroll bars.
  GetClientRect(hwnd, &client);
  if (clientOut != nullptr) {
    *clientOut = HostRect{std::int16_t(client.top), std::int16_t(client.left), std::int16_t(client.bottom),
                          std::int16_t(client.right)};
  }
  return true;
}

void Win32DestroyMainWindow() {
  Win32ShellState& s = TheWin32Shell();
  if (s.mainWindow == nullptr) return;
  HWND hwnd = s.mainWindow;
  if (s.windowDC != nullptr) {
    // A palette must not be deleted while a DC has it selected, so the stock one takes its place.
    SelectPalette(s.windowDC, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    ReleaseDC(hwnd, s.windowDC);
    s.windowDC = nullptr;
  }
  s.mainWindow = nullptr;  // no callbacks reach the layer during the destruction
  DestroyWindow(hwnd);
}

// Returns the frame last recorded, without asking the window.
bool Win32MainWindowFrame(HostRect* frameOut) {
  Win32ShellState& s = TheWin32Shell();
  if (s.mainWindow == nullptr || frameOut == nullptr) return false;
  *frameOut = HostRect{std::int16_t(s.frame.top), std::int16_t(s.frame.left), std::int16_t(s.frame.bottom),
                       std::int16_t(s.frame.right)};
  return true;
}

bool Win32DesktopRect(HostRect* out) {
  RECT r{};
  if (out == nullptr || !GetWindowRect(GetDesktopWindow(), &r)) return false;
  *out = HostRect{std::int16_t(r.top), std::int16_t(r.left), std::int16_t(r.bottom), std::int16_t(r.right)};
  return true;
}

// Handles at most one message and returns false when none was waiting, so a caller can loop until
// then. WM_QUIT is reported to the shell and counts as a message.
bool Win32PumpOneMessage() {
  MSG msg;
  if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT) ShellQuitMessage();
  // Turns key presses into the WM_CHAR and WM_SYSCHAR messages the window procedure handles.
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
  return true;
}

namespace {

// Auto-reset: a wake given while nobody waits ends the next wait.
HANDLE WakeEvent() {
  static HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  return event;
}

}  // namespace

// Does not say what ended the wait, so the caller has to look for messages itself. If the event
// could not be created, input and the timeout still end it.
void Win32WaitForMessage(std::uint32_t timeoutMs) {
  HANDLE wake = WakeEvent();
  // MWMO_INPUTAVAILABLE: messages the pump has already looked at end the wait too.
  MsgWaitForMultipleObjectsEx(wake != nullptr ? 1 : 0, wake != nullptr ? &wake : nullptr, DWORD(timeoutMs), QS_ALLINPUT,
                              MWMO_INPUTAVAILABLE);
}

// Several wakes before the next wait count as one.
void Win32WakeWait() {
  if (HANDLE wake = WakeEvent()) SetEvent(wake);
}
