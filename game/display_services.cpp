/*
 * Keeps one table of function pointers for alerts, strings, sound, time and the mouse. Defaults()
 * fills it at start-up and again on reset; callers get a reference, so an entry they replace stays
 * in force until ResetGameDisplayServices.
 */
#include "game/display_services.h"

#include <cstddef>

#include "graphics/text.h"
#include "memory_resources/system_error.h"
#include "platform/ticks.h"
#include "shell/character_tables.h"
#include "shell/events.h"
#include "shell/exit_routines.h"
#include "shell/shell_state.h"

namespace {

// One static buffer holds the text, so each call overwrites the previous result. An empty string
// counts as missing.
const char* StringListText(std::int16_t k) {
  static char buffer[256];
  GetIndString(buffer, 100, k);
  return buffer[0] ? buffer : nullptr;
}

// The game's texts are in the Macintosh character set; the system-error box takes code page 1252.
void SystemErrorBoxAlert(const char* text) {
  // Text beyond 511 characters is cut to leave room for the final zero.
  char converted[512];
  std::size_t n = 0;
  for (; text[n] && n + 1 < sizeof converted; ++n) converted[n] = char(MacToWindows(std::uint8_t(text[n])));
  converted[n] = 0;
  orva_erreur_systeme(converted);
}

GameDisplayServices Defaults() {
  GameDisplayServices s{};
  s.alertMessage = SystemErrorBoxAlert;
  s.gameString = StringListText;
  s.endProgram = [] { orva_arret_fatal(); };
  s.sndPlay = SndPlay;
  s.delay = [](std::int16_t ticks) { Delay(ticks, nullptr); };
  s.tickCount = TickCount;
  s.milliseconds = orva_millisecondes;
  s.getMouse = GetMouse;
  return s;
}

GameDisplayServices services = Defaults();

}  // namespace

GameDisplayServices& TheGameDisplayServices() { return services; }

void ResetGameDisplayServices() { services = Defaults(); }
