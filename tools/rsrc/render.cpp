// Renders resources the way the layer draws them. The port starts filled with the transparent
// index 10, as every new pixel buffer does, so undrawn pixels show as that colour.
//   PICT: DrawPicture into its frame moved to the origin, times the scale (the layer's scaling);
//         its text in the fonts of the file (and of --fonts FILE).
//   cicn: PlotCIcon at its own size (through its mask), the pixels then enlarged N times.
//   ICON: PlotIcon at 32 x 32, black on white, then enlarged.
//   SICN: every 16 x 16 icon of the list side by side, black on white, then enlarged.
#include "tools/rsrc/render.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "graphics/bit_transfer.h"
#include "graphics/color_icon.h"
#include "graphics/geometry_reading.h"
#include "graphics/grafport.h"
#include "graphics/icons_patterns.h"
#include "graphics/offscreen.h"
#include "graphics/picture.h"
#include "graphics/png/port_png.h"
#include "graphics/port_colors.h"
#include "graphics/portable_pixel_buffers.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "memory_resources/byte_reader.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/system_error.h"
#include "shell/text_encoding.h"
#include "tools/rsrc/resource_file_query.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "tolka-rsrc: error: %s\n", message.c_str());
  return 1;
}

// The layer speaks code page 1252; a Linux terminal reads UTF-8.
void PrintSystemError(const char* text) {
  std::fprintf(stderr, "tolka-rsrc: layer message: %s\n", Cp1252ToUtf8(text != nullptr ? text : "").c_str());
}

Handle ToHandle(const Bytes& data) {
  Handle h = NewHandle(Size(data.size()));
  if (h && !data.empty()) std::memcpy(*h, data.data(), data.size());
  return h;
}

struct Canvas {
  GrafPort port{};
  int width = 0, height = 0;
  bool ok = false;
  Canvas(int w, int h, bool erase) : width(w), height(h) {
    ok = NewOffscreenPort(&port, SInt16(w), SInt16(h));
    if (ok && erase) EraseRect(&port.portRect);
  }
  ~Canvas() {
    if (ok) DisposeOffscreenPort(&port);
  }
  const UInt8* Bits() const { return GetOffscreenBits(&port.portBits); }
  int Stride() const { return GetOffscreenStride(&port.portBits); }
};

// The canvas enlarged scale times, pixel by pixel, written as a PNG.
bool WriteScaled(const Canvas& c, int scale, const char* path) {
  if (scale == 1) return WritePixelsPNG(c.Bits(), c.width, c.height, c.Stride(), path);
  std::vector<UInt8> big(std::size_t(c.width) * scale * std::size_t(c.height) * scale);
  const int bw = c.width * scale;
  for (int y = 0; y < c.height * scale; ++y)
    for (int x = 0; x < bw; ++x)
      big[std::size_t(y) * bw + x] = c.Bits()[std::size_t(y / scale) * c.Stride() + x / scale];
  return WritePixelsPNG(big.data(), bw, c.height * scale, bw, path);
}

// A one-bit 16 x 16 icon through CopyBits from memory (one-bits in the foreground colour).
void PlotSmallIcon(const UInt8* bits, int left) {
  BitMap bm{};
  bm.baseAddr = reinterpret_cast<Ptr>(const_cast<UInt8*>(bits));
  bm.rowBytes = 2;
  bm.bounds = Rect{0, 0, 16, 16};
  const Rect dst{0, SInt16(left), 16, SInt16(left + 16)};
  CopyBits(&bm, nullptr, &bm.bounds, &dst, srcCopy, nullptr);
}

}  // namespace

