// Reading the tool's arguments: every value is checked, and a bad one stops the tool with a message
// that names it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/engine/board.h"

// A bad argument; main prints "tolka-engine: <what>" and exits with status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The options of one command: "--name value" pairs, "--flag" switches and the positional words left.
class CommandLine {
 public:
  // `valued` and `switches` list the option names the command accepts (without "--").
  CommandLine(const std::vector<std::string>& args, const std::vector<std::string>& valued,
              const std::vector<std::string>& switches);

  bool Has(const std::string& name) const;
  bool Switch(const std::string& name) const;
  // The value of a required option as an integer from lo to hi.
  std::int64_t Integer(const std::string& name, std::int64_t lo, std::int64_t hi) const;
  std::int64_t IntegerOr(const std::string& name, std::int64_t lo, std::int64_t hi, std::int64_t fallback) const;
  // --rules standard|relay as the value of `rules`.
  std::int16_t Rules() const;
  const std::vector<std::string>& Positional() const { return positional_; }
  // The text of a required option.
  std::string Value(const std::string& name) const;

 private:
  std::vector<std::pair<std::string, std::string>> values_;
  std::vector<std::string> switches_;
  std::vector<std::string> positional_;
};

// A decimal integer from lo to hi, or a UsageError naming `what`.
std::int64_t ParseInteger(const std::string& text, const std::string& what, std::int64_t lo, std::int64_t hi);
std::int16_t ParseRules(const std::string& text, const std::string& what);
const char* RulesName(std::int16_t rulesValue);

// Fourteen counts (pits 0 to 11, store 0, store 1), each 0 to 48, 48 in all.
Board ParseBoard(const std::vector<std::string>& words, const std::string& what);
