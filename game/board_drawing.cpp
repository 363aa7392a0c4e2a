/*
 * Paints the game board in layers: a background composed once and kept in backgroundBuffer, pits
 * copied back from it before their stones are drawn, and shadows below stones. A full redraw runs
 * from RedrawBoard through DrawWholeBoard and DrawBoardRegion down to the single pit, and
 * EnsureBackgroundBuffer must succeed before a pit or region is copied. Positions and looks come
 * from the shared stones array, while liveBoard or a board passed in decides how many of a pit's
 * records are shown.
 */
#include "game/board_drawing.h"

#include <cstring>

#include "game/board_art.h"
#include "game/board_geometry.h"
#include "game/display_services.h"
#include "game/game_state.h"
#include "game/hand.h"
#include "game/keyboard_play.h"
#include "game/messages.h"
#include "game/offscreen_ports.h"
#include "game/stone_records.h"
#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"
#include "graphics/port_scope.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/text.h"

// Null until EnsureBackgroundBuffer makes it and again after DisposeBackgroundBuffer. Pits are
// erased by copying from it, so stones must not be drawn into it.
GrafPtr backgroundBuffer = nullptr;

namespace {

// The credit line under the name plate (font 20 is a Windows font; the text is Macintosh-encoded),
// from the string list in the chosen language; the French text when the list has none.
constexpr const char* kCreditLine =
    "\xA9 2026 l'\x8E"
    "quipe Tolka";
constexpr const char* kNoMemoryText = "Pas assez de place m\x8Emoire";

SInt16 WindowRightEdge() { return mainWindow ? mainWindow->portRect.right : kBoardWidth; }

void DrawPictureAt(std::int16_t id, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) {
  Rect r;
  SetRect(&r, left, top, right, bottom);
  DrawPictureResource(id, &r);
}

void DrawCreditLine() {
  const char* listed = TheGameDisplayServices().gameString(kMsgCreditLine);
  char text[256];
  // An empty string counts as none listed. strncpy writes no terminator when the text fills all
  // 255 bytes, so the last byte is set by hand.
  std::strncpy(text, listed && listed[0] ? listed : kCreditLine, sizeof text - 1);
  text[sizeof text - 1] = '\0';
  TextFont(20);
  TextSize(14);
  TextFace(bold);
  const SInt16 width = StringWidth(text);
  // Centres the text on the 640-pixel board: a width of 100 gives h = 270. The black, yellow and
  // white passes each shift one pixel left, so white ends on top and the other two show as an
  // edge.
  const SInt16 h = SInt16(320 - width / 2);
  ForeColor(blackColor);
  MoveTo(h, 392);
  DrawString(text);
  ForeColor(yellowColor);
  MoveTo(SInt16(h - 1), 391);
  DrawString(text);
  ForeColor(whiteColor);
  MoveTo(SInt16(h - 2), 391);
  DrawString(text);
  ForeColor(blackColor);
  TextFont(0);
  TextSize(0);
  TextFace(normal);
}

// The records at `location` in array order, from the rank `first`, at most `limit` of them (-1: all).
template <typename Visit>
void ForStonesAt(std::int16_t location, int first, int limit, Visit visit) {
  int rank = 0;
  for (std::int16_t i = 0; i < kStoneCount; ++i) {
    if (stones[i].location != location) continue;
    // limit is compared with the rank, not with the number of records visited: first 2 and limit 5
    // visit ranks 2, 3 and 4.
    if (limit >= 0 && rank >= limit) break;
    if (rank >= first) visit(i);
    ++rank;
  }
}

// Two passes, so that no shadow falls on a stone of the same group that is already drawn.
void DrawStones(std::int16_t location, int first, int limit) {
  ForStonesAt(location, first, limit, [](std::int16_t i) { PlotStoneShadow(stones[i].h, stones[i].v); });
  ForStonesAt(location, first, limit, [](std::int16_t i) { PlotStone(stones[i].look, stones[i].h, stones[i].v); });
}

// The pit from the background, then its first `count` stones; port is current.
void DrawPitHere(GrafPtr port, std::int16_t pit, int count) {
  Rect r;
  PitRect(pit, &r);
  CopyPortRect(backgroundBuffer, port, &r);
  // Records beyond the count are stones in the hand, lifted by the move being shown.
  DrawStones(pit, 0, count);
}

}  // namespace

