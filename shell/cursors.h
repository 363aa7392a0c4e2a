// Classic 16 x 16 cursor records turned into host cursors, the hide level, the grow-edge
// cursors over the front window.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/geometry.h"
#include "platform/host.h"

// 68 bytes; from a 'CURS' resource the fields are big-endian as stored. A record whose
// hotSpot.h holds the native value 32767 stands for the standard cursor chosen by hotSpot.v.
struct Cursor {
  UInt8 data[32];  // 16 rows of 16 bits, first byte = left 8 pixels
  UInt8 mask[32];
  Point hotSpot;
};
static_assert(sizeof(Cursor) == 68);
using CursPtr = Cursor*;
using CursHandle = Cursor**;

constexpr std::int16_t kStandardCursorMark = 32767;

// QuickDraw's arrow cursor, copied from 'CURS' 0 at initialisation.
extern Cursor arrow;

void InitCursor();
void SetCursor(const Cursor* c);
CursHandle GetCursor(SInt16 id);
void HideCursor();
void ShowCursor();

// Start-up: reads the host's cursor size and allocates the two planes.
void orva_prepare_curseurs();
// Every mouse move and every cursor change: the grow-edge cursors, then the pending destruction.
void orva_mise_a_jour_curseur();
// Exit: no cursor, the layer's cursor destroyed.
void orva_libere_curseurs();

// The two planes of a cursor record at the given size (rows of width / 8 bytes): AND = NOT mask,
// XOR = mask XOR data in the first 16 rows and 2 bytes of each row; the rest transparent.
struct CursorPlanes {
  std::int16_t width = 16;
  std::int16_t height = 16;
  std::vector<std::uint8_t> andPlane;
  std::vector<std::uint8_t> xorPlane;
};
void BuildCursorPlanes(const Cursor& c, CursorPlanes* planes);
// The standard cursor a record names (hotSpot.v: 0 arrow, 1 I-beam, 2 cross, 4 wait, else arrow).
HostStandardCursor StandardCursorFor(std::int16_t which);
// The resize cursor for a grow-edge bit set (1 left, 2 top, 4 right, 8 bottom), non-zero.
HostStandardCursor GrowEdgeCursor(int edge);

// For tests.
int CursorHideLevel();
bool CursorVisible();
