// Test support for the Menu and Control Managers: the Window Manager's screen, a resource file
// holding a readable test font and the layer's control pictures (tables made from the art's
// indexed PNGs), a scripted event source behind the event hooks, and screen pictures as PNG files and
// hashes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/png/port_png.h"
#include "graphics/rect_math.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/tests/resource_file_builder.h"
#include "tests/support/golden_image.h"
#include "toolbox_ui/controls/control_manager.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/menus/menu_internal.h"
#include "toolbox_ui/menus/menu_manager.h"
#include "toolbox_ui/menus/menu_resource_format.h"
#include "toolbox_ui/tests/control_test_pictures.h"
#include "toolbox_ui/tests/menu_test_font.h"
#include "toolbox_ui/tests/window_test_support.h"

namespace menu_test {

using wm_test::R;

inline void Put16(std::vector<UInt8>& v, int x) {
  v.push_back(UInt8((x >> 8) & 0xFF));
  v.push_back(UInt8(x & 0xFF));
}
inline void Put32(std::vector<UInt8>& v, UInt32 x) {
  Put16(v, int(x >> 16));
  Put16(v, int(x & 0xFFFF));
}
inline void PutP(std::vector<UInt8>& v, const std::string& s) {
  v.push_back(UInt8(s.size()));
  for (char c : s) v.push_back(UInt8(c));  // (a range insert draws a false bounds warning from GCC 12)
}

// A test picture as a version 2 'PICT': an 8-bit PackBitsRect whose colour table holds the
// indexes it uses with their colours.
inline std::vector<UInt8> PictFromPixels(const TestPicture& pic) {
  std::vector<UInt8> out;
  const int width = pic.width, height = pic.height;
  const int rowBytes = width < 8 ? 8 : width;
  Put16(out, 0);
  for (int v : {0, 0, height, width}) Put16(out, v);
  Put16(out, 0x0011);
  Put16(out, 0x02FF);
  Put16(out, 0x0C00);
  for (int i = 0; i < 24; ++i) out.push_back(0);
  Put16(out, 0x0098);
  Put16(out, 0x8000 | rowBytes);
  for (int v : {0, 0, height, width}) Put16(out, v);
  Put16(out, 0);  // pmVersion
  Put16(out, 0);  // packType
  Put32(out, 0);  // packSize
  Put32(out, 72u << 16);
  Put32(out, 72u << 16);
  Put16(out, 0);  // pixelType
  Put16(out, 8);  // pixelSize
  Put16(out, 1);  // cmpCount
  Put16(out, 8);  // cmpSize
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);  // ctSeed
  Put16(out, 0);  // ctFlags
  Put16(out, int(pic.colors.size()) - 1);
  for (const std::vector<UInt16>& c : pic.colors)
    for (UInt16 v : c) Put16(out, v);
  for (int v : {0, 0, height, width}) Put16(out, v);  // srcRect
  for (int v : {0, 0, height, width}) Put16(out, v);  // dstRect
  Put16(out, 0);                                      // srcCopy
  for (int y = 0; y < height; ++y) {
    std::vector<UInt8> row(pic.pixels.begin() + std::ptrdiff_t(y) * width,
                           pic.pixels.begin() + std::ptrdiff_t(y + 1) * width);
    row.resize(std::size_t(rowBytes), row.back());
    std::vector<UInt8> packed;
    for (std::size_t i = 0; i < row.size(); i += 128) {
      const std::size_t n = std::min<std::size_t>(128, row.size() - i);
      packed.push_back(UInt8(n - 1));
      packed.insert(packed.end(), row.begin() + std::ptrdiff_t(i), row.begin() + std::ptrdiff_t(i + n));
    }
    out.push_back(UInt8(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
  }
  if (out.size() & 1) out.push_back(0);
  Put16(out, 0x00FF);
  out[0] = UInt8(out.size() >> 8);
  out[1] = UInt8(out.size());
  return out;
}

// The control pictures of the art, by resource ID.
inline std::vector<BuiltResource> ControlPictures() {
  std::vector<BuiltResource> out;
  for (const TestPicture& pic : ControlTestPictures())
    out.push_back(BuiltResource{FourCC("PICT"), pic.id, std::nullopt, 0, PictFromPixels(pic)});
  return out;
}

// 'MENU' bytes: id, flags, title, items (text, icon, key, mark, style).
struct ItemDef {
  std::string text;
  UInt8 icon = 0, key = 0, mark = 0, style = 0;
};
inline std::vector<UInt8> MenuBytes(SInt16 id, UInt32 flags, const std::string& title,
                                    const std::vector<ItemDef>& items, bool terminator = true) {
  std::vector<UInt8> v;
  Put16(v, id);
  for (int i = 0; i < 4; ++i) Put16(v, 0);
  Put32(v, flags);
  PutP(v, title);
  for (const ItemDef& it : items) {
    PutP(v, it.text);
    v.push_back(it.icon);
    v.push_back(it.key);
    v.push_back(it.mark);
    v.push_back(it.style);
  }
  if (terminator) v.push_back(0);
  return v;
}
inline std::vector<UInt8> PString(const std::string& s) {
  std::vector<UInt8> v;
  PutP(v, s);
  return v;
}

// A resource file for one test, opened on construction and closed and removed at the end.
class TestResourceFile {
 public:
  explicit TestResourceFile(const std::vector<BuiltResource>& resources) {
    path_ = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_menus.rsr";
    WriteBytes(path_, BuildResourceFile(resources).Bytes());
    ref_ = OpenResFile(path_.c_str());
    EXPECT_GT(ref_, 0);
  }
  ~TestResourceFile() {
    if (ref_ > 0) CloseResFile(ref_);
    std::remove(path_.c_str());
  }
  TestResourceFile(const TestResourceFile&) = delete;
  TestResourceFile& operator=(const TestResourceFile&) = delete;

 private:
  std::string path_;
  short ref_ = 0;
};

// A script of mouse and keyboard input. Every GetNextEvent or Button call takes the next step:
// the mouse moves to its point and its event (if any) is handed out. Past the end the mouse rests
// far away with the button up, and a mouse-up there ends any menu.
struct EventScript {
  struct Step {
    Point mouse;
    SInt16 what;  // nullEvent: only a move
    SInt32 message;
    SInt16 buttons;
  };
  std::vector<Step> steps;
  std::size_t next = 0;
  Point mouse{0, 0};
  SInt16 buttons = 0;
  int overruns = 0;
  int flushes = 0;

  EventScript& Move(int h, int v, bool down = true) {
    steps.push_back({Point{SInt16(v), SInt16(h)}, nullEvent, 0, SInt16(down ? 1 : 0)});
    return *this;
  }
  EventScript& Up(int h, int v) {
    steps.push_back({Point{SInt16(v), SInt16(h)}, mouseUp, 0, 0});
    return *this;
  }
  EventScript& Down(int h, int v) {
    steps.push_back({Point{SInt16(v), SInt16(h)}, mouseDown, 0, 1});
    return *this;
  }
  EventScript& Key(UInt8 ch) {
    const Point at = steps.empty() ? mouse : steps.back().mouse;
    steps.push_back({at, keyDown, SInt32(ch), 0});
    return *this;
  }
  const Step* Take() {
    if (next >= steps.size()) {
      ++overruns;
      mouse = Point{SInt16(wm_test::kScreenHeight - 1), SInt16(wm_test::kScreenWidth - 1)};
      buttons = 0;
      return nullptr;
    }
    const Step& s = steps[next++];
    mouse = s.mouse;
    buttons = s.buttons;
    return &s;
  }
};

inline EventScript*& TheScript() {
  static EventScript* s = nullptr;
  return s;
}

inline void InstallScript(EventScript* script) {
  TheScript() = script;
  ToolboxEventHooks& h = TheToolboxEventHooks();
  h.mouseGlobal = [] { return TheScript()->mouse; };
  h.getNextEvent = [](SInt16, EventRecord* e) {
    *e = EventRecord{};
    EventScript& s = *TheScript();
    const EventScript::Step* step = s.Take();
    e->where = s.mouse;
    if (!step) {
      e->what = mouseUp;
      return true;
    }
    e->what = step->what;
    e->message = step->message;
    return step->what != nullEvent;
  };
  h.button = [] {
    EventScript& s = *TheScript();
    s.Take();
    return s.buttons;
  };
  h.stillDown = [] {
    EventScript& s = *TheScript();
    s.Take();
    return s.buttons != 0;
  };
  h.flushEvents = [](SInt16, SInt16) { TheScript()->flushes++; };
}

// FNV-1a of a screen rectangle's pixels.
inline UInt32 ScreenHash(const Rect& r) {
  UInt32 h = 2166136261u;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) h = (h ^ wm_test::Pixel(x, y)) * 16777619u;
  return h;
}

// Writes a screen rectangle as a PNG beside the test program, for looking at (host builds with
// the PNG writer only).
inline void WriteScreenPng(const Rect& r, const std::string& name) {
#if __has_include(<png.h>)
  const int stride = wm_test::ScreenStride();
  WritePixelsPNG(wm_test::ScreenPixels() + r.top * stride + r.left, r.right - r.left, r.bottom - r.top, stride,
                 name.c_str());
#else
  (void)r;
  (void)name;
#endif
}

// A screen rectangle's pixels through the layer's palette, for comparing with a golden image.
inline golden::Image ScreenImage(const Rect& r) {
  const int stride = wm_test::ScreenStride();
  return golden::ImageOfLayerPixels(wm_test::ScreenPixels() + r.top * stride + r.left, r.right - r.left,
                                    r.bottom - r.top, stride);
}

// Entry i of the menu list (read by value: the entries are packed).
inline MenuHandle Entry(int i) {
  MenuHandle m = orva_entrees_liste()[i].menu;
  return m;
}
inline SInt16 EntryLeft(int i) {
  SInt16 left = orva_entrees_liste()[i].titleLeft;
  return left;
}

inline std::vector<UInt8> Screen(const Rect& r) {
  std::vector<UInt8> v;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) v.push_back(wm_test::Pixel(x, y));
  return v;
}

