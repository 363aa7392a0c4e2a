/*
 * Sorts a command's words into valued options, switches and positional words, then turns their
 * text into checked numbers, rules and boards. The constructor only sorts and rejects unknown,
 * repeated or incomplete options; values are converted when a command asks for them. The accessors
 * go through Value and the free Parse functions, which throw UsageError with the name of the
 * offending option or count.
 */
#include "tools/engine/command_line.h"

#include <algorithm>

CommandLine::CommandLine(const std::vector<std::string>& args, const std::vector<std::string>& valued,
                         const std::vector<std::string>& switches) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Words with a single dash, such as "-5", and a bare "--" fail this test and become
    // positional.
    if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      const std::string name = arg.substr(2);
      if (std::find(switches.begin(), switches.end(), name) != switches.end()) {
        switches_.push_back(name);
        continue;
      }
      if (std::find(valued.begin(), valued.end(), name) == valued.end()) {
        throw UsageError("unknown option " + arg);
      }
      if (Has(name)) {
        throw UsageError("option " + arg + " given twice");
      }
      if (i + 1 >= args.size()) {
        throw UsageError("option " + arg + " needs a value");
      }
      // The next word is taken as the value whatever it looks like, even if it starts with "--",
      // and the increment keeps the loop from reading it again.
      values_.emplace_back(name, args[++i]);
    } else {
      positional_.push_back(arg);
    }
  }
}

// Looks only at options with values; switches are kept apart and answered by Switch.
bool CommandLine::Has(const std::string& name) const {
  return std::any_of(values_.begin(), values_.end(), [&](const auto& v) { return v.first == name; });
}

bool CommandLine::Switch(const std::string& name) const {
  return std::find(switches_.begin(), switches_.end(), name) != switches_.end();
}

std::string CommandLine::Value(const std::string& name) const {
  for (const auto& v : values_) {
    if (v.first == name) {
      return v.second;
    }
  }
  throw UsageError("missing option --" + name);
}

std::int64_t CommandLine::Integer(const std::string& name, std::int64_t lo, std::int64_t hi) const {
  return ParseInteger(Value(name), "--" + name, lo, hi);
}

std::int64_t CommandLine::IntegerOr(const std::string& name, std::int64_t lo, std::int64_t hi,
                                    std::int64_t fallback) const {
  // The fallback is not checked against lo and hi, so a caller can pass one outside the range to
  // recognise an absent option.
  return Has(name) ? Integer(name, lo, hi) : fallback;
}

std::int16_t CommandLine::Rules() const { return ParseRules(Value("rules"), "--rules"); }

std::int64_t ParseInteger(const std::string& text, const std::string& what, std::int64_t lo, std::int64_t hi) {
  const std::string range = " (an integer from " + std::to_string(lo) + " to " + std::to_string(hi) + ")";
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  // Catches both empty text and a lone sign.
  if (i == text.size()) {
    throw UsageError(what + ": \"" + text + "\" is not a number" + range);
  }
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') {
      throw UsageError(what + ": \"" + text + "\" is not a number" + range);
    }
    magnitude = magnitude * 10 + (text[i] - '0');
    // Testing after each digit keeps the arithmetic from overflowing: the magnitude is at most
    // 2^40 before it is multiplied by 10. Limits beyond 2^40 therefore cannot be reached.
    if (magnitude > (std::int64_t{1} << 40)) {
      throw UsageError(what + ": " + text + " is out of range" + range);
    }
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < lo || value > hi) {
    throw UsageError(what + ": " + text + " is out of range" + range);
  }
  return value;
}

std::int16_t ParseRules(const std::string& text, const std::string& what) {
  if (text == "standard") {
    return 0;
  }
  if (text == "relay") {
    return 1;
  }
  throw UsageError(what + ": unknown rules \"" + text + "\" (standard or relay)");
}

const char* RulesName(std::int16_t rulesValue) { return rulesValue == 0 ? "standard" : "relay"; }

Board ParseBoard(const std::vector<std::string>& words, const std::string& what) {
  if (words.size() != 14) {
    throw UsageError(what + ": expected 14 counts (pits 0 to 11, store 0, store 1), got " +
                     std::to_string(words.size()));
  }
  Board board{};
  int total = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string name = i < 12 ? "pit " + std::to_string(i) : "store " + std::to_string(i - 12);
    // The range check up to kStoneCount comes before the cast, so the count fits a byte. Word 12
    // is reported as "store 0", word 13 as "store 1".
    board[i] = static_cast<std::uint8_t>(ParseInteger(words[i], what + " " + name, 0, kStoneCount));
    total += board[i];
  }
  if (total != kStoneCount) {
    throw UsageError(what + ": the counts add up to " + std::to_string(total) + ", not 48");
  }
  return board;
}
