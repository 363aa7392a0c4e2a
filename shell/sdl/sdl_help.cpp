/*
 * Turns a WinHelp file name into a document in the data directory and starts a viewer on it.
 * HelpDocumentFor does the search; SdlOpenHelp reaches it through OpenHelpDocument, which runs the
 * viewer, while SdlHelpDocument copies the path into a caller's buffer. An empty string means
 * nothing was found, and both callers turn it into false.
 */
#include "shell/sdl/sdl_help.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <filesystem>

#include "platform/host.h"
#include "shell/sdl/sdl_files.h"
#include "shell/text_encoding.h"

extern char** environ;

namespace fs = std::filesystem;

std::string HelpDocumentFor(const std::string& directory, const char* helpFile) {
  if (directory.empty() || helpFile == nullptr) return {};
  std::string stem = fs::path(helpFile).stem().string();
  // File names on POSIX systems are usually case sensitive: TOLKA.HLP gives the stem tolka, so
  // tolka.html is tried before tolka.txt.
  for (char& c : stem) c = char(std::tolower(static_cast<unsigned char>(c)));
  std::error_code ec;
  for (const char* extension : {".html", ".txt"}) {
    fs::path candidate = fs::path(directory) / (stem + extension);
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  return {};
}

bool OpenHelpDocument(const std::string& directory, const char* file, const char* viewer, long* error) {
  std::string document = HelpDocumentFor(directory, file);
  if (document.empty()) {
    if (error != nullptr) *error = 2;
    return false;
  }
  std::string program = viewer;
  char* argv[] = {program.data(), document.data(), nullptr};
  pid_t child = 0;
  // No shell is involved, so a path with spaces stays one argument; PATH is searched for the
  // program.
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) == 0) {
    // xdg-open hands the document to the viewer and ends; its status says whether it could.
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  }
  // The pages are installed: what is missing is a program to show them.
  if (error != nullptr) *error = kHostHelpNoViewer;
  return false;
}

bool SdlOpenHelp(const char* file, unsigned command, const char* /*keyword*/, long* error) {
  constexpr unsigned kHelpQuit = 2;
  if (command == kHelpQuit) return true;
  return OpenHelpDocument(SdlDataDirectory(), file, "xdg-open", error);
}

bool SdlHelpDocument(const char* file, char* path, std::size_t size) {
  const std::string document = Utf8ToCp1252(HelpDocumentFor(SdlDataDirectory(), file));
  // Measured after the conversion, with the terminator: 20 characters need a size of 21. On
  // failure nothing is written.
  if (document.empty() || path == nullptr || document.size() + 1 > size) return false;
  std::memcpy(path, document.c_str(), document.size() + 1);
  return true;
}
