/*
 * Turns the argument vector into a CommandLine and builds the help and version texts; it neither
 * prints nor exits. Parsing stops at the first argument it rejects and puts the reason in error.
 * The other fields then keep whatever the earlier arguments set, so a caller tests error first.
 */
#include "shell/sdl/command_line.h"

#include <cstdlib>
#include <cstring>

#ifndef TOLKA_VERSION
#define TOLKA_VERSION "0"
#endif

namespace {

// The whole text has to be a number from 1 to 8: "4" gives 4, "4x" stops strtol at the x, and an
// overflowing number comes back as the limit of long and fails the range. *scale is written only
// on success, so a rejected text leaves its earlier value.
bool ParseScale(const char* text, int* scale) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (*end != '\0' || v < 1 || v > 8) return false;
  *scale = int(v);
  return true;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
      line.help = true;
    } else if (std::strcmp(a, "--version") == 0) {
      line.version = true;
    } else if (std::strncmp(a, "--scale=", 8) == 0) {
      if (!ParseScale(a + 8, &line.scale)) line.error = std::string("invalid scale: ") + (a + 8);
    } else if (std::strcmp(a, "--scale") == 0) {
      if (i + 1 >= argc || !ParseScale(argv[i + 1], &line.scale)) {
        line.error = "--scale needs a whole number from 1 to 8";
      } else {
        // Steps over the value just read; otherwise the next turn would reject it as an unknown
        // option.
        ++i;
      }
    } else {
      line.error = std::string("unknown option: ") + a;
    }
    if (!line.error.empty()) break;
  }
  return line;
}

std::string UsageText(const char* program) {
  std::string name = program != nullptr && *program != '\0' ? program : "tolka";
  // "/usr/bin/tolka" is shown as "tolka".
  std::size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  return "Usage: " + name +
         " [OPTION]...\n"
         "Play Tolka, a two-row sowing game of the mancala family, against the computer.\n"
         "\n"
         "  --scale N    show every pixel as N x N screen pixels (1 to 8; default and upper\n"
         "               limit: the largest scale at which the window fits the screen)\n"
         "  --help       show this help and exit\n"
         "  --version    show the version and exit\n"
         "\n"
         "Settings and statistics are kept in $XDG_CONFIG_HOME/tolka (~/.config/tolka).\n"
         "The system files (WINIT.RSR, WLANG.RSR) are looked for beside the program, in the\n"
         "directory named by the ZUROR environment variable, in the settings' [Chemin] ZUROR entry,\n"
         "and in the installed data directory.\n";
}

std::string VersionText() { return std::string("tolka ") + TOLKA_VERSION + "\n"; }
