// The SDL program's command line: --help, --version, --scale N.
#pragma once

#include <string>

struct CommandLine {
  bool help = false;
  bool version = false;
  int scale = 0;      // 0: automatic
  std::string error;  // non-empty: the line was not understood
};

CommandLine ParseCommandLine(int argc, const char* const* argv);
std::string UsageText(const char* program);
std::string VersionText();
