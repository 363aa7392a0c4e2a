// The strike records of the bitmap-font text code: the current record, the dedicated record of
// the system font at size 12 and three slots filled in turn.
#pragma once

#include "graphics/font_strike.h"

constexpr int kFontSlotCount = 3;

extern FontStrike currentStrike;
extern FontStrike systemStrike;
extern FontStrike strikeSlots[kFontSlotCount];
extern SInt16 nextStrikeSlot;

// Every record forgets its font (requested font and size -1).
void ForgetAllStrikes();
// Makes currentStrike hold the current port's font at its size (txSize 0 meaning 12). False when
// no 'FONT' resource can stand for it (currentStrike then holds no font).
bool LoadBitmapFont();
// The 'FONT' identifier the search picks for font at size (0 when none); exposed for tests.
SInt16 FindFontResourceId(SInt16 font, SInt16 size);
// Installs the Memory Manager's and Resource Manager's hooks that drop the records before font
// resources go away.
void InstallFontReleaseHooks();
