// Initialisation (profile) files as the layer uses them: "[section]" headers and "key=value"
// lines, sections and keys compared without regard to case, defaults for missing keys or files,
// the leading number for integer reads, creation on write, and every write atomic (a temporary
// file synced and renamed over the old one). Used by hosts that have no profile functions of their own.
//
// A file is parsed once and kept in memory; it is read again only when its size, time or identity
// changed. A file that cannot be read, is larger than kLargestProfileFile or holds a NUL byte is not
// a settings file of ours: reads give their defaults, writes fail and never replace it, and the user
// is told once (through the system-error box).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ProfileText {
 public:
  // Any bytes are accepted: lines that are neither headers nor "key=value" are kept as they are.
  explicit ProfileText(std::string_view text = {});

  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // Replaces the key's value, or adds the key at the end of its section, or the section at the end.
  // A null value removes the key.
  void Set(std::string_view section, std::string_view key, const char* value);
  std::string Text() const;

 private:
  struct Line {
    std::string text;
  };
  // Index of the header line of a section, or npos.
  std::size_t FindSection(std::string_view section) const;
  std::vector<Line> lines_;
  std::string eol_ = "\n";
  // Lower-case section name -> its first header line, built at the first look-up after a change,
  // so that a read costs a hash look-up and one section's lines, not the whole file.
  mutable std::unordered_map<std::string, std::size_t> sections_;
  mutable bool indexed_ = false;
};

// A settings file is a few hundred bytes; one much larger is refused rather than parsed at every start.
constexpr std::size_t kLargestProfileFile = 1024 * 1024;

// What ReadSettingsFile found at a path.
enum class SettingsFileRead {
  Missing,     // nothing there
  Read,        // a regular file, read
  Unreadable,  // there, but it could not be opened or read
  NotAFile,    // there, but not a regular file (a pipe, a device, a folder): nothing was read
};
// Reads a settings file (symbolic links followed), at most limit + 1 bytes so that a caller sees a
// file too large to be ours. Never blocks: a pipe or a device at the path is opened without waiting
// for a writer and refused before any read, as a settings file is only ever a regular file.
SettingsFileRead ReadSettingsFile(const std::string& path, std::size_t limit, std::string* text);
// True when a save may put a file at path: nothing is there yet, or a regular file (links followed).
// A pipe or a device is never a settings file: writing into one would wait for a reader, or give
// the bytes to the device.
bool IsPlaceForSettingsFile(const std::string& path);
// True unless the folder refuses new files (a read-only folder or file system): a file is made
// there and removed again. The settings written there would all be lost.
bool FolderTakesNewFiles(const std::string& folder);

// Reads a whole file; false when it cannot be opened or read, or is not a regular file.
bool ReadProfileFile(const std::string& path, std::string* text);
// Writes a whole file atomically (memory_resources/file_writing).
bool WriteFileAtomically(const std::string& path, std::string_view text);

// Drops every cached file (tests).
void ForgetCachedProfiles();

// The three profile functions on a file path; an empty path is no file (defaults, writes fail).
std::size_t ProfileGetString(const std::string& path, const char* section, const char* key, const char* defaultValue,
                             char* out, std::size_t size);
int ProfileGetInt(const std::string& path, const char* section, const char* key, int defaultValue);
bool ProfileWriteString(const std::string& path, const char* section, const char* key, const char* value);

// The leading decimal number of a value (optional sign; 0 when there is none), as the integer
// read takes it.
int LeadingNumber(std::string_view text);
