/*
 * Checks how a 16 by 16 cursor record turns into host bit planes, which records and window edges
 * select a standard shape, and how setting, hiding and moving decide what the host shows. The
 * fixture tests call the shell and then read the fake host's lists, where the last entry of
 * cursorsShown is the cursor now on screen. Cursor code and hooks keep state between calls, so the
 * fixture releases and prepares it again before each test.
 */
#include <gtest/gtest.h>

#include "shell/cursors.h"
#include "shell/host_callbacks.h"
#include "shell/tests/fake_host.h"
#include "shell/ui_hooks.h"

namespace {

// Must match the formula of the fake host's standardCursor. Created cursors are numbered from
// 0x2001, so a handle tells which kind was shown.
HostCursor Standard(HostStandardCursor c) { return reinterpret_cast<HostCursor>(std::uintptr_t(0x1000 + int(c))); }

class CursorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::Install();
    orva_libere_curseurs();
    orva_prepare_curseurs();
    TheShellUiHooks() = ShellUiHooks{};
    // Cleared last, so nothing shown during the preparation counts; back() is valid only after the
    // test itself has shown a cursor.
    fake::S().cursorsShown.clear();
  }
  void TearDown() override {
    orva_libere_curseurs();
    TheShellUiHooks() = ShellUiHooks{};
    // Comes last, so the release above still runs with a host installed.
    InstallHost(nullptr);
  }
};

TEST(CursorPlanes, AndIsNotMaskAndXorIsMaskXorData) {
  Cursor c{};
  c.data[0] = 0xF0;  // row 0, left byte: data on the left half
  c.mask[0] = 0xCC;
  c.data[31] = 0x01;  // row 15, right byte
  CursorPlanes p;
  p.width = 32;
  p.height = 32;
  // The planes are 32 pixels wide, 4 bytes a row, while the record has 2 bytes a row: its byte 31
  // lands at 15 * 4 + 1.
  BuildCursorPlanes(c, &p);
  ASSERT_EQ(p.andPlane.size(), 4u * 32);
  EXPECT_EQ(p.andPlane[0], 0x33);
  EXPECT_EQ(p.xorPlane[0], 0xCC ^ 0xF0);
  EXPECT_EQ(p.andPlane[15 * 4 + 1], 0xFF);
  EXPECT_EQ(p.xorPlane[15 * 4 + 1], 0x01);  // inverted where only data is set
  EXPECT_EQ(p.andPlane[2], 0xFF);           // beyond 16 columns: transparent
  EXPECT_EQ(p.xorPlane[2], 0x00);
  EXPECT_EQ(p.andPlane[20 * 4], 0xFF);  // beyond 16 rows
}

TEST(CursorPlanes, StandardAndGrowEdgeCursors) {
  EXPECT_EQ(StandardCursorFor(4), HostStandardCursor::Wait);
  EXPECT_EQ(StandardCursorFor(3), HostStandardCursor::Arrow);
  EXPECT_EQ(StandardCursorFor(1), HostStandardCursor::IBeam);
  // The edge numbers combine as bits: 3 is 1 | 2 and 12 is 4 | 8, two corners on the same
  // diagonal. 5 is 1 | 4, two opposite sides, which make no corner and give Icon.
  const std::pair<int, HostStandardCursor> edges[] = {
      {1, HostStandardCursor::SizeWE},   {4, HostStandardCursor::SizeWE},   {2, HostStandardCursor::SizeNS},
      {8, HostStandardCursor::SizeNS},   {3, HostStandardCursor::SizeNWSE}, {12, HostStandardCursor::SizeNWSE},
      {6, HostStandardCursor::SizeNESW}, {9, HostStandardCursor::SizeNESW}, {5, HostStandardCursor::Icon},
  };
  for (auto [edge, cursor] : edges) EXPECT_EQ(GrowEdgeCursor(edge), cursor) << edge;
}

TEST_F(CursorsTest, StandardRecordsShowPlatformCursorsAndImagesReplaceEachOther) {
  Cursor wait{};
  // The mark in the second coordinate makes the record name a standard cursor; the first, 4, picks
  // Wait.
  wait.hotSpot = Point{4, kStandardCursorMark};
  SetCursor(&wait);
  EXPECT_EQ(fake::S().cursorsShown.back(), Standard(HostStandardCursor::Wait));
  EXPECT_EQ(fake::S().cursorsCreated, 0);

  Cursor a{}, b{};
  a.hotSpot = Point{0x0100, 0x0200};  // big-endian 1, 2
  SetCursor(&a);
  EXPECT_EQ(fake::S().cursorsCreated, 1);
  HostCursor first = fake::S().cursorsShown.back();
  SetCursor(&a);  // the record last set: nothing happens
  EXPECT_EQ(fake::S().cursorsCreated, 1);
  SetCursor(&b);
  EXPECT_EQ(fake::S().cursorsCreated, 2);
  ASSERT_EQ(fake::S().cursorsDestroyed.size(), 1u);
  EXPECT_EQ(fake::S().cursorsDestroyed[0], first);
}

TEST_F(CursorsTest, HideTwiceShowOnceStaysHidden) {
  Cursor a{};
  SetCursor(&a);
  HideCursor();
  // The level counts up to 2 here, so one ShowCursor leaves 1 and the cursor stays hidden.
  HideCursor();
  EXPECT_EQ(fake::S().cursorsShown.back(), nullptr);
  ShowCursor();
  EXPECT_FALSE(CursorVisible());
  EXPECT_EQ(fake::S().cursorsShown.back(), nullptr);
  ShowCursor();
  EXPECT_TRUE(CursorVisible());
  EXPECT_NE(fake::S().cursorsShown.back(), nullptr);
  ShowCursor();  // not below 0
  EXPECT_EQ(CursorHideLevel(), 0);
}

TEST_F(CursorsTest, GrowEdgesOfTheFrontWindowShowResizeCursors) {
  Cursor a{};
  SetCursor(&a);
  HostCursor own = fake::S().cursorsShown.back();
  TheShellUiHooks().growEdgeAt = [](Point p) { return p.h >= 100 && p.v >= 100 ? 12 : 0; };
  ShellMouseMoved(105, 105, 0);
  EXPECT_EQ(fake::S().cursorsShown.back(), Standard(HostStandardCursor::SizeNWSE));
  // Leaving the edge brings back the application's own cursor without another SetCursor.
  ShellMouseMoved(50, 50, 0);
  EXPECT_EQ(fake::S().cursorsShown.back(), own);
}

}  // namespace