// The Window Manager's screen and fonts, the menus' test resources, InitMenus, and the script.
class MenuControlTest : public wm_test::WindowTest {
 protected:
  EventScript script;
  std::unique_ptr<TestResourceFile> file;

  virtual std::vector<BuiltResource> ExtraResources() { return {}; }

  void SetUp() override {
    WindowTest::SetUp();
    std::vector<BuiltResource> resources = {
        font_test::FontResource(0, 12, MenuTestStrike()),
        font_test::FontResource(1, 12, MenuTestStrike()),
    };
    for (BuiltResource& r : ControlPictures()) resources.push_back(r);
    for (BuiltResource& r : ExtraResources()) resources.push_back(r);
    file = std::make_unique<TestResourceFile>(resources);
    ClearMenuBar();
    InitMenus();
    InstallScript(&script);
    ClearRecordedSystemErrors();
  }
  void TearDown() override {
    ClearMenuBar();
    for (MenuHandle m : made) DisposeMenu(m);
    made.clear();
    file.reset();
    WindowTest::TearDown();
  }
  std::vector<MenuHandle> made;
  MenuHandle Make(SInt16 id, const char* title, const char* items) {
    MenuHandle m = NewMenu(id, title);
    if (items) AppendMenu(m, items);
    made.push_back(m);
    return m;
  }
  // The centre of item n of bar menu index where MenuSelect will show it.
  Point ItemCentre(SInt16 index, SInt16 n) {
    MenuHandle m = orva_entrees_liste()[index].menu;
    (*m)->menuProc(kMenuSizeMsg, m, nullptr, Point{0, 0}, nullptr);
    const Rect open = orva_rect_menu_deroulant(index);
    MenuItemRecord* p = orva_item_numero(m, n);
    return Point{SInt16(open.top + (p->itemRect.top + p->itemRect.bottom) / 2),
                 SInt16(open.left + (p->itemRect.left + p->itemRect.right) / 2)};
  }
  Point TitleCentre(SInt16 index) {
    Rect t = orva_rect_titre(index);
    return Point{SInt16((t.top + t.bottom) / 2), SInt16((t.left + t.right) / 2)};
  }
};

}  // namespace menu_test
