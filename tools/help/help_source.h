// The help sources: the small Markdown subset the HTML pages are made from, read into a help
// document for the WinHelp compiler.
//
//   # Title {#context}        the document's title and its first (contents) topic
//   ## Topic title {#context} a new topic (the name after '#' is its context name)
//   ### Heading               a heading inside a topic
//   % keywords: a; b          the keywords of the current topic (its title is always one)
//   % copyright: text         the file's copyright line
//   - item, 1. item           list items; other lines join into paragraphs
//   **bold**, *italic*, `code` (shown bold), [text](#context) jumps
//
// The contents topic ends with a jump to every other topic.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/help/help_document.h"

struct HelpSourceError : std::runtime_error {
  int line;
  HelpSourceError(int line_, const std::string& message) : std::runtime_error(message), line(line_) {}
};

// UTF-8 source text; throws HelpSourceError (with its line) for text the format cannot hold.
HelpDocument ParseHelpSource(std::string_view source);
