// What the board display and the animation need from the rest of the program: the message alert,
// the game's strings, the end of the program, the sound player, the clock and the mouse. Each has
// a working default; the game flow installs its alert and strings, tests install fakes.
#pragma once

#include <cstdint>

#include "graphics/quickdraw_types.h"
#include "shell/sound.h"

struct GameDisplayServices {
  // The message alert with one finished text (Macintosh character set). Default: the layer's
  // system-error box, the text converted to code page 1252.
  void (*alertMessage)(const char* text);
  // Message k of the game's string list, a printf format; null when there is none. Default: string
  // k of 'STR#' 100.
  const char* (*gameString)(std::int16_t k);
  // Ends the program after a fatal failure. Default: orva_arret_fatal (a non-zero exit status).
  void (*endProgram)();
  // Synchronous playback of a 'snd ' resource. Default: SndPlay.
  OSErr (*sndPlay)(SndChannelPtr channel, Handle sound, bool async);
  // A pause without reading events. Default: Delay.
  void (*delay)(std::int16_t ticks);
  // Ticks of 1/60 s. Default: TickCount.
  std::int32_t (*tickCount)();
  // Milliseconds that never wrap, for pacing the hand. Default: the shell's millisecond clock.
  std::uint64_t (*milliseconds)();
  // The mouse in the current port's coordinates. Default: GetMouse.
  void (*getMouse)(Point* where);
};

GameDisplayServices& TheGameDisplayServices();
// Puts every default back.
void ResetGameDisplayServices();
