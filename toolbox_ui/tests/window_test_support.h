// Test support for the Window Manager: a 640 x 480 screen, a scripted mouse behind the toolbox's
// event hooks, and helpers to read the screen buffer and regions.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/palette.h"
#include "graphics/portable_pixel_buffers.h"
#include "graphics/region.h"
#include "graphics/text.h"
#include "memory_resources/system_error.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/menus/menu_manager.h"
#include "toolbox_ui/windows/window_manager.h"

namespace wm_test {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// The mouse as a list of samples: each StillDown() call moves to the next sample and reports its
// button; after the last sample the button is up.
struct ScriptedMouse {
  struct Sample {
    Point where;
    SInt16 buttons;  // bit 0 left, bit 1 right
  };
  std::vector<Sample> samples;
  std::size_t index = 0;
  bool doubleClick = false;
  SInt16 modifiers = 0;
  std::vector<void*> activated, deactivated;
  std::vector<Point> postedClicks;

  bool pendingUp = false;  // a release not yet taken as a mouseUp event
  long idleCalls = 0;
  void Advance() {
    if (index >= samples.size()) return;
    const SInt16 before = Buttons();
    ++index;
    if (before != 0 && Buttons() == 0) pendingUp = true;
  }
  Point Where() const {
    if (samples.empty()) return Point{0, 0};
    return samples[index < samples.size() ? index : samples.size() - 1].where;
  }
  SInt16 Buttons() const { return index < samples.size() ? samples[index].buttons : 0; }
  // A press at `from`, moves through `path`, release at the last point.
  void Press(Point from, std::initializer_list<Point> path = {}, SInt16 buttons = 1) {
    samples.clear();
    index = 0;
    pendingUp = false;
    idleCalls = 0;
    samples.push_back({from, buttons});
    for (Point p : path) samples.push_back({p, buttons});
    samples.push_back({samples.back().where, 0});
  }
};

inline ScriptedMouse*& TheMouse() {
  static ScriptedMouse* mouse = nullptr;
  return mouse;
}

inline void InstallScriptedMouse(ScriptedMouse* scripted) {
  TheMouse() = scripted;
  ToolboxEventHooks& h = TheToolboxEventHooks();
  h = ToolboxEventHooks{};
  h.button = [] { return TheMouse()->Buttons(); };
  h.stillDown = [] {
    ScriptedMouse& m = *TheMouse();
    m.Advance();
    return m.Buttons() != 0 && !m.pendingUp;
  };
  h.mouseGlobal = [] { return TheMouse()->Where(); };
  // Each call takes one sample; the mouseUp of a release waits in the "queue" until taken.
  h.getNextEvent = [](SInt16 mask, EventRecord* e) {
    ScriptedMouse& m = *TheMouse();
    *e = EventRecord{};
    m.Advance();
    e->where = m.Where();
    if (m.pendingUp && (mask & mUpMask)) {
      m.pendingUp = false;
      e->what = mouseUp;
      return true;
    }
    if (m.index >= m.samples.size() && ++m.idleCalls > 100000) {
      // A loop that waits for an event the script never gives: fail instead of hanging.
      ADD_FAILURE() << "a tracking loop kept waiting after the scripted mouse ended";
      e->what = mouseUp;
      return true;
    }
    return false;
  };
  h.flushEvents = [](SInt16 which, SInt16) {
    if (which & mUpMask) TheMouse()->pendingUp = false;
  };
  h.waitDoubleClick = [] { return TheMouse()->doubleClick; };
  h.modifiers = [] { return TheMouse()->modifiers; };
  h.setPendingActivate = [](void* w) { TheMouse()->activated.push_back(w); };
  h.setPendingDeactivate = [](void* w) { TheMouse()->deactivated.push_back(w); };
  h.postClickAt = [](Point p) { TheMouse()->postedClicks.push_back(p); };
}

inline Rect R(int top, int left, int bottom, int right) {
  return Rect{SInt16(top), SInt16(left), SInt16(bottom), SInt16(right)};
}

inline UInt8* ScreenPixels() { return GetOffscreenBits(&screenBits); }
inline int ScreenStride() { return GetOffscreenStride(&screenBits); }
inline UInt8 Pixel(int x, int y) { return ScreenPixels()[y * ScreenStride() + x]; }
inline void FillScreenRect(const Rect& r, UInt8 index) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) ScreenPixels()[y * ScreenStride() + x] = index;
}
// Every pixel of r has the index.
inline bool AllPixels(const Rect& r, UInt8 index) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (Pixel(x, y) != index) return false;
  return true;
}
// No pixel of r has the index.
inline bool NoPixel(const Rect& r, UInt8 index) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (Pixel(x, y) == index) return false;
  return true;
}

