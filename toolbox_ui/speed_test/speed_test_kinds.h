// The pieces of the drawing speed test, one kind of drawing at a time, and the bouncing picture
// that ends it. Each piece draws in the current port over the whole screen.
#pragma once

#include "memory_resources/toolbox_types.h"

struct SpeedTestKind {
  const char* label;  // written before the kind runs
  SInt32 repetitions;
  void (*repetition)();  // one repetition, drawn in the current port
  void (*after)();       // null, or what puts the port back once the loop ends
};

constexpr int kSpeedTestKindCount = 10;
extern const SpeedTestKind kSpeedTestKinds[kSpeedTestKindCount];

// The label and the line that follows each measured run.
constexpr const char* kSpeedTestTitle = "Test de vitesse d'ORVA V 1.0 Novembre 1991\r";
constexpr const char* kSpeedTestTicksFormat = " %ld ticks.\r";
constexpr const char* kSpeedTestTotalFormat = " Total =   -----------\r           %ld ticks.\r";
constexpr const char* kSpeedTestPictureLabel = "1000 Picts :";

// Frames of the bouncing picture between two measurements.
constexpr SInt32 kBounceFramesPerRound = 1000;
// The first of the pictures that bounce in turn (this id, then the two below it).
constexpr SInt16 kFirstBouncePicture = -4032;
// Width and height of the filled oval that stands in for a missing picture.
constexpr SInt16 kBounceOvalSize = 40;

// Runs the kind's repetitions in the current port, checking the mouse button before each one;
// a press ends the loop and sets *stopped. When *stopped is already set no repetition runs.
// Returns the elapsed ticks.
SInt32 orva_test_vitesse_genre(const SpeedTestKind& kind, bool* stopped);

// Bounces the pictures in the current port until the mouse button is pressed, writing the label
// at the start of each round of kBounceFramesPerRound frames and its ticks at its end. Returns the
// number of frames drawn.
SInt32 orva_test_vitesse_rebonds(void (*write)(const char* text));

// A random classic colour among the first eight; a random point and rectangle on the screen.
SInt32 orva_couleur_hasard();