void DrawBoardBackground(GrafPtr port) {
  PortScope scope(port);
  const SInt16 right = WindowRightEdge();
  // The 16 extra pixels give one more pass for the row shifted left by half a tile: with a right
  // edge of 640, the pass at h = 608 ends that row at 624 and the one at h = 640 fills the rest.
  for (SInt16 h = 0; h < right + 16; h = SInt16(h + 32)) {
    DrawPictureAt(kBorderTilePicture, h, 0, SInt16(h + 32), 32);
    DrawPictureAt(kBorderTilePicture, h, 318, SInt16(h + 32), 350);
    DrawPictureAt(kBorderTilePicture, SInt16(h - 16), 350, SInt16(h + 16), 382);
    DrawPictureAt(kBorderTilePicture, h, 382, SInt16(h + 32), 414);
  }
  {
    Rect area;
    SetRect(&area, 0, 32, kBoardWidth, 318);
    // The last tile row starts at 288 and would reach 352; the clip cuts it at 318, where the
    // border row already painted begins.
    ClipScope clip(area);
    for (SInt16 v = 32; v <= 288; v = SInt16(v + 64))
      for (SInt16 h = 0; h < right; h = SInt16(h + 64))
        DrawPictureAt(kTableTilePicture, h, v, SInt16(h + 64), SInt16(v + 64));
    for (SInt16 h = 35; h < 605; h = SInt16(h + 64)) DrawPictureAt(kFrontStripPicture, h, 270, SInt16(h + 64), 290);
  }
  SInt16 w = 0, t = 0;
  if (PictureSize(kNamePlatePicture, &w, &t))
    DrawPictureAt(kNamePlatePicture, SInt16(320 - w / 2), SInt16(376 - t), SInt16(320 + w / 2), 376);
  DrawCreditLine();
  for (std::int16_t pit = 0; pit < kPitCount; ++pit) {
    Rect r;
    PitRect(pit, &r);
    DrawPictureResource(kPitPicture, &r);
  }
  DrawPictureAt(kLeftEndPicture, 15, 78, 35, 185);
  DrawPictureAt(kLeftEndPicture, 15, 175, 35, 280);
  DrawPictureAt(kRightEndPicture, 605, 78, 625, 185);
  DrawPictureAt(kRightEndPicture, 605, 175, 625, 280);
}

bool EnsureBackgroundBuffer() {
  if (backgroundBuffer) return true;
  backgroundBuffer = NewOffscreen(kBoardWidth, kBoardHeight);
  if (!backgroundBuffer) {
    GameDisplayServices& s = TheGameDisplayServices();
    s.alertMessage(kNoMemoryText);
    s.endProgram();
    return false;
  }
  // The tiling takes the window's width at this moment; a later change of width shows only after
  // the buffer is disposed and made again.
  DrawBoardBackground(backgroundBuffer);
  return true;
}

void DisposeBackgroundBuffer() {
  DisposeOffscreen(backgroundBuffer);
  backgroundBuffer = nullptr;
}

void DrawBoardRegion(GrafPtr port, RgnHandle region) {
  if (!port || !region || !EnsureBackgroundBuffer()) return;
  PortScope scope(port);
  ClipScope clip(region);
  const Rect box = (*region)->rgnBBox;
  // The whole bounding box is copied and pits are tested against it, but the clip lets only pixels
  // inside the region change.
  CopyPortRect(backgroundBuffer, port, &box);
  for (std::int16_t pit = 0; pit < kPitCount; ++pit) {
    Rect r, common;
    PitRect(pit, &r);
    if (SectRect(&r, &box, &common)) DrawPitHere(port, pit, liveBoard[pit]);
  }
  DrawKeyboardFocus(port);
}

void DrawPit(GrafPtr port, const Board& board, std::int16_t pit) {
  if (!port || pit < 0 || pit >= kPitCount || !EnsureBackgroundBuffer()) return;
  PortScope scope(port);
  DrawPitHere(port, pit, board[pit]);
}

void DrawStonesAt(GrafPtr port, std::int16_t location, std::int16_t first) {
  if (!port) return;
  PortScope scope(port);
  DrawStones(location, first, -1);
}

// Draws into the current port, which the caller must have set.
void DrawStoneRecord(std::int16_t stone) {
  if (stone < 0 || stone >= kStoneCount) return;
  PlotStoneShadow(stones[stone].h, stones[stone].v);
  PlotStone(stones[stone].look, stones[stone].h, stones[stone].v);
}

void DrawWholeBoard(GrafPtr port) {
  if (!port) return;
  RgnHandle visible = NewRgn();
  if (!visible) return;
  CopyRgn(port->visRgn, visible);
  DrawBoardRegion(port, visible);
  DisposeRgn(visible);
  DrawStonesAt(port, kStoneInStore0, 0);
  DrawStonesAt(port, kStoneInStore1, 0);
}

void RedrawBoard() {
  if (!mainWindow || !EnsureBackgroundBuffer()) return;
  GrafPtr composed = NewOffscreen(kBoardWidth, kBoardHeight);
  if (!composed) {
    DrawWholeBoard(mainWindow);
    DrawHandInto(mainWindow);
    return;
  }
  DrawWholeBoard(composed);
  // A hand waiting over the board (the human's, while events are read) stays in the picture.
  DrawHandInto(composed);
  Rect all;
  SetRect(&all, 0, 0, kBoardWidth, kBoardHeight);
  CopyPortRect(composed, mainWindow, &all);
  DisposeOffscreen(composed);
}