// A region from rectangles (union), for comparisons.
struct Rgn {
  RgnHandle h = NewRgn();
  Rgn() = default;
  explicit Rgn(std::initializer_list<Rect> rects) {
    RgnHandle piece = NewRgn();
    for (const Rect& r : rects) {
      RectRgn(piece, &r);
      UnionRgn(h, piece, h);
    }
    DisposeRgn(piece);
  }
  ~Rgn() { DisposeRgn(h); }
  Rgn(const Rgn&) = delete;
  Rgn& operator=(const Rgn&) = delete;
  operator RgnHandle() const { return h; }
};
// a minus b, into out.
inline RgnHandle Minus(RgnHandle a, RgnHandle b, const Rgn& out) {
  DiffRgn(a, b, out.h);
  return out.h;
}
inline bool Same(RgnHandle a, RgnHandle b) { return EqualRgn(a, b); }
inline std::string Box(RgnHandle r) {
  const Rect b = (*r)->rgnBBox;
  return std::to_string(b.top) + "," + std::to_string(b.left) + "," + std::to_string(b.bottom) + "," +
         std::to_string(b.right);
}

// A marker colour no frame, desktop or erase uses; inverting it twice (the xor outlines of dragging)
// gives it back.
inline UInt8 MarkerIndex() {
  for (int i = 1; i < 256; ++i)
    if (i != 10 && i != 11 && i != 226 && invertTable[invertTable[i]] == i && invertTable[i] != i) return UInt8(i);
  return 5;
}
#define kMarker (MarkerIndex())

// The screen, a fresh Window Manager and a scripted mouse for each test.
class WindowTest : public ::testing::Test {
 protected:
  ScriptedMouse mouse;
  void SetUp() override {
    if (screenBufferId == 0) {
      ThePortablePixelBuffers().SetWindowSize(kScreenWidth, kScreenHeight);
      Rect screen{0, 0, kScreenHeight, kScreenWidth};
      InitGrafScreen(&screen);
      InitFonts();
    }
    InstallScriptedMouse(&mouse);
    while (WindowList) DisposeWindow(AsWindow(WindowList));
    wmActiveWindow = nullptr;
    MBarHeight = 0;
    wmBorderWidth = 4;
    InitWindows();
    orva_redessine_tout();
    ClearRecordedSystemErrors();
  }
  void TearDown() override {
    while (WindowList) DisposeWindow(AsWindow(WindowList));
    TheToolboxEventHooks() = ToolboxEventHooks{};
  }
  // A document window (zoomable, with close box) with content at r.
  WindowPtr Document(const Rect& r, const char* title = "Document", SInt16 procID = zoomDocProc, bool visible = true) {
    return NewWindow(nullptr, &r, title, visible, procID, reinterpret_cast<WindowPtr>(-1), true, 0);
  }
};

}  // namespace wm_test

#include <cstdio>
#include <filesystem>

#include "memory_resources/file_open_hook.h"
#include "memory_resources/resource_manager.h"

namespace wm_test {

// Opens WLANG.RSR then WINIT.RSR of the build tree, as InitGraf does; false when they are not built.
// Why OpenSystemFiles failed. The build makes the files before the programs that read them, so a
// missing one is a fault to report, not a reason to pass.
inline std::string MissingSystemFiles() {
#ifdef TOLKA_SYSTEM_FILES_DIR
  return std::string("WINIT.RSR and WLANG.RSR cannot be opened in \"") + TOLKA_SYSTEM_FILES_DIR +
         "\" (the build compiles them into share/tolka of the build tree)";
#else
  return "this test program is not told where the build puts WINIT.RSR and WLANG.RSR (TOLKA_SYSTEM_FILES_DIR)";
#endif
}

inline bool OpenSystemFiles() {
#ifdef TOLKA_SYSTEM_FILES_DIR
  static short winit = -1;
  if (winit > 0) return true;
  static std::string path;
  const FileOpenFunction previous =
      SetFileOpenHook([](const char*, const char* mode, short) { return std::fopen(path.c_str(), mode); });
  short refs[2] = {-1, -1};
  const char* names[2] = {"WLANG.RSR", "WINIT.RSR"};
  for (int i = 0; i < 2; ++i) {
    path = std::string(TOLKA_SYSTEM_FILES_DIR) + "/" + names[i];
    if (std::filesystem::exists(path)) refs[i] = OpenResFile(names[i]);
  }
  SetFileOpenHook(previous);
  if (refs[0] < 0 || refs[1] < 0) return false;
  winit = refs[1];
  return true;
#else
  return false;
#endif
}

}  // namespace wm_test