int RenderCommand(int argc, char** argv) {
  if (argc < 5)
    return Fail("usage: tolka-rsrc render FILE TYPE ID -o OUT.png [--scale N] [--erase] [--fonts FONTS.RSR]");
  const std::string file = argv[2];
  const std::string type = argv[3];
  char* end = nullptr;
  const long id = std::strtol(argv[4], &end, 0);
  if (!end || *end || id < -32768 || id > 32767) return Fail(std::string("'") + argv[4] + "' is not a resource id");
  std::string out;
  long scale = 1;
  bool erase = false;
  std::string fonts;
  for (int i = 5; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-o" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--fonts" && i + 1 < argc) {
      fonts = argv[++i];  // another resource file whose FONT resources text may use
    } else if (a == "--erase") {
      erase = true;  // start from white instead of the transparent index
    } else if (a == "--scale" && i + 1 < argc) {
      scale = std::strtol(argv[++i], &end, 10);
      if (*end || scale < 1 || scale > 16) return Fail("--scale takes 1 to 16");
    } else {
      return Fail("unknown argument '" + a + "'");
    }
  }
  if (out.empty()) return Fail("render needs -o OUT.png");
  std::string error;
  const std::optional<Bytes> data = ExtractResource(file, type, int(id), error);
  if (!data) return Fail(error);

  SetSystemErrorHandler(PrintSystemError);
  ThePortablePixelBuffers().SetWindowSize(16, 16);
  Rect screen{0, 0, 16, 16};
  InitGrafScreen(&screen);
  Handle h = ToHandle(*data);
  if (!h) return Fail("out of memory");
  int status = 0;
  if (type == "PICT") {
    if (data->size() < 10) return Fail("the picture is shorter than its header");
    ByteReader header{std::span<const UInt8>(*data)};
    header.Skip(2);  // picSize
    const Rect frame = ReadRect(header);
    const int w = frame.right - frame.left, ht = frame.bottom - frame.top;
    if (w <= 0 || ht <= 0 || w * scale > 32767 || ht * scale > 32767)
      return Fail("the picture's frame is empty or too large");
    Canvas c(int(w * scale), int(ht * scale), erase);
    if (!c.ok) return Fail("cannot create the drawing buffer");
    const Rect dst{0, 0, SInt16(ht * scale), SInt16(w * scale)};
    // Text in the picture is drawn with the fonts of the same file, when it has any.
    InitFonts();
    const short fontRef = fonts.empty() ? short(0) : OpenResFile(fonts.c_str());
    if (!fonts.empty() && fontRef <= 0) return Fail("cannot open " + fonts);
    const short ref = OpenResFile(file.c_str());
    DrawPicture(reinterpret_cast<PicHandle>(h), &dst);
    if (ref > 0) CloseResFile(ref);
    if (fontRef > 0) CloseResFile(fontRef);
    if (!WritePixelsPNG(c.Bits(), c.width, c.height, c.Stride(), out.c_str())) status = Fail("cannot write " + out);
  } else if (type == "cicn") {
    CIconHandle icon = ParseCIcon(*h, GetHandleSize(h));
    if (!icon) return Fail("the colour icon does not hold together");
    const Rect b = (*icon)->iconPMap.bounds;
    Canvas c(b.right - b.left, b.bottom - b.top, erase);
    if (!c.ok) return Fail("cannot create the drawing buffer");
    const Rect r{0, 0, SInt16(c.height), SInt16(c.width)};
    PlotCIcon(&r, icon);
    DisposCIcon(icon);
    if (!WriteScaled(c, int(scale), out.c_str())) status = Fail("cannot write " + out);
  } else if (type == "ICON" || type == "SICN") {
    const bool small = type == "SICN";
    const std::size_t each = small ? 32 : 128;
    if (data->empty() || data->size() % each != 0) return Fail("the icon data is not a whole number of icons");
    const int count = int(data->size() / each);
    Canvas c(small ? 16 * count : 32, small ? 16 : 32, erase);
    if (!c.ok) return Fail("cannot create the drawing buffer");
    ForeColor(blackColor);
    BackColor(whiteColor);
    if (small) {
      for (int i = 0; i < count; ++i) PlotSmallIcon(data->data() + std::size_t(i) * each, 16 * i);
    } else {
      const Rect r{0, 0, 32, 32};
      PlotIcon(&r, h);
    }
    if (!WriteScaled(c, int(scale), out.c_str())) status = Fail("cannot write " + out);
  } else {
    status = Fail("render draws PICT, cicn, ICON or SICN, not '" + type + "'");
  }
  DisposHandle(h);
  return status;
}
