#include "game/options_file.h"

#include <cstdint>
#include <cstdio>

#include "memory_resources/file_writing/whole_file_write.h"
#include "shell/profile_file.h"

std::string optionsPath = "Tolka.cfg";
OptionsFileState optionsFileState = OptionsFileState::Missing;

namespace {

constexpr std::string_view kHeader = "TOLKA_1_0";
// The temporary file of WriteOptions, beside the options file.
constexpr std::string_view kOptionsTemporarySuffix = ".new";

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The file is read word by word as a scanf("%s")/(" %hd") reader would, but never into a fixed buffer:
// a word is only compared, so its length does not matter.
template <typename Source>
class OptionsReader {
 public:
  // What ReadShort gives for a number beyond 16 bits.
  static constexpr std::int32_t kOutOfRange = INT32_MIN;

  explicit OptionsReader(Source& source) : source_(source) {}

  // Skips white space and reads one word; false at the end of the input.
  bool ReadWordEquals(std::string_view expected, bool& equal) {
    int c = SkipSpace();
    if (c == EOF) {
      return false;
    }
    size_t length = 0;
    equal = true;
    while (c != EOF && !IsSpace(c)) {
      if (length >= expected.size() || static_cast<unsigned char>(expected[length]) != c) {
        equal = false;
      }
      ++length;
      c = source_.Get();
    }
    if (length != expected.size()) {
      equal = false;
    }
    return true;
  }

  bool SkipWord() {
    bool ignored = false;
    return ReadWordEquals({}, ignored);
  }

  // Skips white space and reads an optionally signed decimal number. A number outside what 16 bits hold
  // is read whole and given as kOutOfRange, which no setting accepts. False when no digit follows (the
  // reading stops there).
  bool ReadShort(std::int32_t& value) {
    int c = SkipSpace();
    bool negative = false;
    if (c == '+' || c == '-') {
      negative = c == '-';
      c = source_.Get();
    }
    if (c < '0' || c > '9') {
      return false;
    }
    std::int32_t magnitude = 0;
    while (c >= '0' && c <= '9') {
      if (magnitude <= 32768) {
        magnitude = magnitude * 10 + (c - '0');
      }
      c = source_.Get();
    }
    // The character that ended the number belongs to what follows ("1-2" is 1 then -2).
    pushedBack_ = c;
    value = negative ? -magnitude : magnitude;
    if (value < INT16_MIN || value > INT16_MAX) {
      value = kOutOfRange;
    }
    return true;
  }

 private:
  int SkipSpace() {
    int c = pushedBack_;
    pushedBack_ = EOF;
    if (c == EOF) {
      c = source_.Get();
    }
    while (c != EOF && IsSpace(c)) {
      c = source_.Get();
    }
    return c;
  }

  Source& source_;
  int pushedBack_ = EOF;
};

struct TextSource {
  std::string_view text;
  size_t at = 0;
  int Get() { return at < text.size() ? static_cast<unsigned char>(text[at++]) : EOF; }
};

template <typename Source>
void ReadSettings(Source& source) {
  OptionsReader<Source> reader(source);
  bool headerMatches = false;
  if (!reader.ReadWordEquals(kHeader, headerMatches) || !headerMatches) {
    return;
  }
  // Two reserved words; a file that ends here simply leaves the settings alone.
  if (!reader.SkipWord() || !reader.SkipWord()) {
    return;
  }
  // Each value is taken only within its range; anything else (a hand-edited or damaged file) takes the
  // built-in value, so the menus, the rules and the search never see a value they do not know.
  std::uint8_t* const flags[] = {&showCounts, &showLanding, &soundOn, &handOn, &messagesOn};
  for (std::uint8_t* flag : flags) {
    std::int32_t value = 0;
    if (!reader.ReadShort(value)) {
      return;
    }
    *flag = value == 0 || value == 1 ? static_cast<std::uint8_t>(value) : kDefaultFlag;
  }
  std::int32_t value = 0;
  if (!reader.ReadShort(value)) {
    return;
  }
  levelIndex = value >= 0 && value < kLevelCount ? static_cast<std::int16_t>(value) : kDefaultLevel;
  if (!reader.ReadShort(value)) {
    return;
  }
  rules = value == kStandardRules || value == kRelayRules ? static_cast<std::int16_t>(value) : kDefaultRules;
}

// True when the text holds nothing but white space: a file cut before its first byte, nothing to keep.
bool IsBlank(std::string_view text) {
  for (char c : text) {
    if (!IsSpace(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return true;
}

bool StartsWithHeader(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && IsSpace(static_cast<unsigned char>(text[at]))) {
    ++at;
  }
  return text.substr(at, kHeader.size()) == kHeader &&
         (at + kHeader.size() == text.size() || IsSpace(static_cast<unsigned char>(text[at + kHeader.size()])));
}

}  // namespace

void ResetOptionsToDefaults() {
  showCounts = showLanding = soundOn = handOn = messagesOn = kDefaultFlag;
  levelIndex = kDefaultLevel;
  rules = kDefaultRules;
}

void ReadOptionsFromText(std::string_view text) {
  TextSource source{text};
  ReadSettings(source);
}

OptionsFileState ReadOptions() {
  if (optionsPath.empty()) {
    return optionsFileState = OptionsFileState::NoPlace;
  }
  // What an interrupted save left beside the file; the file itself is whole (old or new).
  RemoveLeftoverTemporary(optionsPath, kOptionsTemporarySuffix);
  // The file is a few dozen bytes; more than this is not ours, and is not read further.
  constexpr size_t kLargestOwnFile = 4096;
  std::string text;
  switch (ReadSettingsFile(optionsPath, kLargestOwnFile, &text)) {
    case SettingsFileRead::Missing:
      return optionsFileState = OptionsFileState::Missing;
    case SettingsFileRead::Unreadable:
    case SettingsFileRead::NotAFile:  // a pipe or a device: never waited on, never written into
      return optionsFileState = OptionsFileState::Unreadable;
    case SettingsFileRead::Read:
      break;
  }
  if (IsBlank(text)) {
    return optionsFileState = OptionsFileState::Missing;
  }
  if (!StartsWithHeader(text)) {
    return optionsFileState = OptionsFileState::Foreign;
  }
  ReadOptionsFromText(text);
  return optionsFileState = OptionsFileState::Read;
}

std::string OptionsText() {
  char line[96];
  std::snprintf(line, sizeof line, " %d %d %d %d %d %d %d\n", showCounts ? 1 : 0, showLanding ? 1 : 0, soundOn ? 1 : 0,
                handOn ? 1 : 0, messagesOn ? 1 : 0, levelIndex, rules);
  return std::string(kHeader) + "\n_\n_\n" + line;
}

bool WriteOptions() {
  // A file that could not be read, or is someone else's, is never replaced by our settings.
  if (optionsPath.empty() || optionsFileState == OptionsFileState::Unreadable ||
      optionsFileState == OptionsFileState::Foreign || optionsFileState == OptionsFileState::NoPlace) {
    return false;
  }
  // A pipe or a device put there during the session is not written into (it would wait at Quit).
  if (!IsPlaceForSettingsFile(optionsPath)) {
    return false;
  }
  return WriteWholeFile(optionsPath, OptionsText(), kOptionsTemporarySuffix).empty();
}
