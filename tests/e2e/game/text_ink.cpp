// text-ink: the ink of strings drawn by the layer's text routines with the host's own font service
// (FreeType on the portable host, GDI on Windows), the same path the game's dialogs and message box
// take, so that the end-to-end test can read the numbers and titles on the game's screen.
//
//   text-ink FILE.RSR FONT SIZE HEX...
// FILE.RSR holds the font descriptions (WINIT.RSR); each HEX is one string in the toolbox character
// set, written as hexadecimal byte pairs (no quoting or code page questions on any command line).
// For each string the output is "ink W H" and then H lines of W characters, '#' for a pixel the
// text drew and '.' for one it left, cropped to the ink's bounding box ("ink 0 0" for none).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/font_numbers.h"
#include "graphics/font_service.h"
#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"
#include "graphics/portable_pixel_buffers.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/system_error.h"
#include "platform/host.h"
#ifdef _WIN32
#include "shell/win32/gdi_text.h"
#else
#include "graphics/freetype/freetype_fonts.h"
#endif

namespace {

bool complained = false;
void NoteSystemError(const char* text) {
  complained = true;
  std::fprintf(stderr, "text-ink: layer message: %s\n", text);
}

bool Unhex(const char* hex, std::string* out) {
  out->clear();
  const std::string s = hex;
  if (s.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < s.size(); i += 2) {
    char* end = nullptr;
    const std::string pair = s.substr(i, 2);
    const long v = std::strtol(pair.c_str(), &end, 16);
    if (end == nullptr || *end != 0 || v <= 0) return false;
    out->push_back(char(v));
  }
  return true;
}

void InstallFonts() {
#ifdef _WIN32
  static const FontService fonts{Win32FontFamilies, Win32FontMetrics, Win32TextExtent, Win32DrawText};
  SetFontService(&fonts);
#else
  InstallFreeTypeFonts();
#endif
}

// Draws one string and prints its ink.
bool PrintInk(const std::string& text, SInt16 font, SInt16 size) {
  GrafPort probe{};
  if (!NewOffscreenPort(&probe, 16, 16)) return false;
  TextFont(font);
  TextSize(size);
  FontInfo info{};
  GetFontInfo(&info);
  const int width = StringWidth(text.c_str()) + 2 * info.ascent + 16;
  DisposeOffscreenPort(&probe);
  const int height = 2 * (info.ascent + info.descent + info.leading) + 16;
  if (width > 4000 || height > 1000) return false;

  GrafPort port{};
  if (!NewOffscreenPort(&port, SInt16(width), SInt16(height))) return false;
  ForeColor(blackColor);
  BackColor(whiteColor);
  EraseRect(&port.portRect);
  TextFont(font);
  TextSize(size);
  MoveTo(SInt16(info.ascent), SInt16(8 + info.ascent));
  DrawString(text.c_str());
  const UInt8* bits = GetOffscreenBits(&port.portBits);
  const int stride = GetOffscreenStride(&port.portBits);
  const UInt8 paper = bits[0];
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (bits[y * stride + x] != paper) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right < 0) {
    std::printf("ink 0 0\n");
  } else {
    std::printf("ink %d %d\n", right - left + 1, bottom - top + 1);
    std::string row;
    for (int y = top; y <= bottom; ++y) {
      row.clear();
      for (int x = left; x <= right; ++x) row.push_back(bits[y * stride + x] != paper ? '#' : '.');
      std::printf("%s\n", row.c_str());
    }
  }
  DisposeOffscreenPort(&port);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: text-ink FILE.RSR FONT SIZE HEX...\n");
    return 2;
  }
  SetSystemErrorHandler(NoteSystemError);
  static HostInterface host{};
  InstallFonts();
  InstallHost(&host);
  ThePortablePixelBuffers().SetWindowSize(16, 16);
  Rect screen{0, 0, 16, 16};
  InitGrafScreen(&screen);
  InitFonts();
  const short ref = OpenResFile(argv[1]);
  if (ref <= 0) {
    std::fprintf(stderr, "text-ink: cannot open %s\n", argv[1]);
    return 1;
  }
  const SInt16 font = SInt16(std::atoi(argv[2]));
  const SInt16 size = SInt16(std::atoi(argv[3]));
  std::string text;
  for (int i = 4; i < argc; ++i) {
    if (!Unhex(argv[i], &text)) {
      std::fprintf(stderr, "text-ink: not a hexadecimal string: %s\n", argv[i]);
      return 2;
    }
    if (!PrintInk(text, font, size)) {
      std::fprintf(stderr, "text-ink: cannot draw the string %s\n", argv[i]);
      return 1;
    }
  }
  std::fflush(stdout);
  CloseResFile(ref);
  return complained ? 1 : 0;
}
