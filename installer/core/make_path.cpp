/*
 * Walks the path from the drive down, trying to enter each prefix and making it only when that
 * fails. For D:\JEUX\NEW the prefixes are D:\JEUX and D:\JEUX\NEW. A failure stops the walk, and
 * directories already made stay.
 */
#include "installer/core/make_path.h"

#include <cstring>

bool MakePath(const char* path, const PathOperations& operations) {
  if (!path) return false;
  const char drive = path[0];
  const bool letter = (drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z');
  if (!letter || path[1] != ':') return false;
  const char upper = (drive >= 'a') ? char(drive - 'a' + 'A') : drive;
  if (!operations.selectDrive(upper, operations.context)) return false;

  char prefix[256];
  const std::size_t length = std::strlen(path);
  // Checked before the loop so that the longest prefix and its terminator fit in the 256 bytes.
  if (length >= sizeof prefix) return false;
  for (std::size_t end = 2; end <= length; ++end) {
    if (end < length && path[end] != '\\') continue;
    // "C:" alone (the drive's current directory) needs nothing, nor does a trailing backslash
    // after the last level.
    if (end == 2 || (end == length && path[end - 1] == '\\')) continue;
    std::memcpy(prefix, path, end);
    prefix[end] = 0;
    if (operations.changeDirectory(prefix, operations.context)) continue;
    if (!operations.makeDirectory(prefix, operations.context)) return false;
  }
  return true;
}
