/*
 * Works out where the program's settings, user data and installed data lie, from the environment,
 * the program's own path and the configured install directory. Failure is reported as an empty
 * string, which callers have to test for. SdlDataDirectory builds on SdlProgramPath, and
 * SdlSettingsPath on SdlConfigDirectory.
 */
#include "shell/sdl/sdl_files.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

#ifndef TOLKA_DATA_DIR
#define TOLKA_DATA_DIR "/usr/local/share/tolka"
#endif

namespace fs = std::filesystem;

namespace {
std::string gArgv0;
}

// Has to be called before SdlProgramPath needs its fallback, which is empty until then.
void SdlSetArgv0(const char* argv0) { gArgv0 = argv0 != nullptr ? argv0 : ""; }

std::string SdlConfigDirectory() {
  fs::path base;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // A relative value is passed over, and HOME is tried instead.
  if (xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else if (home != nullptr && home[0] == '/') {
    base = fs::path(home) / ".config";
  } else {
    return {};
  }
  fs::path dir = base / "tolka";
  std::error_code ec;
  fs::create_directories(dir, ec);
  // Tests the outcome, not the result of create_directories, which is false for a directory that
  // already exists.
  if (!fs::is_directory(dir, ec)) return {};
  return dir.string();
}

std::string SdlProgramPath() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self.string();
  return gArgv0;
}

std::string SdlDataDirectory() {
  std::error_code ec;
  fs::path program = SdlProgramPath();
  if (!program.empty()) {
    // /opt/tolka/bin/tolka leads to /opt/tolka/share/tolka.
    fs::path relocated = program.parent_path().parent_path() / "share" / "tolka";
    if (fs::is_directory(relocated, ec)) return relocated.string();
  }
  if (fs::is_directory(TOLKA_DATA_DIR, ec)) return TOLKA_DATA_DIR;
  return {};
}

std::string SdlUserDataFolder(const char* sub) {
  fs::path base;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else if (home != nullptr && home[0] == '/') {
    base = fs::path(home) / ".local" / "share";
  } else {
    return {};
  }
  fs::path dir = base / "tolka";
  // sub has to be relative: appending an absolute path would replace dir.
  if (sub != nullptr && sub[0] != 0) dir /= sub;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) return {};
  return dir.string();
}

std::string SdlSettingsPath(const char* file) {
  std::string name = file != nullptr ? file : "";
  // A name with a slash is returned unchanged, even when there is no settings directory.
  if (name.find('/') != std::string::npos) return name;
  // The layer's own settings file is kept in lower case, as provisioning names it.
  std::string lower = name;
  // The cast matters: tolower is undefined for negative char values.
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  // Other names keep their case.
  if (lower == "zuror.ini") name = lower;
  // Without a settings directory there is no settings file: nothing is read from or written to the
  // current directory instead.
  std::string dir = SdlConfigDirectory();
  if (dir.empty()) return {};
  return (fs::path(dir) / name).string();
}
