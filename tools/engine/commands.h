// The tool's commands; each prints its JSON result on stdout and returns the exit status.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

int RunMoveCommand(const std::vector<std::string>& args);
int RunSearchCommand(const std::vector<std::string>& args);
int RunSearchBatchCommand(const std::vector<std::string>& args);
int RunSelfplayCommand(const std::vector<std::string>& args);
int RunSolveCommand(const std::vector<std::string>& args);
int RunMatchCommand(const std::vector<std::string>& args);
int RunBenchCommand(const std::vector<std::string>& args);
int RunEndgameCommand(const std::vector<std::string>& args);

class EndgameDatabase;
// The endgame database of `path` for `rules`, loaded once and kept for the run; a file that fails its
// checks stops the tool with the reason.
const EndgameDatabase* LoadEndgameOrThrow(const std::string& path, std::int16_t rules);

// The ten-second rule off: a clock that never moves.
void StopSearchClock();
