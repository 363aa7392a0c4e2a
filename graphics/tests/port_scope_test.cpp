// The port, clip and scratch-region scopes: what each gives back at its end, with and without a
// port current before it, and when memory for the saved clip is short.
#include <gtest/gtest.h>

#include "graphics/port_scope.h"
#include "graphics/tests/quickdraw_canvas.h"
#include "memory_resources/tests/failing_heap.h"

using namespace qd_test;

namespace {

Rect ClipBox() { return (*thePort->clipRgn)->rgnBBox; }

// The current port for a test, and the one before it back afterwards.
struct CurrentPort {
  GrafPtr before = thePort;
  explicit CurrentPort(GrafPtr port) { SetPort(port); }
  ~CurrentPort() { SetPort(before); }
};

}  // namespace

TEST(PortScope, SetsThePortAndGivesBackTheOneBefore) {
  Canvas a(8, 8), b(8, 8);
  CurrentPort current(&a.port);
  {
    PortScope scope(&b.port);
    EXPECT_EQ(thePort, &b.port);
    EXPECT_EQ(scope.saved(), &a.port);
    SetPort(nullptr);  // whatever happens inside
  }
  EXPECT_EQ(thePort, &a.port);
  {
    PortScope scope(nullptr);  // no port: the current one stays, and is still given back
    EXPECT_EQ(thePort, &a.port);
    SetPort(&b.port);
  }
  EXPECT_EQ(thePort, &a.port);
}

TEST(PortScope, WithNoPortBeforeRestoresNoneOrKeepsThePortItSet) {
  Canvas a(8, 8);
  CurrentPort current(nullptr);
  { PortScope scope(&a.port); }
  EXPECT_EQ(thePort, nullptr);
  { PortScope scope(&a.port, NoPortBefore::kKeep); }
  EXPECT_EQ(thePort, &a.port);
  SetPort(nullptr);
  {
    PortScope scope(nullptr, NoPortBefore::kKeep);  // a port that is not null before is given back
    SetPort(&a.port);
  }
  EXPECT_EQ(thePort, &a.port);
}

TEST(ClipScope, ReplacesTheClipAndGivesItBack) {
  Canvas c(20, 20);
  CurrentPort current(&c.port);
  const Rect outer{2, 2, 18, 18}, inner{5, 6, 9, 30};
  ClipRect(&outer);
  {
    ClipScope clip(inner);
    EXPECT_TRUE(clip.ok());
    EXPECT_EQ(ClipBox(), inner);  // replaced, not narrowed
  }
  EXPECT_EQ(ClipBox(), outer);
  {
    ClipScope clip;  // saves only
    EXPECT_EQ(ClipBox(), outer);
    ClipRect(&inner);
  }
  EXPECT_EQ(ClipBox(), outer);
  ScratchRgn region;
  ASSERT_TRUE(region);
  SetRectRgn(region, 1, 1, 4, 4);
  {
    ClipScope clip(region.get());
    EXPECT_EQ(ClipBox(), (Rect{1, 1, 4, 4}));
  }
  EXPECT_EQ(ClipBox(), outer);
}

TEST(NarrowClipScope, ClipsToTheIntersectionAndGivesTheClipBack) {
  Canvas c(20, 20);
  CurrentPort current(&c.port);
  const Rect outer{2, 2, 18, 18};
  ClipRect(&outer);
  {
    NarrowClipScope clip(Rect{5, 0, 30, 9});
    EXPECT_TRUE(clip.ok());
    EXPECT_EQ(ClipBox(), (Rect{5, 2, 18, 9}));
  }
  EXPECT_EQ(ClipBox(), outer);
}

TEST(NarrowClipScope, WithoutMemoryForItsRegionsLeavesTheClipAlone) {
  Canvas c(20, 20);
  CurrentPort current(&c.port);
  const Rect outer{2, 2, 18, 18};
  ClipRect(&outer);
  FailingHeap::Install();
  FailingHeap::failNext = 1000;
  {
    NarrowClipScope clip(Rect{5, 0, 30, 9});
    FailingHeap::failNext = 0;
    EXPECT_FALSE(clip.ok());
    EXPECT_EQ(ClipBox(), outer);
  }
  FailingHeap::Remove();
  EXPECT_EQ(ClipBox(), outer);
}
