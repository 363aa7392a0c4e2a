// The main window under Wine: creation at the saved or default place, the window procedure's
// messages arriving as toolbox events, the registered message and the single-instance search,
// scroll bars of the resize routine, the close hook and activation.
#include "shell/win32/main_window_win32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "memory_resources/system_error.h"
#include "shell/events.h"
#include "shell/host_callbacks.h"
#include "shell/host_rect.h"
#include "shell/layer_settings.h"
#include "shell/shell_state.h"
#include "shell/ui_hooks.h"
#include "shell/win32/tests/clipboard_lock.h"
#include "shell/win32/win32_host.h"
#include "shell/win32/win32_shell_state.h"

namespace {

// Creates the real main window, sends messages to its window procedure and checks the toolbox
// events, scroll offsets, recorded errors and flags that result. SetUp installs the host and hooks
// that report into these globals, and gives the window a title unique to the process. Create opens
// the window and pumps the queue, leaving the handle in the shared shell state. Destroying the
// window sets the global quit flag, so a test that opens a second window must first destroy the
// old one, drain the queue and clear the flag, as TearDown does at the end.
int gScreenSetUps = 0;
Rect gLastScreen{};
bool gAllowClose = true;
int gScrapPuts = 0;

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallHost(&TheWin32Host());
    Win32ShellState& s = TheWin32Shell();
    s.orvaMessage = RegisterWindowMessageA(kOrvaMessageName);
    // Other test programs may have their windows open on the same desktop.
    title_ = "Tolka-" + std::to_string(GetCurrentProcessId());
    // The shell state keeps only the pointer, so title_ must stay unchanged while the window is in
    // use.
    s.windowTitle = title_.c_str();
    ShellUiHooks& hooks = TheShellUiHooks();
    // Start from default hooks, so that only those set below are active.
    hooks = ShellUiHooks{};
    hooks.screenSetUp = [](const Rect& r) {
      ++gScreenSetUps;
      gLastScreen = r;
    };
    hooks.confirmQuit = [] { return gAllowClose; };
    hooks.scrapPutText = [](const char*, std::int32_t) { ++gScrapPuts; };
    gScreenSetUps = 0;
    gAllowClose = true;
    gScrapPuts = 0;
    ResetEventState();
    ClearRecordedSystemErrors();
    SetSystemErrorHandler(nullptr);
  }
  void TearDown() override {
    // The window goes first, while hooks and host are still installed, because destroying it runs
    // the window procedure. The flag is cleared afterwards, since the destruction sets it.
    Win32DestroyMainWindow();
    Drain();
    gShellQuitFlag = false;
    TheShellUiHooks() = ShellUiHooks{};
    ResetEventState();
    InstallHost(nullptr);
  }
  std::string title_;
  static void Drain() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // A quit message left by a destroyed window is dropped, and the loop goes on until the queue
      // is empty.
      if (msg.message == WM_QUIT) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  // A null content asks for the default place. The check inside is non-fatal because a function
  // returning a value cannot use ASSERT, so callers test the handle themselves.
  static HWND Create(const HostRect* content = nullptr) {
    HostRect client{};
    EXPECT_TRUE(Win32CreateMainWindow(content, &client));
    Drain();
    return TheWin32Shell().mainWindow;
  }
  static EventRecord Take() {
    EventRecord e{};
    EventAvail(everyEvent, &e);
    if (e.what != nullEvent) FlushEvents(SInt16(1 << e.what), 0);
    return e;
  }
};

TEST_F(MainWindowTest, OpensAtTheDefaultPlaceWideEnoughForTheGameWindowsFrame) {
  const std::int16_t savedBorder = gBorderWidth;
  gBorderWidth = 4;
  HWND hwnd = Create();
  // Put back before the first assertion that can leave the test, so a failure does not carry the
  // changed border into later tests.
  gBorderWidth = savedBorder;
  ASSERT_NE(hwnd, nullptr);
  char title[64] = {}, klass[64] = {};
  GetWindowTextA(hwnd, title, sizeof title);
  GetClassNameA(hwnd, klass, sizeof klass);
  EXPECT_STREQ(title, title_.c_str());
  // A fresh state is examined because SetUp has replaced the title in the live one.
  EXPECT_STREQ(Win32ShellState{}.windowTitle, "Tolka");
  EXPECT_STREQ(klass, "FenMac");
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_NE(TheWin32Shell().windowDC, nullptr);
  ASSERT_GT(gScreenSetUps, 0) << "the resize routine set up the screen";
  // The virtual screen is the client area: all of it visible, none of it past the window. It is
  // a 640-pixel content's frame (4 on either side) wider than the minimum screen.
  RECT client{};
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 648);
  EXPECT_EQ(client.bottom, 450);
  EXPECT_EQ(gLastScreen.right, 648);
  EXPECT_EQ(gLastScreen.bottom, 450);
  HostRect frame{};
  // The frame is the client area in screen coordinates, so its right edge is 32 + 648 = 680
  // whatever the thickness of the window's own border.
  ASSERT_TRUE(Win32MainWindowFrame(&frame));
  EXPECT_EQ(frame.left, 32);
  EXPECT_EQ(frame.top, 32);
  EXPECT_EQ(frame.right, 32 + 648);
  EXPECT_EQ(frame.bottom, 32 + 450);
}

