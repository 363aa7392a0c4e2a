// Test support for the Dialog Manager: the menus' screen, fonts and control pictures, template
// builders for 'DLOG', 'ALRT' and 'DITL', and an event source behind the toolbox's event hooks
// that hands out a list of events and fails the test when the modal loop asks for more.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/port_colors.h"
#include "toolbox_ui/dialogs/alert.h"
#include "toolbox_ui/dialogs/dialog_item_list.h"
#include "toolbox_ui/dialogs/dialog_manager.h"
#include "toolbox_ui/dialogs/param_text.h"
#include "toolbox_ui/scrap/scrap.h"
#include "toolbox_ui/tests/menu_control_fixture.h"
#include "toolbox_ui/textedit/textedit.h"

namespace dialog_test {

using menu_test::Put16;
using wm_test::R;

struct Item {
  UInt8 type;
  Rect box;
  std::vector<UInt8> data;
};
inline Item Text(UInt8 type, Rect box, const std::string& s) {
  return Item{type, box, std::vector<UInt8>(s.begin(), s.end())};
}
inline Item WithId(UInt8 type, Rect box, SInt16 id) {
  Item it{type, box, {}};
  Put16(it.data, id);
  return it;
}

// A 'DITL' template; odd data lengths are padded unless pad is false for the last item.
inline std::vector<UInt8> Ditl(const std::vector<Item>& items, bool padLast = true) {
  std::vector<UInt8> v;
  Put16(v, int(items.size()) - 1);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    for (int k = 0; k < 4; ++k) v.push_back(0);
    for (int x : {it.box.top, it.box.left, it.box.bottom, it.box.right}) Put16(v, x);
    v.push_back(it.type);
    v.push_back(UInt8(it.data.size()));
    v.insert(v.end(), it.data.begin(), it.data.end());
    if ((it.data.size() & 1) && (padLast || i + 1 < items.size())) v.push_back(0);
  }
  return v;
}

inline std::vector<UInt8> Dlog(Rect bounds, SInt16 itemsID, bool visible = true, SInt32 refCon = 0,
                               const std::string& title = "", int position = -1, SInt16 procID = 1) {
  std::vector<UInt8> v;
  for (int x : {bounds.top, bounds.left, bounds.bottom, bounds.right}) Put16(v, x);
  Put16(v, procID);
  v.push_back(visible ? 1 : 0);
  v.push_back(0);
  v.push_back(0);
  v.push_back(0);
  menu_test::Put32(v, UInt32(refCon));
  Put16(v, itemsID);
  menu_test::PutP(v, title);
  v.push_back(0);  // the byte the reader skips
  if (position >= 0) Put16(v, position);
  return v;
}

inline std::vector<UInt8> Alrt(Rect bounds, SInt16 itemsID, UInt16 stages, int position = -1) {
  std::vector<UInt8> v;
  for (int x : {bounds.top, bounds.left, bounds.bottom, bounds.right}) Put16(v, x);
  Put16(v, itemsID);
  Put16(v, stages);
  if (position >= 0) Put16(v, position);
  return v;
}

inline BuiltResource Res(const char (&type)[5], SInt16 id, std::vector<UInt8> data) {
  return BuiltResource{FourCC(type), id, std::nullopt, 0, std::move(data)};
}

// Events handed out one by one; a mouse-down also holds the button for one StillDown poll and
// leaves the mouse where it was pressed. More than a few null events in a row fail the test.
struct EventList {
  std::deque<EventRecord> events;
  Point mouse{0, 0};
  int held = 0;
  int idle = 0;
  int beeps = 0;
  // Called each time the loop asks for an event, before it is handed out (a look at the screen
  // while a dialog is up).
  void (*spy)(EventList& list) = nullptr;

  void Key(UInt8 ch, SInt16 modifiers = 0, UInt8 keyCode = 0) {
    EventRecord e{};
    e.what = keyDown;
    e.message = std::intptr_t(ch) | (std::intptr_t(keyCode) << 8);
    e.modifiers = SInt16(modifiers | activeFlag);
    e.where = mouse;
    events.push_back(e);
  }
  void Click(Point global, SInt16 modifiers = 0) {
    EventRecord e{};
    e.what = mouseDown;
    e.where = global;
    e.modifiers = SInt16(modifiers | activeFlag | btnState);
    events.push_back(e);
  }
  void Keys(const std::string& s) {
    for (char c : s) Key(UInt8(c));
  }
};

