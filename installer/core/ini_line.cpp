/*
 * Copies the INI file token by token into a temporary file, tracking whether the scan is inside
 * the wanted section and whether the line is already there. The new line goes in just before the
 * header that ends the section, or at the end of the file. Only a copy that gained the line, with
 * no read or write error, takes the INI file's place through a pair of renames; otherwise the copy
 * is deleted. ReplaceExtension names both the copy and the backup, so all three files lie in one
 * folder.
 */
#include "installer/core/ini_line.h"

#include <cstdio>
#include <cstring>

namespace {

// Longest token the scan collects; a longer run of characters is cut into pieces of this size, each
// copied through unchanged.
constexpr std::size_t kMostTokenChars = 251;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Compares at most n characters, but stops at a shared terminator. An n beyond both lengths thus
// compares whole strings, as for keys; the section's length compares only a prefix, leaving out
// the "]" after the name.
bool SameIgnoringCase(const char* a, const char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
    if (a[i] == 0) return true;
  }
  return true;
}

bool EndsWithIgnoringCase(const char* text, const char* tail) {
  const std::size_t n = std::strlen(text), m = std::strlen(tail);
  // The length test comes first, so text + n - m cannot point before the text: "386" against
  // "dva.386" is 3 < 7 and fails at once.
  return n >= m && SameIgnoringCase(text + n - m, tail, m);
}

bool FileIsThere(const char* path) {
  std::FILE* f = std::fopen(path, "r");
  if (!f) return false;
  std::fclose(f);
  return true;
}

}  // namespace

void ReplaceExtension(const char* path, const char* extension, char* out, unsigned long size) {
  if (size == 0) return;
  const char* name = path;
  for (const char* p = path; *p; ++p)
    if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
  const char* dot = std::strchr(name, '.');
  const std::size_t stem = dot ? std::size_t(dot - path) : std::strlen(path);
  std::snprintf(out, size, "%.*s.%s", int(stem), path, extension);
}

bool EnsureIniLine(const char* iniPath, const char* section, const char* key, const char* value) {
  char tempPath[512], backupPath[512];
  // Five characters are room for a dot, a three-letter extension and the terminator when the name
  // has no extension: a path of 507 just fits in 512.
  if (std::strlen(iniPath) + 5 > sizeof tempPath) return false;
  ReplaceExtension(iniPath, "TMP", tempPath, sizeof tempPath);
  ReplaceExtension(iniPath, "bak", backupPath, sizeof backupPath);

  std::FILE* in = std::fopen(iniPath, "r");
  if (!in) return false;
  std::FILE* out = std::fopen(tempPath, "w");
  if (!out) {
    std::fclose(in);
    return false;
  }

  const std::size_t sectionLength = std::strlen(section);
  char token[kMostTokenChars + 1] = "";
  char currentKey[kMostTokenChars + 1] = "";
  std::size_t length = 0;
  bool inside = false, found = false, inserted = false, lineStart = true;
  bool writeFailed = false;
  auto insertLine = [&] {
    if (std::fprintf(out, "%s=%s\n", key, value) < 0) writeFailed = true;
    inserted = true;
  };

  for (int c; (c = std::fgetc(in)) != EOF;) {
    // The character that ends a token is not stored in it but written right after it below, so
    // spaces, "=" and the character after a full token all reach the copy.
    const bool ends = c <= 32 || c == '=' || length == kMostTokenChars;
    if (!ends) {
      token[length++] = char(c);
      lineStart = false;
      continue;
    }
    token[length] = 0;
    if (token[0] == '[') {
      if (SameIgnoringCase(token + 1, section, sectionLength)) {
        inside = true;
      } else {
        // This runs before the header token is written, which puts the new line directly above it.
        // The inserted flag keeps a repeated section from getting a second line.
        if (inside && !found && !inserted) insertLine();
        inside = false;
      }
    }
    // The key is held until the line ends, while token moves on; at the newline token holds the
    // last piece of the value. The extra byte copies the terminator.
    if (c == '=') std::memcpy(currentKey, token, length + 1);
    if (c == '\n') {
      if (inside && SameIgnoringCase(currentKey, key, kMostTokenChars + 1) && EndsWithIgnoringCase(token, value))
        found = true;
      currentKey[0] = 0;
    }
    if (std::fprintf(out, "%s%c", token, c) < 0) writeFailed = true;
    lineStart = c == '\n';
    length = 0;
  }
  token[length] = 0;
  if (length && std::fputs(token, out) < 0) writeFailed = true;
  // A section that runs to the end of the file gets its line at the end, on a line of its own.
  if (inside && !found && !inserted) {
    // A last line without a newline never reached the test in the loop, so it is tested here.
    if (length && SameIgnoringCase(currentKey, key, kMostTokenChars + 1) && EndsWithIgnoringCase(token, value))
      found = true;
    if (!found) {
      // After an unfinished last line a newline is needed first: adding "device=dva.386" then
      // costs 16 bytes instead of 15.
      if (!lineStart && std::fputc('\n', out) == EOF) writeFailed = true;
      insertLine();
    }
  }
  const bool readFailed = std::ferror(in) != 0;
  std::fclose(in);
  // Closing flushes buffered output, so a full disk may show only here.
  if (std::fclose(out) != 0) writeFailed = true;

  // Both found and inserted can be set when a later section of the same name already holds the
  // line; the copy is then dropped.
  if (found || !inserted || readFailed || writeFailed) {
    std::remove(tempPath);
    return false;
  }
  // The old file becomes the backup; should the new one not take its place, the old one comes back.
  std::remove(backupPath);
  // The old backup was removed first because rename on Windows does not replace an existing file.
  if (std::rename(iniPath, backupPath) != 0) {
    std::remove(tempPath);
    return false;
  }
  std::remove(iniPath);
  if (std::rename(tempPath, iniPath) != 0) {
    // The backup is moved back only when nothing stands at the INI path.
    if (!FileIsThere(iniPath)) std::rename(backupPath, iniPath);
    std::remove(tempPath);
    return false;
  }
  return true;
}
