// Conversions between UTF-8 and code page 1252 for hosts whose system text is UTF-8 (clipboard,
// text input, window titles).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Each character of 1252 becomes its Unicode character; the five unassigned codes (81, 8D, 8F,
// 90, 9D) pass through as the control characters of the same value.
std::string Cp1252ToUtf8(std::string_view text);
// Characters with no 1252 code become '?'; malformed UTF-8 bytes become '?' one by one.
std::string Utf8ToCp1252(std::string_view text);
// The 1252 code of a Unicode code point, or -1.
int UnicodeToCp1252(std::uint32_t codePoint);
// The Unicode code point of a 1252 code (the unassigned codes give themselves).
std::uint32_t Cp1252ToUnicode(std::uint8_t code);
