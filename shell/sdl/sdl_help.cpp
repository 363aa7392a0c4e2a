#include "shell/sdl/sdl_help.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>

#include "shell/sdl/sdl_files.h"

extern char** environ;

namespace fs = std::filesystem;

std::string HelpDocumentFor(const std::string& directory, const char* helpFile) {
  if (directory.empty() || helpFile == nullptr) return {};
  std::string stem = fs::path(helpFile).stem().string();
  for (char& c : stem) c = char(std::tolower(static_cast<unsigned char>(c)));
  std::error_code ec;
  for (const char* extension : {".html", ".txt"}) {
    fs::path candidate = fs::path(directory) / (stem + extension);
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  return {};
}

bool SdlOpenHelp(const char* file, unsigned command, const char* /*keyword*/, long* error) {
  constexpr unsigned kHelpQuit = 2;
  if (command == kHelpQuit) return true;
  std::string document = HelpDocumentFor(SdlDataDirectory(), file);
  pid_t child = 0;
  if (!document.empty()) {
    char program[] = "xdg-open";
    char* argv[] = {program, document.data(), nullptr};
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) == 0) {
      // xdg-open hands the document to the viewer and ends; its status says whether it could.
      int status = 0;
      if (waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    }
  }
  if (error != nullptr) *error = 2;
  return false;
}
