/*
 * Draws the hover marks straight into the game window and removes them by having the board redraw
 * the area they covered. Each pass turns the mouse into a point through HoverPoint, which may
 * substitute the focused pit, then finds the stones there in liveBoard. The two mark rectangles
 * are the only record of what must be erased, so old marks go before new ones are set.
 */
#include "game/hover_marks.h"

#include <cstdio>
#include <cstring>

#include "game/board_drawing.h"
#include "game/board_geometry.h"
#include "game/display_services.h"
#include "game/engine/options.h"
#include "game/game_state.h"
#include "game/keyboard_play.h"
#include "game/preferences.h"
#include "graphics/grafport.h"
#include "graphics/port_scope.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "toolbox_ui/textedit/textedit.h"

Rect countBox{0, 0, 0, 0};
Rect landingMark{0, 0, 0, 0};

namespace {

Point lastMouse{-32768, -32768};

void RedrawUnder(Rect* mark) {
  if (EmptyRect(mark)) return;
  RgnHandle rgn = NewRgn();
  if (rgn) {
    RectRgn(rgn, mark);
    DrawBoardRegion(mainWindow, rgn);
    DisposeRgn(rgn);
  }
  *mark = Rect{0, 0, 0, 0};
}

}  // namespace

// No mouse position is expected to equal this one, so the next comparison fails and the marks are
// rebuilt.
void ForgetHoverPosition() { lastMouse = Point{-32768, -32768}; }

void EraseHoverMarks() {
  if (!mainWindow) return;
  RedrawUnder(&countBox);
  RedrawUnder(&landingMark);
}

void UpdateHoverMarks() {
  if (!mainWindow) return;
  PortScope scope(mainWindow);
  Point where;
  TheGameDisplayServices().getMouse(&where);
  where = HoverPoint(where);
  if (where.h == lastMouse.h && where.v == lastMouse.v) {
    return;
  }
  EraseHoverMarks();
  lastMouse = where;
  int count = 0;
  Rect store;
  StoreRect(0, liveBoard, &store);
  if (PtInRect(where, &store)) count = liveBoard[kStoreOfSide0];
  StoreRect(1, liveBoard, &store);
  if (PtInRect(where, &store)) count = liveBoard[kStoreOfSide1];
  const std::int16_t pit = HitTestPit(where);
  if (pit >= 0) count = liveBoard[pit];
  if (count == 0) {
    countBox = Rect{0, 0, 0, 0};
    landingMark = Rect{0, 0, 0, 0};
    return;
  }
  if (showCounts) {
    countBox = CountBoxAt(where);
    char text[8];
    std::snprintf(text, sizeof text, "%d", count);
    TextFont(20);
    TextSize(14);
    TETextBox(text, SInt32(std::strlen(text)), &countBox, teJustCenter);
    FrameRect(&countBox);
    TextFont(0);
    TextSize(0);
  }
  // A store gives a count but no pit, so it gets no landing mark.
  if (showLanding && pit >= 0) {
    Rect r;
    PitRect(LandingPit(pit, std::int16_t(count), rules), &r);
    InsetRect(&r, 40, 40);
    landingMark = r;
    EraseOval(&landingMark);
    FrameOval(&landingMark);
  }
}
