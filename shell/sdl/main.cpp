// The program's entry on SDL: the command line, the single-instance rule, then the layer.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "shell/application_entry.h"
#include "shell/sdl/command_line.h"
#include "shell/sdl/sdl_host.h"
#include "shell/sdl/sdl_window.h"
#include "shell/sdl/single_instance.h"

int main(int argc, char** argv) {
  CommandLine line = ParseCommandLine(argc, argv);
  if (!line.error.empty()) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", argv[0], line.error.c_str(), argv[0]);
    return 2;
  }
  if (line.help) {
    std::fputs(UsageText(argv[0]).c_str(), stdout);
    return 0;
  }
  if (line.version) {
    std::fputs(VersionText().c_str(), stdout);
    return 0;
  }
  // A second copy on the same display brings the first to the front and ends before loading
  // anything, saying so: started from a terminal, nothing else would show that it did anything.
  const std::string display = SingleInstance::SessionDisplay();
  static SingleInstance instance(SingleInstance::DefaultDirectory(), SingleInstance::SessionScope(display));
  if (!instance.Acquire()) {
    std::fprintf(
        stderr, "tolka: Tolka is already running on display %s; %s\n", display.empty() ? "(none)" : display.c_str(),
        instance.RaiseSent() ? "its window was brought to the front" : "it could not be asked to show its window");
    return 0;
  }
  SetSdlSingleInstance(&instance);
  SetSdlWindowOptions(SdlWindowOptions{line.scale});
  if (!InstallSdlHost(argv[0])) return 1;
  return orva_demarre_application(argc, argv);
}
