// tolka-engine: the game's rules and computer player from the command line, for analysis and checks.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/engine/command_line.h"
#include "tools/engine/commands.h"

namespace {

// Shown on stderr when no command is given and on stdout for help. The command names stand here,
// in the tests of main and in its unknown-command message, so a new command has to be added in all
// three.
const char kUsage[] =
    "usage:\n"
    "  tolka-engine move --rules standard|relay --side S --pit P BOARD\n"
    "  tolka-engine search --rules standard|relay --side S --depth D --seed N [--no-time-limit] BOARD\n"
    "  tolka-engine search --rules standard|relay --side S --level 0|1|2|3|expert [--time-ms N] [--seed N] BOARD\n"
    "  tolka-engine search-batch [--no-time-limit]   (lines of: RULES SIDE DEPTH SEED BOARD on stdin)\n"
    "  tolka-engine selfplay --rules standard|relay --depth0 D|--level0 L --depth1 D|--level1 L --seed N\n"
    "                        [--time-ms N] [--no-time-limit] [--max-plies K] [--verbose]\n"
    "  tolka-engine solve --rules standard|relay --side S [--time-ms N] BOARD\n"
    "  tolka-engine match --rules standard|relay --level0 L|--depth0 D --level1 L|--depth1 D --games N --seed S\n"
    "                     [--jobs J] [--time-ms N] [--time-ms0 N] [--time-ms1 N] [--side-weight0 W] [--side-weight1 "
    "W]\n"
    "  tolka-engine bench\n"
    "  tolka-engine endgame build --rules standard|relay --stones N -o FILE [--jobs J]\n"
    "  tolka-engine endgame check --rules standard|relay [--stones N] FILE\n"
    "  (solve takes --endgame FILE, match --endgame0 FILE and --endgame1 FILE: the Expert level reads it)\n"
    "  tolka-engine --version\n"
    "BOARD is 14 counts: pits 0 to 11, then store 0 and store 1 (48 stones in all).\n"
    "Side 0 owns pits 0-5 (bottom row), side 1 pits 6-11 (top row); P is the pit in the side, 0 to 5.\n";

}  // namespace

// The exit code tells a script what happened: 2 for a command line that cannot be used, 1 for a
// failure while a command ran, otherwise whatever the command returned.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string command = argv[1];
  // The commands get only what follows their own name. With argc 2 both iterators are equal and
  // the list is empty; the test above rules out argc below 2, where the range would be invalid.
  const std::vector<std::string> args(argv + 2, argv + argc);
  try {
    if (command == "move") {
      return RunMoveCommand(args);
    }
    if (command == "search") {
      return RunSearchCommand(args);
    }
    if (command == "search-batch") {
      return RunSearchBatchCommand(args);
    }
    if (command == "selfplay") {
      return RunSelfplayCommand(args);
    }
    if (command == "solve") {
      return RunSolveCommand(args);
    }
    if (command == "match") {
      return RunMatchCommand(args);
    }
    if (command == "endgame") {
      return RunEndgameCommand(args);
    }
    if (command == "bench") {
      return RunBenchCommand(args);
    }
    if (command == "help" || command == "--help" || command == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (command == "--version") {
      std::printf("tolka-engine %s\n", TOLKA_VERSION);
      return 0;
    }
    // Thrown and not printed here, so that a mistyped command takes the same way out as a bad
    // option: the message on stderr and exit code 2.
    throw UsageError("unknown command \"" + command +
                     "\" (move, search, search-batch, selfplay, solve, match, bench, endgame)");
  } catch (const UsageError& error) {
    // Handlers are tried from the top, so the one for UsageError has to stay before the general
    // one, which would answer 1 for any exception type derived from std::exception.
    std::fprintf(stderr, "tolka-engine: %s\n", error.what());
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tolka-engine: %s\n", error.what());
    return 1;
  }
}
