#include "game/display_services.h"

#include "graphics/text.h"
#include "memory_resources/system_error.h"
#include "shell/events.h"
#include "shell/shell_state.h"
#include "shell/ticks.h"

namespace {

const char* StringListText(std::int16_t k) {
  static char buffer[256];
  GetIndString(buffer, 100, k);
  return buffer[0] ? buffer : nullptr;
}

GameDisplayServices Defaults() {
  GameDisplayServices s{};
  s.alertMessage = orva_erreur_systeme;
  s.gameString = StringListText;
  s.endProgram = [] { ExitToShell(); };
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
