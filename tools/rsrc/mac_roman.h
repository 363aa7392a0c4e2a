// Text conversion between the UTF-8 of source files and the Macintosh character set that every
// template string is stored in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Encodes UTF-8 text in Mac Roman. On failure returns nullopt and, when `bad` is given, stores the
// first character that has no Mac Roman code (or a description of the malformed UTF-8 sequence).
std::optional<std::string> Utf8ToMacRoman(std::string_view utf8, std::string* bad = nullptr);

// Every Mac Roman byte has a Unicode counterpart, so this direction always succeeds.
std::string MacRomanToUtf8(std::string_view macRoman);