TEST_F(MainWindowTest, OpensAtTheSavedArea) {
  const HostRect saved{60, 100, 60 + 500, 100 + 700};  // top, left, bottom, right
  HWND hwnd = Create(&saved);
  ASSERT_NE(hwnd, nullptr);
  // The client origin is compared, not the outer corner: the saved area describes the content
  // without title bar or borders.
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  EXPECT_EQ(origin.x, 100);
  EXPECT_EQ(origin.y, 60);
}

// The area saved at exit opens the same window again, also when scroll bars are shown.
TEST_F(MainWindowTest, SavedFrameOpensTheSameWindowAgain) {
  // The first area is 640 by 450; the second, 400 by 300, is too small for the virtual screen.
  for (const Rect content : {Rect{40, 50, 40 + 450, 50 + 640}, Rect{70, 90, 70 + 300, 90 + 400}}) {
    const HostRect hostContent = ToHostRect(content);
    HWND hwnd = Create(&hostContent);
    ASSERT_NE(hwnd, nullptr);
    HostRect frame{};
    ASSERT_TRUE(Win32MainWindowFrame(&frame));
    EXPECT_TRUE(FromHostRect(frame) == content)
        << frame.left << " " << frame.top << " " << frame.right << " " << frame.bottom;
    // The outer rectangle is compared too, so an error in converting between content and window
    // size cannot build up from one run to the next.
    RECT outer{};
    GetWindowRect(hwnd, &outer);
    Win32DestroyMainWindow();
    Drain();
    gShellQuitFlag = false;
    HWND again = Create(&frame);
    RECT outerAgain{};
    GetWindowRect(again, &outerAgain);
    EXPECT_TRUE(EqualRect(&outer, &outerAgain));
    Win32DestroyMainWindow();
    Drain();
    gShellQuitFlag = false;
  }
}

TEST_F(MainWindowTest, MouseAndKeyMessagesBecomeEvents) {
  HWND hwnd = Create();
  ASSERT_NE(hwnd, nullptr);
  // SendMessage calls the window procedure directly, so the events are queued in this order
  // without pumping messages.
  SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 25));
  SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(16, 26));
  SendMessageA(hwnd, WM_CHAR, 'a', 0);
  SendMessageA(hwnd, WM_CHAR, 0xE9, 0);  // é in code page 1252
  SendMessageA(hwnd, WM_KEYDOWN, VK_LEFT, 0);
  SendMessageA(hwnd, WM_KEYDOWN, 'A', 0);  // printable keys come through WM_CHAR only
  SendMessageA(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(1, 2));

  EventRecord e{};
  // EventAvail leaves the event in the queue, so the loop below meets the same mouseDown again as
  // its first entry.
  ASSERT_TRUE(EventAvail(everyEvent, &e));
  EXPECT_EQ(e.what, mouseDown);
  EXPECT_EQ(e.where.h, 15);
  EXPECT_EQ(e.where.v, 25);
  EXPECT_NE(e.modifiers & btnState, 0);
  // Seven messages give six events, as the key-down of 'A' adds none. The é arrives as 0x8E, its
  // Mac Roman code, the left arrow as character 28, and the right button as an ordinary mouseDown.
  const SInt16 expected[][2] = {{mouseDown, 0},  {mouseUp, 0},  {keyDown, 'a'},
                                {keyDown, 0x8E}, {keyDown, 28}, {mouseDown, 0}};
  for (const auto& want : expected) {
    EventRecord got{};
    ASSERT_TRUE(GetNextEvent(everyEvent, &got));
    EXPECT_EQ(got.what, want[0]);
    if (want[0] == keyDown) {
      EXPECT_EQ(got.message & 0xFFFF, want[1]);
    }
  }
  EXPECT_FALSE(EventAvail(everyEvent, &e));
}

TEST_F(MainWindowTest, RegisteredMessageRestoresTheWindowOrReportsABadRequest) {
  HWND hwnd = Create();
  ASSERT_NE(hwnd, nullptr);
  ShowWindow(hwnd, SW_MINIMIZE);
  Drain();
  EXPECT_EQ(SendMessageA(hwnd, TheWin32Shell().orvaMessage, 1, 0), 0);
  Drain();
  EXPECT_FALSE(IsIconic(hwnd));
  EXPECT_TRUE(RecordedSystemErrors().empty());
  // 1 is the request to restore the window; 7 is not a known request and leaves exactly one
  // recorded error.
  SendMessageA(hwnd, TheWin32Shell().orvaMessage, 7, 0);
  ASSERT_EQ(RecordedSystemErrors().size(), 1u);
  EXPECT_EQ(RecordedSystemErrors()[0], "Mauvais message Orva");
}

