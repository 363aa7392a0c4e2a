// Test support for the List Manager: a document window with the menu and control test fonts and
// pictures, lists of text cells made from strings, and readers of cell text and selection.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolbox_ui/lists/list_manager.h"
#include "toolbox_ui/tests/control_window_fixture.h"

namespace list_test {

using wm_test::R;

class ListTest : public menu_test::ControlWindowTest {
 protected:
  std::vector<ListHandle> lists;
  void TearDown() override {
    for (ListHandle l : lists) LDispose(l);
    lists.clear();
    ControlWindowTest::TearDown();
  }
  // A one-column list of the given texts at view (window coordinates), cells 16 high.
  ListHandle Column(const Rect& view, const std::vector<std::string>& texts, UInt8 flags = 0, bool vBar = true,
                    SInt16 columns = 1) {
    const Rect bounds{0, 0, 0, columns};
    ListHandle l = LNew(&view, &bounds, Point{16, 0}, 0, w, true, false, false, vBar);
    EXPECT_NE(l, nullptr);
    if (!l) return nullptr;
    (*l)->selFlags = flags;
    if (!texts.empty()) LAddRow(SInt16(texts.size()), 0, l);
    for (std::size_t i = 0; i < texts.size(); ++i)
      LSetCell(texts[i].data(), SInt16(texts[i].size()), Cell{SInt16(i), 0}, l);
    lists.push_back(l);
    return l;
  }
  static std::string Text(ListHandle l, Cell c) {
    char buf[256];
    SInt16 len = sizeof buf;
    LGetCell(buf, &len, c, l);
    return std::string(buf, std::size_t(len));
  }
  // The selected rows of column 0, as a string of row numbers ("0 2 3").
  static std::string Selected(ListHandle l) {
    std::string out;
    Cell c{0, 0};
    while (LGetSelect(true, &c, l)) {
      if (!out.empty()) out += ' ';
      out += std::to_string(c.v);
      if (c.h) out += ":" + std::to_string(c.h);
      if (!LNextCell(true, true, &c, l)) break;
    }
    return out;
  }
  // The global point at the middle of a cell's left part.
  Point CellPoint(ListHandle l, Cell c, int dh = 5, int dv = 8) {
    Rect r;
    LRect(&r, c, l);
    return Global(r.left + dh, r.top + dv);
  }
  Point CellLocal(ListHandle l, Cell c, int dh = 5, int dv = 8) {
    Rect r;
    LRect(&r, c, l);
    return Point{SInt16(r.top + dv), SInt16(r.left + dh)};
  }
  // A click (press and release at once) on a cell.
  bool Click(ListHandle l, Cell c, SInt16 modifiers = 0, int dh = 5) {
    return LClick(CellLocal(l, c, dh), modifiers, l);
  }
  // A press on a cell, the mouse held down through the global points of `path`, then released.
  bool Drag(ListHandle l, Cell from, std::initializer_list<Point> path, SInt16 modifiers = 0) {
    for (Point p : path) script.Move(p.h, p.v);
    script.Up(path.size() ? (path.end() - 1)->h : 0, path.size() ? (path.end() - 1)->v : 0);
    return LClick(CellLocal(l, from), modifiers, l);
  }
};

}  // namespace list_test
