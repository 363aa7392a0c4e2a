// The one error every stage of the resource compiler reports: a message tied to a place in a source
// file, printed as "file:line:column: error: message" like a compiler's.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

struct SourceError : std::runtime_error {
  std::string file;  // may be empty for errors outside any source
  int line = 0;      // 1-based; 0 when no line applies
  int column = 0;    // 1-based; 0 when unknown

  SourceError(std::string file_, int line_, int column_, const std::string& message)
      : std::runtime_error(message), file(std::move(file_)), line(line_), column(column_) {}

  std::string Format() const {
    std::string s = file.empty() ? std::string("tolka-rsrc") : file;
    if (line > 0) s += ":" + std::to_string(line);
    if (line > 0 && column > 0) s += ":" + std::to_string(column);
    return s + ": error: " + what();
  }
};
