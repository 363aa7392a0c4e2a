// One JSON object on one line, written field by field.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "game/engine/board.h"

// Collects fields in call order in text_, without the closing brace, so more can be added after
// Text or Print. Field("a", true).Null("b") gives {"a":true,"b":null}.
class JsonObject {
 public:
  JsonObject& Field(const char* name, std::int64_t value) { return Raw(name, std::to_string(value)); }
  JsonObject& Field(const char* name, bool value) { return Raw(name, value ? "true" : "false"); }
  // Without this overload a string literal would convert to bool and print as true.
  JsonObject& Field(const char* name, const char* text) { return Raw(name, Quote(text)); }
  JsonObject& Field(const char* name, double value) {
    char text[64];
    // Rounds to a whole number: 1234.6 is written as 1235.
    std::snprintf(text, sizeof text, "%.0f", value);
    return Raw(name, text);
  }
  JsonObject& Null(const char* name) { return Raw(name, "null"); }
  // The value is inserted as it stands, so json must already be valid JSON; only the name is
  // quoted here.
  JsonObject& Raw(const char* name, const std::string& json) {
    text_ += text_.empty() ? '{' : ',';
    text_ += Quote(name);
    text_ += ':';
    text_ += json;
    return *this;
  }
  std::string Text() const {
    // An object without fields has no opening brace yet, so it is supplied here and the result is
    // {}.
    std::string out = text_.empty() ? std::string("{") : text_;
    out += '}';
    return out;
  }
  void Print() const { std::printf("%s\n", Text().c_str()); }

  static std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
      if (c == '"' || c == '\\') {
        out += '\\';
      }
      out += c;
    }
    out += '"';
    return out;
  }

 private:
  std::string text_;
};

// Built by appending: GCC 12 warns falsely (-Wrestrict) about chains of string additions.
inline std::string JsonBoard(const Board& board) {
  std::string out = "[";
  for (size_t i = 0; i < board.size(); ++i) {
    if (i) {
      out += ',';
    }
    out += std::to_string(board[i]);
  }
  out += ']';
  return out;
}

// Gives a two-element array: 3 and -1 become [3,-1].
inline std::string JsonPair(std::int64_t a, std::int64_t b) {
  std::string out = "[";
  out += std::to_string(a);
  out += ',';
  out += std::to_string(b);
  out += ']';
  return out;
}
