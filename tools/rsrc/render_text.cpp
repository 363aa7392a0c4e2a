/*
 * Draws text with the layer's own text calls and saves the pixels as a PNG. The command checks its
 * arguments and converts the text to Mac Roman, then sets up the layer and opens the font file. It
 * works in two passes: a small probe port supplies the font metrics and line widths, and a second
 * port, sized from them, receives the drawing. The pixels are copied out before that second port
 * is disposed.
 */
#include "tools/rsrc/render_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/font_numbers.h"
#include "graphics/freetype/freetype_fonts.h"
#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/pen.h"
#include "graphics/png/port_png.h"
#include "graphics/port_colors.h"
#include "graphics/portable_pixel_buffers.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/system_error.h"
#include "platform/host.h"
#include "shell/text_encoding.h"
#include "tools/rsrc/mac_roman.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "tolka-rsrc: error: %s\n", message.c_str());
  return 1;
}

// Set by PrintSystemError and cleared just before GetFontInfo, so a true value after that call
// means the font request itself raised a message.
bool layerComplained = false;
void PrintSystemError(const char* text) {
  layerComplained = true;
  // The layer speaks code page 1252; a Linux terminal reads UTF-8.
  std::fprintf(stderr, "tolka-rsrc: layer message: %s\n", Cp1252ToUtf8(text != nullptr ? text : "").c_str());
}