inline EventList*& TheEvents() {
  static EventList* list = nullptr;
  return list;
}

inline void InstallEventList(EventList* list) {
  TheEvents() = list;
  ToolboxEventHooks& h = TheToolboxEventHooks();
  h.getNextEvent = [](SInt16, EventRecord* e) {
    EventList& l = *TheEvents();
    *e = EventRecord{};
    if (l.spy) l.spy(l);
    if (l.events.empty()) {
      if (++l.idle > 20) throw std::runtime_error("the modal loop asked for more events than the test gave");
      e->where = l.mouse;
      return false;
    }
    l.idle = 0;
    *e = l.events.front();
    l.events.pop_front();
    l.mouse = e->where;
    l.held = e->what == mouseDown ? 1 : 0;
    return e->what != nullEvent;
  };
  h.eventAvail = [](SInt16, EventRecord* e) {
    *e = EventRecord{};
    return false;
  };
  h.mouseGlobal = [] { return TheEvents()->mouse; };
  h.button = [] {
    EventList& l = *TheEvents();
    if (l.held > 0) {
      --l.held;
      return SInt16(1);
    }
    return SInt16(0);
  };
  h.stillDown = [] {
    EventList& l = *TheEvents();
    if (l.held > 0) {
      --l.held;
      return true;
    }
    return false;
  };
  h.waitDoubleClick = [] { return false; };
  h.flushEvents = [](SInt16, SInt16) {};
}

class DialogTest : public menu_test::MenuControlTest {
 protected:
  EventList events;

  // The dialogs' resources of the test (besides the fonts and control pictures).
  virtual std::vector<BuiltResource> DialogResources() { return {}; }
  std::vector<BuiltResource> ExtraResources() override { return DialogResources(); }

  void SetUp() override {
    MenuControlTest::SetUp();
    InstallEventList(&events);
    TEInit();
    InitDialogs(nullptr);
    ErrorSound([](SInt16) { TheEvents()->beeps++; });
    SetDAFont(1);
    ClearRecordedSystemErrors();
  }
  void TearDown() override {
    while (WindowList) {
      WindowPtr w = AsWindow(WindowList);
      if (Peek(w)->windowKind == dialogKind)
        DisposDialog(w);
      else
        DisposeWindow(w);
    }
    MenuControlTest::TearDown();
  }

  // A dialog from an item list, placed at bounds (global), visible.
  DialogPtr MakeDialog(const std::vector<Item>& items, Rect bounds = R(100, 100, 260, 400), bool visible = true,
                       SInt32 refCon = 0) {
    std::vector<UInt8> bytes = Ditl(items);
    Handle h = NewHandle(Size(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    DialogPtr d = NewDialog(nullptr, &bounds, "", visible, dBoxProc, reinterpret_cast<WindowPtr>(-1), false, refCon, h);
    if (d == nullptr) DisposHandle(h);
    return d;
  }
  // The global point of a local point of the dialog.
  static Point Global(DialogPtr d, SInt16 h, SInt16 v) {
    const Rect c = GlobalPortRect(Peek(d));
    return Point{SInt16(c.top + v - d->portRect.top), SInt16(c.left + h - d->portRect.left)};
  }
  // The centre of item n, in global coordinates.
  static Point DItemCentre(DialogPtr d, SInt16 n) {
    SInt16 type;
    Handle h;
    Rect box;
    GetDItem(d, n, &type, &h, &box);
    return Global(d, SInt16((box.left + box.right) / 2), SInt16((box.top + box.bottom) / 2));
  }
  static std::string ItemText(DialogPtr d, SInt16 n) {
    SInt16 type;
    Handle h = nullptr;
    Rect box;
    GetDItem(d, n, &type, &h, &box);
    char text[256];
    GetIText(h, text);
    return text;
  }
  static SInt16 Modal(ModalFilterProcPtr filter = nullptr) {
    SInt16 item = 0;
    ModalDialog(filter, &item);
    return item;
  }
};

}  // namespace dialog_test
