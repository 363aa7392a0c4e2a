// Arbitrary bytes as scrap contents (as LoadScrap reads them from the scrap file): every search
// stays inside them. The same bytes as a stored 'styl' scrap: converted when its count fits, then
// applied to inserted text of a styled record, whose runs must stay consistent.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/portable_pixel_buffers.h"
#include "graphics/text.h"
#include "memory_resources/memory_manager.h"
#include "toolbox_ui/scrap/scrap.h"
#include "toolbox_ui/textedit/textedit.h"

namespace {

GrafPort* Port() {
  static GrafPort port{};
  static bool ready = false;
  if (!ready) {
    ThePortablePixelBuffers().SetWindowSize(64, 48);
    Rect screen{0, 0, 48, 64};
    InitGrafScreen(&screen);
    InitFonts();
    NewOffscreenPort(&port, 64, 48);
    ready = true;
  }
  return &port;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1 << 16) return 0;
  orva_scrap_oublie();
  scrapHandle = NewHandle(Size(size));
  if (scrapHandle == nullptr) return 0;
  if (size > 0) std::memcpy(*scrapHandle, data, size);
  scrapSize = SInt32(size);
  scrapState = 1;
  Handle dest = NewHandle(0);
  SInt32 offset = 0;
  for (const char* type : {"TEXT", "styl", "PICT"}) {
    ResType t = (ResType(UInt8(type[0])) << 24) | (ResType(UInt8(type[1])) << 16) | (ResType(UInt8(type[2])) << 8) |
                ResType(UInt8(type[3]));
    const SInt32 n = GetScrap(dest, t, &offset);
    if (n >= 0 && (offset < 12 || offset + n > SInt32(size))) __builtin_trap();
  }
  DisposHandle(dest);
  orva_scrap_oublie();

  Handle styles = NewHandle(Size(size));
  if (styles == nullptr) return 0;
  if (size > 0) std::memcpy(*styles, data, size);
  if (orva_style_scrap_natif(styles)) {
    SetPort(Port());
    const Rect r{0, 0, 48, 64};
    TEHandle te = TEStylNew(&r, &r);
    if (te != nullptr) {
      TESetText("abcdefgh", 8, te);
      TESetSelect(3, 3, te);
      TEStylInsert("XYZW", 4, reinterpret_cast<StScrpHandle>(styles), te);
      TEStyleHandle st = GetStylHandle(te);
      const TEStyleRec* rec = *st;
      for (int i = 0; i < rec->nRuns; ++i) {
        if (rec->runs[i].startChar >= rec->runs[i + 1].startChar) __builtin_trap();
        if (rec->runs[i].styleIndex < 0 || rec->runs[i].styleIndex >= rec->nStyles) __builtin_trap();
      }
      TEDispose(te);
    }
  }
  DisposHandle(styles);
  ThePortablePixelBuffers().ClearCopies();  // the copy log is for tests; runs would only grow it
  return 0;
}