TEST_F(MainWindowTest, SingleInstanceSearchWantsTheExactTitle) {
  HWND hwnd = Create();
  ASSERT_NE(hwnd, nullptr);
  ShowWindow(hwnd, SW_MINIMIZE);
  Drain();
  EXPECT_TRUE(orva_cherche_autre_instance());
  Drain();
  EXPECT_FALSE(IsIconic(hwnd)) << "the copy found was brought back";
  // A title that merely begins with it does not count.
  SetWindowTextA(hwnd, (title_ + " 2").c_str());
  EXPECT_FALSE(orva_cherche_autre_instance());
  // Dropping the first letter checks that a title matching only at its end is refused as well.
  SetWindowTextA(hwnd, title_.substr(1).c_str());
  EXPECT_FALSE(orva_cherche_autre_instance());
}

TEST_F(MainWindowTest, SmallWindowGetsScrollBarsThatStopShortOfTheirMaximum) {
  HWND hwnd = Create();
  ASSERT_NE(hwnd, nullptr);
  // The wanted client size is 400 by 300. AdjustWindowRect grows it by the borders and moves left
  // and top below zero, hence the differences passed to SetWindowPos.
  RECT outer{0, 0, 400, 300};
  AdjustWindowRect(&outer, GetWindowLongA(hwnd, GWL_STYLE), FALSE);
  SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
  Drain();
  int low = 0, high = 0;
  GetScrollRange(hwnd, SB_HORZ, &low, &high);
  EXPECT_GT(high, 0);
  const int hMax = high;
  GetScrollRange(hwnd, SB_VERT, &low, &high);
  EXPECT_GT(high, 0);
  EXPECT_GE(gLastScreen.right, 640) << "the virtual screen keeps its needed size";

  // Far more pages than the range needs, so the offset must be stopped by its limit.
  for (int i = 0; i < 200; ++i) SendMessageA(hwnd, WM_HSCROLL, SB_PAGEDOWN, 0);
  std::int16_t h = 0, v = 0;
  ShellScrollOffsets(&h, &v);
  EXPECT_EQ(h, hMax - 1) << "max - 1 is the largest offset";
  EXPECT_EQ(GetScrollPos(hwnd, SB_HORZ), hMax - 1);
  SendMessageA(hwnd, WM_HSCROLL, SB_LINEUP, 0);
  ShellScrollOffsets(&h, &v);
  // One line is 8 pixels, counted back from the limit of max - 1.
  EXPECT_EQ(h, hMax - 1 - 8);
  // The high word carries the thumb position, which becomes the offset directly.
  SendMessageA(hwnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5), 0);
  ShellScrollOffsets(&h, &v);
  EXPECT_EQ(v, 5);

  // Large enough again: no bars, offsets back to 0.
  RECT big{0, 0, 700, 500};
  AdjustWindowRect(&big, GetWindowLongA(hwnd, GWL_STYLE), FALSE);
  SetWindowPos(hwnd, nullptr, 0, 0, big.right - big.left, big.bottom - big.top, SWP_NOMOVE | SWP_NOZORDER);
  Drain();
  GetScrollRange(hwnd, SB_HORZ, &low, &high);
  EXPECT_EQ(high, 0);
  GetScrollRange(hwnd, SB_VERT, &low, &high);
  EXPECT_EQ(high, 0);
  ShellScrollOffsets(&h, &v);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(v, 0);
}

TEST_F(MainWindowTest, CloseHookDecidesAndDestroyingSetsTheQuitFlag) {
  HWND hwnd = Create();
  ASSERT_NE(hwnd, nullptr);
  gAllowClose = false;
  SendMessageA(hwnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_FALSE(gShellQuitFlag);
  // The end-of-session query asks the same hook, but a yes only answers the question: the window
  // is still there for the WM_CLOSE below.
  EXPECT_EQ(SendMessageA(hwnd, WM_QUERYENDSESSION, 0, 0), FALSE);
  gAllowClose = true;
  EXPECT_EQ(SendMessageA(hwnd, WM_QUERYENDSESSION, 0, 0), TRUE);
  SendMessageA(hwnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(gShellQuitFlag);
  // WM_CLOSE has already destroyed the window, so the stale handles are cleared before TearDown
  // asks for its destruction again.
  TheWin32Shell().mainWindow = nullptr;
  TheWin32Shell().windowDC = nullptr;
}

TEST_F(MainWindowTest, OnlyFullActivationTakesTheClipboardOver) {
  ClipboardTestLock lock;
  HWND hwnd = Create();
  ASSERT_NE(hwnd, nullptr);
  ASSERT_TRUE(OpenClipboard(hwnd));
  EmptyClipboard();
  // The clipboard requires movable memory; 4 bytes hold "abc" and its terminator.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
  std::memcpy(GlobalLock(block), "abc", 4);
  GlobalUnlock(block);
  // On success the system owns the block, so it is not freed here.
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
  // Creating the window may already have activated it, so counting starts afresh here.
  gScrapPuts = 0;
  SendMessageA(hwnd, WM_ACTIVATE, WA_CLICKACTIVE, 0);
  EXPECT_EQ(gScrapPuts, 0);
  SendMessageA(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(gScrapPuts, 1);
}

}  // namespace
