// Colours and sizes of the Windows-style controls (classic colour numbers: 30 white, 33 black,
// 96 dark gray, 160 middle gray, 224 light gray).
#pragma once

#include "memory_resources/toolbox_types.h"

constexpr SInt32 kButtonFace = 224;
constexpr SInt32 kButtonFrame = 33;
constexpr SInt32 kButtonLight = 30;
constexpr SInt32 kButtonShadow = 160;
constexpr SInt32 kButtonText = 33;
constexpr SInt32 kGrayText = 160;
constexpr SInt32 kScrollTrack = 224;

constexpr SInt16 kMarkSize = 12;
constexpr SInt16 kMarkTitleGap = 4;

// The layer's pictures.
constexpr SInt16 kCheckOffPict = -9015;
constexpr SInt16 kCheckOnPict = -9016;
constexpr SInt16 kRadioOffPict = -9017;
constexpr SInt16 kRadioOnPict = -9018;
constexpr SInt16 kUpArrowPict = -9007;
constexpr SInt16 kDownArrowPict = -9009;
constexpr SInt16 kVerticalThumbPict = -9005;
constexpr SInt16 kLeftArrowPict = -9011;
constexpr SInt16 kRightArrowPict = -9013;
constexpr SInt16 kHorizontalThumbPict = -9006;
