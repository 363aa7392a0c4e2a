/*
 * Converts text in both directions through one table of the upper 128 Mac Roman codes, where an
 * index plus 0x80 is the byte. Towards Mac Roman, each UTF-8 sequence is decoded, checked and
 * looked up in turn, and the first failure abandons the whole result. Towards UTF-8, each byte is
 * looked up directly and cannot fail. Both directions share the UTF-8 encoder, which error
 * messages also need to show a refused character.
 */
#include "tools/rsrc/mac_roman.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace {

// Unicode code points of Mac Roman 0x80..0xFF (0xDB is the euro sign since Mac OS 8.5).
constexpr std::array<char32_t, 128> kUpperHalf = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// ASCII maps to itself; the rest is a linear search whose index gives the byte. U+00C9 sits at
// index 3, so it becomes 0x83.
std::optional<unsigned char> Encode(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  // The currency sign held 0xDB before the euro took its place; old texts still mean it.
  if (c == 0x00A4) return static_cast<unsigned char>(0xDB);
  for (std::size_t i = 0; i < kUpperHalf.size(); ++i)
    if (kUpperHalf[i] == c) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    // The table holds nothing above U+FFFF, so four-byte output arises only when Describe shows a
    // character that Encode refused.
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

std::string Describe(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
  std::string s = "'";
  AppendUtf8(s, c);
  return s + "' (" + code + ")";
}

}  // namespace

std::optional<std::string> Utf8ToMacRoman(std::string_view utf8, std::string* bad) {
  std::string out;
  // Each accepted character yields one byte, so the result is never longer than the input.
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    std::size_t extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, c = lead & 0x07;
    } else {
      if (bad) *bad = "a malformed UTF-8 byte";
      return std::nullopt;
    }
    // i + extra is the index of the sequence's last byte, so this check keeps the loop below
    // within the text. The two bytes E2 82 alone give 0 + 2 >= 2 and are refused.
    if (i + extra >= utf8.size() && extra > 0) {
      if (bad) *bad = "a truncated UTF-8 sequence";
      return std::nullopt;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
      const unsigned char cont = static_cast<unsigned char>(utf8[i + k]);
      if ((cont & 0xC0) != 0x80) {
        if (bad) *bad = "a malformed UTF-8 sequence";
        return std::nullopt;
      }
      c = (c << 6) | (cont & 0x3F);
    }
    static constexpr char32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
    // The smallest value that needs each length. C0 80 decodes to 0, below 0x80, and is refused,
    // so a character has only one accepted spelling.
    if (c < kSmallest[extra]) {
      if (bad) *bad = "an overlong UTF-8 sequence";
      return std::nullopt;
    }
    i += extra + 1;
    const std::optional<unsigned char> code = Encode(c);
    if (!code) {
      if (bad) *bad = Describe(c);
      return std::nullopt;
    }
    out += char(*code);
  }
  return out;
}

// Not an exact inverse: U+00A4 is encoded as 0xDB, which comes back as the euro sign U+20AC.
std::string MacRomanToUtf8(std::string_view macRoman) {
  std::string out;
  for (const char ch : macRoman) {
    const unsigned char b = static_cast<unsigned char>(ch);
    AppendUtf8(out, b < 0x80 ? char32_t(b) : kUpperHalf[b - 0x80]);
  }
  return out;
}