// ORs together the bits of the comma-separated words, so "bold,italic" gives bold | italic, while
// "plain" adds nothing. A false result can leave the bits of the words before the unknown one in
// *face.
bool ParseFace(const std::string& list, UInt8* face) {
  static const struct {
    const char* name;
    UInt8 bit;
  } kStyles[] = {{"bold", bold},     {"italic", italic},     {"underline", underline}, {"outline", outline},
                 {"shadow", shadow}, {"condense", condense}, {"extend", extend},       {"plain", 0}};
  *face = 0;
  std::size_t start = 0;
  // The test is <= so that an empty word after a trailing comma is still looked at: "bold," is
  // refused, as is an empty list.
  while (start <= list.size()) {
    const std::size_t comma = list.find(',', start);
    const std::string word = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    bool known = false;
    for (const auto& s : kStyles)
      if (word == s.name) *face = UInt8(*face | s.bit), known = true;
    if (!known) return false;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

long Number(const char* s, long lo, long hi, bool* ok) {
  char* end = nullptr;
  // Base 0 accepts decimal, 0x hexadecimal and leading-0 octal, so 010 means 8. A number too big
  // for long comes back as the limit of long, which the range test then refuses.
  const long v = std::strtol(s, &end, 0);
  *ok = end && *end == 0 && v >= lo && v <= hi;
  return v;
}

}  // namespace

int RenderTextCommand(int argc, char** argv) {
  const char* usage =
      "usage: tolka-rsrc render-text FILE --font N --size S [--face bold,italic,...] TEXT -o OUT.png [--scale N]";
  if (argc < 3) return Fail(usage);
  const std::string file = argv[2];
  long font = 0, size = 12, scale = 1;
  UInt8 face = 0;
  std::string out, text;
  bool haveText = false;
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    bool ok = true;
    if (a == "--font" && i + 1 < argc) {
      // Both signed and unsigned spellings of a 16-bit number are taken; the SInt16 casts below
      // turn 65535 into -1.
      font = Number(argv[++i], -32768, 65535, &ok);
      if (!ok) return Fail("--font takes a font number");
    } else if (a == "--size" && i + 1 < argc) {
      size = Number(argv[++i], 0, 127, &ok);
      if (!ok) return Fail("--size takes 0 to 127");
    } else if (a == "--scale" && i + 1 < argc) {
      scale = Number(argv[++i], 1, 16, &ok);
      if (!ok) return Fail("--scale takes 1 to 16");
    } else if (a == "--face" && i + 1 < argc) {
      if (!ParseFace(argv[++i], &face))
        return Fail("--face takes bold, italic, underline, outline, shadow, condense, extend");
    } else if (a == "-o" && i + 1 < argc) {
      out = argv[++i];
    } else if (!haveText && (a.empty() || a[0] != '-')) {
      text = a;
      haveText = true;
    } else {
      return Fail("unknown argument '" + a + "'\n" + usage);
    }
  }
  if (out.empty() || !haveText) return Fail(usage);
  std::string bad;
  const std::optional<std::string> mac = Utf8ToMacRoman(text, &bad);
  if (!mac) return Fail("the text has a character the Macintosh character set lacks: " + bad);

  SetSystemErrorHandler(PrintSystemError);
  static HostInterface host{};
  InstallFreeTypeFonts();
  InstallHost(&host);
  ThePortablePixelBuffers().SetWindowSize(16, 16);
  Rect screen{0, 0, 16, 16};
  InitGrafScreen(&screen);
  InitFonts();
  const short ref = OpenResFile(file.c_str());
  if (ref <= 0) return Fail("cannot open the resource file " + file);

  // Lines split at '\n'; measured in a scratch port first.
  std::vector<std::string> lines;
  // A trailing newline yields a last empty line, and an empty text yields one empty line, so the
  // list has at least one entry.
  for (std::size_t start = 0;;) {
    const std::size_t nl = mac->find('\n', start);
    lines.push_back(mac->substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  GrafPort probe{};
  if (!NewOffscreenPort(&probe, 16, 16)) return Fail("cannot create the drawing buffer");
  TextFont(SInt16(font));
  TextSize(SInt16(size));
  TextFace(face);
  FontInfo info{};
  layerComplained = false;
  GetFontInfo(&info);
  if (layerComplained) {
    DisposeOffscreenPort(&probe);
    return Fail("font " + std::to_string(font) + " cannot be loaded from " + file);
  }
  int width = 1;
  for (const std::string& l : lines) width = std::max(width, int(StringWidth(l.c_str())));
  DisposeOffscreenPort(&probe);
  const int margin = 4;
  const int lineHeight = info.ascent + info.descent + info.leading;
  // Half the ascent is added as room beyond the measured width. With width 100, ascent 12, descent
  // 3, leading 1 and two lines, lineHeight is 16, w is 100 + 8 + 6 = 114 and h is 32 + 8 = 40.
  const int w = width + 2 * margin + info.ascent / 2, h = lineHeight * int(lines.size()) + 2 * margin;
  // Since scale is at least 1, this also keeps w and h within the SInt16 casts that follow.
  if (w * scale > 16000 || h * scale > 16000) return Fail("the text is too large to render");

  GrafPort port{};
  if (!NewOffscreenPort(&port, SInt16(w), SInt16(h))) return Fail("cannot create the drawing buffer");
  EraseRect(&port.portRect);
  ForeColor(blackColor);
  BackColor(whiteColor);
  TextFont(SInt16(font));
  TextSize(SInt16(size));
  TextFace(face);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // MoveTo sets the baseline, hence the ascent: with margin 4, ascent 12 and line height 16 the
    // baselines are at 16 and 32.
    MoveTo(SInt16(margin), SInt16(margin + info.ascent + int(i) * lineHeight));
    DrawString(lines[i].c_str());
  }
  const UInt8* bits = GetOffscreenBits(&port.portBits);
  const int stride = GetOffscreenStride(&port.portBits);
  // Each source pixel becomes a block of scale by scale bytes: at scale 3, columns 0 to 2 read
  // source column 0. Source rows are stride bytes apart, while the copy is packed at w * scale.
  std::vector<UInt8> scaled(std::size_t(w * scale) * std::size_t(h * scale));
  for (int y = 0; y < h * scale; ++y)
    for (int x = 0; x < w * scale; ++x)
      scaled[std::size_t(y) * std::size_t(w * scale) + std::size_t(x)] = bits[(y / scale) * stride + x / scale];
  const bool written = WritePixelsPNG(scaled.data(), int(w * scale), int(h * scale), int(w * scale), out.c_str());
  DisposeOffscreenPort(&port);
  CloseResFile(ref);
  return written ? 0 : Fail("cannot write " + out);
}
