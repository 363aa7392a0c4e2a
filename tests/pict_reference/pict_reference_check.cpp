// Draws every picture that the independent writer made (NAME.pict) into a white canvas and compares
// the pixels and the message with what the writer worked out (NAME.expected).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/picture.h"
#include "graphics/portable_pixel_buffers.h"
#include "graphics/shapes.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/system_error.h"

namespace {

// The listing is read in order: a line with a word, width and height, a line with a word and the
// destination's top, left, bottom and right, the message line, then one line of hex per pixel row.
// Both the message and the pixels are checked before the result is given, so one run reports both
// kinds of difference.
bool Check(const std::filesystem::path& pict, const std::filesystem::path& expectedPath) {
  std::ifstream in(pict, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ifstream ex(expectedPath);
  std::string line, word;
  int w = 0, h = 0, t = 0, l = 0, b = 0, r = 0;
  std::getline(ex, line);
  std::istringstream(line) >> word >> w >> h;
  std::getline(ex, line);
  std::istringstream(line) >> word >> t >> l >> b >> r;
  std::getline(ex, line);
  // A line shorter than the prefix makes substr throw, so the message line must be there even when
  // no error is expected; it then holds "-".
  const std::string message = line.substr(std::strlen("message "));
  const std::string name = pict.stem().string();

  GrafPort port{};
  if (!NewOffscreenPort(&port, SInt16(w), SInt16(h))) {
    std::cerr << name << ": no canvas\n";
    return false;
  }
  EraseRect(&port.portRect);
  Handle hpic = NewHandle(Size(bytes.size()));
  std::memcpy(*hpic, bytes.data(), bytes.size());
  // The record outlives a picture, so without this a message left by an earlier one would be taken
  // for this one's.
  ClearRecordedSystemErrors();
  const Rect dst{SInt16(t), SInt16(l), SInt16(b), SInt16(r)};
  DrawPicture(reinterpret_cast<PicHandle>(hpic), &dst);
  DisposHandle(hpic);
  bool ok = true;
  const auto& errors = RecordedSystemErrors();
  // Only the last recorded message is compared; "-" stands for none.
  const std::string got = errors.empty() ? "-" : errors.back();
  if (got != message) {
    std::cerr << name << ": message '" << got << "', expected '" << message << "'\n";
    ok = false;
  }
  const UInt8* bits = GetOffscreenBits(&port.portBits);
  const int stride = GetOffscreenStride(&port.portBits);
  int bad = 0;
  // Two hex digits make one pixel: x = 3 reads characters 6 and 7, and "1F" there means index 31.
  // A "pixels -" line ends the comparison, so right after the message it leaves the pixels
  // unchecked. Rows beyond the canvas height are read but not compared.
  for (int y = 0; std::getline(ex, line) && line != "pixels -"; ++y) {
    for (int x = 0; x < w && y < h; ++x) {
      const int want = std::stoi(line.substr(std::size_t(2 * x), 2), nullptr, 16);
      const int have = bits[y * stride + x];
      // The count goes up for every differing pixel, but only the first five are printed.
      if (want != have && bad++ < 5)
        std::fprintf(stderr, "%s: pixel (%d, %d) is %d, expected %d\n", name.c_str(), x, y, have, want);
    }
  }
  DisposeOffscreenPort(&port);
  if (bad) std::cerr << name << ": " << bad << " pixels differ\n";
  return ok && bad == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pict_reference_check FOLDER\n";
    return 2;
  }
  ThePortablePixelBuffers().SetWindowSize(64, 48);
  Rect screen{0, 0, 48, 64};
  InitGrafScreen(&screen);
  int cases = 0, failed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    if (entry.path().extension() != ".pict") continue;
    std::filesystem::path expected = entry.path();
    expected.replace_extension(".expected");
    ++cases;
    if (!Check(entry.path(), expected)) ++failed;
  }
  std::cout << cases << " pictures, " << failed << " failed\n";
  // A folder without a .pict file gives 1 as well, so a wrong path can't pass as success.
  return cases > 0 && failed == 0 ? 0 : 1;
}
