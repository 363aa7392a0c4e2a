// Any SYSTEM.INI: the edit ends, and the file is either the same or the same with one line added.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "installer/core/ini_line.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::string text;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A plain array, so that it outlives the exit routine that removes the scratch folder. The folder
  // is in memory where the system has one: each run truncates, replaces and removes files, and a
  // disk file system writes those out (ext4 flushes a file truncated and closed), which took two
  // thirds of every run.
  static char dir[40] = "";
  if (!dir[0]) {
    bool made = false;
    for (const char* pattern : {"/dev/shm/tolka_ini_fuzz_XXXXXX", "/tmp/tolka_ini_fuzz_XXXXXX"}) {
      std::snprintf(dir, sizeof dir, "%s", pattern);
      if ((made = mkdtemp(dir) != nullptr)) break;
    }
    if (!made) std::abort();
    std::atexit([] {
      for (const char* name : {"/SYSTEM.INI", "/SYSTEM.bak", "/SYSTEM.TMP"})
        std::remove((std::string(dir) + name).c_str());
      rmdir(dir);
    });
  }
  const std::string ini = std::string(dir) + "/SYSTEM.INI";
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (std::FILE* f = std::fopen(ini.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  const bool changed = EnsureIniLine(ini.c_str(), "386Enh", "device", "dva.386");
  const std::string after = ReadAll(ini);
  if (!changed && after != input) std::abort();
  if (changed && after.size() != input.size() + 15 && after.size() != input.size() + 16) std::abort();
  std::remove((std::string(dir) + "/SYSTEM.bak").c_str());
  return 0;
}
