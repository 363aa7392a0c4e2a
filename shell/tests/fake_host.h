// A host for the shell's tests: a settable clock, modifier keys, recorded boxes, beeps, sounds,
// cursors and clipboard, profile files on a temporary directory through the portable module.
#pragma once

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/ticks.h"
#include "shell/profile_file.h"

namespace fake {

// Tests set the input fields and read back the recorded ones. Keeping everything in one struct
// lets Install reset it with a single assignment.
struct State {
  std::uint32_t ms = 0;
  std::uint32_t msStep = 0;  // added after every reading (waits make progress)
  int clockReads = 0;
  unsigned modifiers = 0;
  std::uint8_t keyboard[256] = {};
  std::vector<std::string> boxes;
  std::vector<HostBeep> beeps;
  std::vector<std::vector<std::uint8_t>> sounds;
  std::vector<HostCursor> cursorsShown;
  std::vector<HostCursor> cursorsDestroyed;
  int cursorsCreated = 0;
  std::string clipboard;
  bool clipboardHasText = false;
  std::filesystem::path configDir;
  std::string programPath;
  std::string dataDir;
  bool timerWorks = true;
  // Set while the timer runs and null otherwise. Nothing calls it by itself: a test calls it to
  // play one period.
  void (*timerCallback)() = nullptr;
  int pumps = 0;
  HostRect desktop{0, 0, 768, 1024};
};

// The host functions are lambdas without captures, so they reach the state through this one
// object, shared by every source file that includes the header.
inline State& S() {
  static State s;
  return s;
}

inline std::string ConfigPath(const char* file) {
  std::string name = file;
  // Lower case makes differently written names of a profile meet in one file, even where the file
  // system tells cases apart. The cast keeps tolower defined for bytes above 127.
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  return (S().configDir / name).string();
}

inline HostInterface MakeHost() {
  // Members not set below stay null, waitForMessage and wakeWait among them. A test may replace
  // single members in its copy before installing it.
  HostInterface h{};
  h.pumpOneMessage = [] {
    ++S().pumps;
    return false;
  };
  h.desktopRect = [](HostRect* r) {
    *r = S().desktop;
    return true;
  };
  h.modifierKeys = [] { return S().modifiers; };
  h.keyboardState = [](std::uint8_t out[256]) {
    for (int i = 0; i < 256; ++i) out[i] = S().keyboard[i];
  };
  h.tickMilliseconds = [] {
    ++S().clockReads;
    // The reading is taken before the step is added: from 0 with a step of 10, three readings give
    // 0, 10 and 20. With a step of 0 time stands still until the test moves it.
    std::uint32_t now = S().ms;
    S().ms += S().msStep;
    return now;
  };
  h.startPeriodicTimer = [](void (*cb)(), HostTimerInfo* info) {
    // Refuses before storing the callback, so a failed start leaves no timer that looks as if it
    // were running.
    if (!S().timerWorks) return false;
    S().timerCallback = cb;
    info->periodMs = 10;
    info->kind = 2;
    return true;
  };
  h.stopPeriodicTimer = [] {
    S().timerCallback = nullptr;
    return true;
  };
  h.messageBox = [](const char* text, const char*) { S().boxes.emplace_back(text); };
  h.beep = [](HostBeep b) { S().beeps.push_back(b); };
  h.playWaveSync = [](const void* image, std::size_t size) {
    auto* p = static_cast<const std::uint8_t*>(image);
    // Copies the bytes, since the caller may free its image after the call.
    S().sounds.emplace_back(p, p + size);
    return true;
  };
  h.clipboardGetText = [](std::size_t* length) -> char* {
    // No text gives null and leaves the length untouched; text of length 0 gives an allocated
    // empty string.
    if (!S().clipboardHasText) return nullptr;
    *length = S().clipboard.size();
    // One byte more than the reported length, for the closing zero. The caller owns the copy and
    // must return it through clipboardFree, whose delete[] matches this new[].
    char* copy = new char[S().clipboard.size() + 1];
    std::copy(S().clipboard.begin(), S().clipboard.end(), copy);
    copy[S().clipboard.size()] = 0;
    return copy;
  };
  h.clipboardFree = [](char* text) { delete[] text; };
  h.clipboardSetText = [](const char* text, std::size_t length) {
    S().clipboard.assign(text, length);
    S().clipboardHasText = true;
    return true;
  };
  h.standardCursor = [](HostStandardCursor which) {
    // A made-up number used only for comparison and never dereferenced.
    return reinterpret_cast<HostCursor>(std::uintptr_t(0x1000 + int(which)));
  };
  h.createCursor = [](const HostCursorImage*) {
    // Counted first, so the handles run 0x2001, 0x2002 and so on, and none repeats until the state
    // is reset.
    ++S().cursorsCreated;
    return reinterpret_cast<HostCursor>(std::uintptr_t(0x2000 + S().cursorsCreated));
  };
  h.destroyCursor = [](HostCursor c) { S().cursorsDestroyed.push_back(c); };
  h.setCursor = [](HostCursor c) { S().cursorsShown.push_back(c); };
  h.profileGetString = [](const char* section, const char* key, const char* def, char* out, std::size_t size,
                          const char* file) {
    return ProfileGetString(ConfigPath(file), section, key, def, out, size);
  };
  h.profileGetInt = [](const char* section, const char* key, int def, const char* file) {
    return ProfileGetInt(ConfigPath(file), section, key, def);
  };
  h.profileWriteString = [](const char* section, const char* key, const char* value, const char* file) {
    return ProfileWriteString(ConfigPath(file), section, key, value);
  };
  h.configDirectory = [](char* out, std::size_t size) -> std::size_t {
    std::string d = S().configDir.string();
    // The closing zero needs room too: a path of 9 characters fits a buffer of 10 but not of 9. An
    // unset or too long path returns 0 and leaves the buffer alone; otherwise the result is the
    // length without the zero.
    if (d.empty() || d.size() + 1 > size) return 0;
    std::copy(d.begin(), d.end(), out);
    out[d.size()] = 0;
    return d.size();
  };
  h.programPath = [](char* out, std::size_t size) -> std::size_t {
    const std::string& p = S().programPath;
    // The same contract as configDirectory, which dataDirectory below follows as well.
    if (p.empty() || p.size() + 1 > size) return 0;
    std::copy(p.begin(), p.end(), out);
    out[p.size()] = 0;
    return p.size();
  };
  h.dataDirectory = [](char* out, std::size_t size) -> std::size_t {
    const std::string& p = S().dataDir;
    if (p.empty() || p.size() + 1 > size) return 0;
    std::copy(p.begin(), p.end(), out);
    out[p.size()] = 0;
    return p.size();
  };
  h.pathSeparator = '/';
  return h;
}

// The environment, on every system the tests build for.
inline void SetEnv(const char* name, const char* value) {
#ifdef _WIN32
  // On Windows an empty value removes the variable, so null is passed on as an empty string.
  _putenv_s(name, value != nullptr ? value : "");
#else
  if (value != nullptr) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
#endif
}

// Installs a fresh host and state for one test.
inline void Install() {
  // Static because InstallHost receives its address and the host is used long after this function
  // returns.
  static HostInterface host;
  S() = State{};
  // The clock starts again at 0. A last reading kept from an earlier test would lie ahead of it,
  // and the tick count would begin from that test's time.
  tick_detail::started = false;
  tick_detail::lastMilliseconds = 0;
  tick_detail::wrappedMilliseconds = 0;
  host = MakeHost();
  InstallHost(&host);
}

// A temporary directory removed at the end of the test.
class TempDir {
 public:
  TempDir() {
    static int counter = 0;
    // The clock value separates runs of the program, and the counter separates directories made
    // within one clock step.
    path_ = std::filesystem::temp_directory_path() /
            ("tolka-shell-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
             std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    // The form with an error code does not throw, as a destructor must not; a directory that
    // cannot be removed is left behind.
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace fake
