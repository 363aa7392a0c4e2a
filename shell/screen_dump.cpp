/*
 * Writes the screen's offscreen buffer as a binary PPM picture, turning each palette index into
 * three colour bytes. The rows go to a ".part" file next to the target, which takes the final name
 * only once it is completely written and closed.
 */
#include "shell/screen_dump.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/palette.h"

const char* ScreenDumpPath() {
  const char* path = std::getenv("TOLKA_SCREEN_DUMP");
  return path != nullptr && *path != '\0' ? path : nullptr;
}

bool DumpScreenBuffer(const char* path) {
  const UInt8* bits = GetOffscreenBits(&screenBits);
  const int stride = GetOffscreenStride(&screenBits);
  const int width = screenBits.bounds.right - screenBits.bounds.left;
  const int height = screenBits.bounds.bottom - screenBits.bounds.top;
  // The stride may exceed the width: only the first width bytes of each line are used.
  if (path == nullptr || bits == nullptr || width <= 0 || height <= 0 || stride < width) return false;
  const std::string part = std::string(path) + ".part";
  std::FILE* f = std::fopen(part.c_str(), "wb");
  if (f == nullptr) return false;
  std::vector<unsigned char> row(std::size_t(width) * 3);
  bool ok = std::fprintf(f, "P6\n%d %d\n255\n", width, height) > 0;
  for (int y = 0; ok && y < height; ++y) {
    const UInt8* line = bits + std::ptrdiff_t(y) * stride;
    for (std::size_t x = 0; x < std::size_t(width); ++x) {
      const PaletteEntry& c = layerPalette[line[x]];
      row[3 * x] = c.red;
      row[3 * x + 1] = c.green;
      row[3 * x + 2] = c.blue;
    }
    ok = std::fwrite(row.data(), 1, row.size(), f) == row.size();
  }
  // fclose stands first so that the file is closed even after a failed write; it also reports
  // errors from flushing the last bytes.
  ok = std::fclose(f) == 0 && ok;
  // Windows' rename does not replace an existing file.
  std::remove(path);
  if (!ok || std::rename(part.c_str(), path) != 0) {
    std::remove(part.c_str());
    return false;
  }
  return true;
}
