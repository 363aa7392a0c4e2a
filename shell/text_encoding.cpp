/*
 * Converts text between code page 1252 and UTF-8 one character at a time, with a Unicode code
 * point as the step between. Only codes 0x80 to 0x9F need the table, as the others equal their
 * code points, and both directions use the same table so that they agree.
 */
#include "shell/text_encoding.h"

namespace {

// Unicode of 1252 codes 0x80-0x9F (0 for the unassigned ones, which map to themselves).
constexpr std::uint16_t kHigh80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Three bytes are enough, since the largest code point in the table is 0x2122. For example, 0x20AC
// becomes E2 82 AC.
void AppendUtf8(std::string* out, std::uint32_t cp) {
  if (cp < 0x80) {
    *out += char(cp);
  } else if (cp < 0x800) {
    *out += char(0xC0 | (cp >> 6));
    *out += char(0x80 | (cp & 0x3F));
  } else {
    *out += char(0xE0 | (cp >> 12));
    *out += char(0x80 | ((cp >> 6) & 0x3F));
    *out += char(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::uint32_t Cp1252ToUnicode(std::uint8_t c) {
  if (c >= 0x80 && c < 0xA0 && kHigh80[c - 0x80] != 0) return kHigh80[c - 0x80];
  return c;
}

int UnicodeToCp1252(std::uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return int(cp);
  for (int i = 0; i < 32; ++i) {
    if (kHigh80[i] == cp) return 0x80 + i;
    // U+0081 maps to itself because its slot is 0, but U+0080 gives -1 because its slot holds
    // 0x20AC.
    if (kHigh80[i] == 0 && cp == std::uint32_t(0x80 + i)) return int(cp);
  }
  return -1;
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (char c : text) AppendUtf8(&out, Cp1252ToUnicode(std::uint8_t(c)));
  return out;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    auto b = std::uint8_t(text[i]);
    std::uint32_t cp = 0;
    std::size_t n = 0;
    if (b < 0x80) {
      cp = b, n = 1;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F, n = 2;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F, n = 3;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07, n = 4;
    }
    // A byte that cannot start a sequence leaves n at 0. The length is checked before the loop
    // reads any following byte.
    bool ok = n != 0 && i + n <= text.size();
    for (std::size_t k = 1; ok && k < n; ++k) {
      auto c = std::uint8_t(text[i + k]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      out += '?';
      // Only one byte is skipped, so E2 41 gives "?A" and the letter survives.
      ++i;
      continue;
    }
    int code = UnicodeToCp1252(cp);
    out += code >= 0 ? char(code) : '?';
    i += n;
  }
  return out;
}
