// The tool's commands; each prints its JSON result on stdout and returns the exit status.
#pragma once

#include <string>
#include <vector>

int RunMoveCommand(const std::vector<std::string>& args);
int RunSearchCommand(const std::vector<std::string>& args);
int RunSearchBatchCommand(const std::vector<std::string>& args);
int RunSelfplayCommand(const std::vector<std::string>& args);
int RunSolveCommand(const std::vector<std::string>& args);
int RunMatchCommand(const std::vector<std::string>& args);
int RunBenchCommand(const std::vector<std::string>& args);

// The ten-second rule off: a clock that never moves.
void StopSearchClock();
