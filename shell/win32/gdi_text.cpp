/*
 * Measures and draws text through one memory DC kept between calls, with the last font made still
 * selected in it. Metrics, extents and drawing first go through SelectFont, so any of them may
 * replace the cached font the others use. Strings are widened before GDI sees them; drawing
 * renders into a scratch 8-bit image and copies only the inked pixels to the caller's buffer.
 * Family listing keeps apart from that DC and enumerates on a display DC, then on one for the
 * default printer. Releasing resets the shared state, and the next SelectFont builds it again.
 */
#include "shell/win32/gdi_text.h"

#include "shell/win32/win32.h"

#include <cstring>
#include <string>
#include <vector>

#include "shell/win32/wing_pixel_buffers.h"

namespace {

constexpr UINT kTextCodePage = 1252;

// One memory DC for measuring and drawing, and the last font made for it.
struct TextContext {
  // Null until the first SelectFont, and again after the release.
  HDC dc = nullptr;
  // Owned here and kept selected in dc, so it can be deleted only once something else is selected.
  HFONT font = nullptr;
  // The font the DC was created with, put back before the DC is deleted.
  HGDIOBJ originalFont = nullptr;
  // This and the fields below are the key of the cached font, compared in full by SelectFont.
  std::string face;
  LONG height = 0;
  bool bold = false, italic = false, underline = false;
  BYTE pitchAndFamily = 0;
};
TextContext gText;

// Converts in two calls, the first only to learn the length. The count is explicit, so the text
// needs no terminator and none is counted in the result. Byte 0x80, for example, becomes U+20AC,
// the euro sign. Null text or a count of zero or less gives an empty string.
std::wstring Widen(const char* text, int count) {
  if (text == nullptr || count <= 0) return {};
  const int n = MultiByteToWideChar(kTextCodePage, 0, text, count, nullptr, 0);
  std::wstring wide(std::size_t(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(kTextCodePage, 0, text, count, wide.data(), n);
  return wide;
}

// Selects the font a description names into the text DC, making it only when the description changed.
bool SelectFont(const HostFontSpec* spec) {
  if (spec == nullptr) return false;
  if (gText.dc == nullptr) {
    gText.dc = CreateCompatibleDC(nullptr);
    if (gText.dc == nullptr) return false;
  }
  const std::string face = spec->faceName != nullptr ? spec->faceName : "";
  if (gText.font != nullptr && face == gText.face && spec->height == gText.height && spec->bold == gText.bold &&
      spec->italic == gText.italic && spec->underline == gText.underline &&
      spec->pitchAndFamily == gText.pitchAndFamily) {
    return true;
  }
  LOGFONTA lf{};
  lf.lfHeight = spec->height;
  lf.lfWidth = 0;
  lf.lfWeight = spec->bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = spec->italic ? TRUE : FALSE;
  lf.lfUnderline = spec->underline ? TRUE : FALSE;
  lf.lfStrikeOut = FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_TT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DRAFT_QUALITY;
  lf.lfPitchAndFamily = spec->pitchAndFamily;
  // The structure was zeroed and at most LF_FACESIZE - 1 bytes are copied, so the name stays
  // terminated. A longer name is cut here, but the whole of it is kept as the key.
  std::memcpy(lf.lfFaceName, face.c_str(), face.size() < LF_FACESIZE - 1 ? face.size() : LF_FACESIZE - 1);
  HFONT made = CreateFontIndirectA(&lf);
  // On failure the earlier font is still selected and its key still describes it.
  if (made == nullptr) return false;
  HGDIOBJ previous = SelectObject(gText.dc, made);
  // Only the first selection returns the DC's own font; later ones return a font made here.
  if (gText.originalFont == nullptr) gText.originalFont = previous;
  // The new font is already selected, which frees the old one for deletion.
  if (gText.font != nullptr) DeleteObject(gText.font);
  gText.font = made;
  gText.face = face;
  gText.height = spec->height;
  gText.bold = spec->bold;
  gText.italic = spec->italic;
  gText.underline = spec->underline;
  gText.pitchAndFamily = spec->pitchAndFamily;
  return true;
}

// Carried to AddFamily through the enumeration's LPARAM. The first count entries of out are
// filled, and count never passes capacity.
struct FamilyList {
  HostFontFamily* out;
  std::size_t capacity;
  std::size_t count;
  std::int16_t kind;
  DWORD wantedType;  // TRUETYPE_FONTTYPE or DEVICE_FONTTYPE
};

// Returning 1 goes on with the enumeration, 0 ends it.
int CALLBACK AddFamily(const LOGFONTA* lf, const TEXTMETRICA*, DWORD type, LPARAM param) {
  auto* list = reinterpret_cast<FamilyList*>(param);
  if ((type & list->wantedType) == 0 || lf->lfFaceName[0] == '@') return 1;  // vertical variants skipped
  for (std::size_t i = 0; i < list->count; ++i) {
    // GDI can report a family once for each character set. Only entries of the same kind are
    // compared, so a name may be listed once as a display font and once as a printer font.
    if (list->out[i].kind == list->kind && std::strcmp(list->out[i].faceName, lf->lfFaceName) == 0) return 1;
  }
  if (list->count >= list->capacity) return 0;
  HostFontFamily& f = list->out[list->count++];
  f.kind = list->kind;
  f.pitchAndFamily = lf->lfPitchAndFamily;
  std::memset(f.faceName, 0, sizeof f.faceName);
  // The zero fill and the limit of one byte less than the field keep the name terminated.
  std::memcpy(f.faceName, lf->lfFaceName, strnlen(lf->lfFaceName, sizeof f.faceName - 1));
  return 1;
}

void Enumerate(HDC dc, FamilyList* list) {
  LOGFONTA query{};
  query.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExA(dc, &query, AddFamily, reinterpret_cast<LPARAM>(list), 0);
}

// Returns null when there is no spooler library, no default printer or no room for its name. The
// caller owns the DC and must delete it.
HDC DefaultPrinterDC() {
  char name[256] = {};
  DWORD size = sizeof name;
  // GetDefaultPrinterA lives in winspool; looked up so that a system without it still runs.
  using GetDefaultPrinterProc = BOOL(WINAPI*)(LPSTR, LPDWORD);
  HMODULE spool = LoadLibraryA("winspool.drv");
  if (spool == nullptr) return nullptr;
  auto getDefault =
      reinterpret_cast<GetDefaultPrinterProc>(reinterpret_cast<void*>(GetProcAddress(spool, "GetDefaultPrinterA")));
  HDC dc = nullptr;
  if (getDefault != nullptr && getDefault(name, &size) && name[0] != 0)
    dc = CreateDCA("WINSPOOL", name, nullptr, nullptr);
  FreeLibrary(spool);
  return dc;
}

}  // namespace

// Writes the display's TrueType families as kind 1, then the printer's device families as kind 2.
// The printer comes last, so its families are the ones dropped when the array is full.
std::size_t Win32FontFamilies(HostFontFamily* out, std::size_t capacity) {
  if (out == nullptr || capacity == 0) return 0;
  FamilyList list{out, capacity, 0, 1, TRUETYPE_FONTTYPE};
  HDC display = TheWinGPixelBuffers().Context();
  HDC screen = nullptr;
  if (display == nullptr) display = screen = GetDC(nullptr);
  if (display != nullptr) Enumerate(display, &list);
  // Only a DC obtained here is released; the pixel buffers' context is borrowed.
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  if (HDC printer = DefaultPrinterDC()) {
    // The count is not reset, so printer families follow those already listed.
    list.kind = 2;
    list.wantedType = DEVICE_FONTTYPE;
    Enumerate(printer, &list);
    DeleteDC(printer);
  }
  return list.count;
}

bool Win32FontMetrics(const HostFontSpec* font, HostFontMetrics* out) {
  if (out == nullptr || !SelectFont(font)) return false;
  TEXTMETRICA tm{};
  if (!GetTextMetricsA(gText.dc, &tm)) return false;
  out->ascent = std::int16_t(tm.tmAscent);
  out->descent = std::int16_t(tm.tmDescent);
  out->maxWidth = std::int16_t(tm.tmMaxCharWidth);
  out->leading = std::int16_t(tm.tmExternalLeading);
  return true;
}

bool Win32TextExtent(const HostFontSpec* font, const char* text, int count, std::int16_t* width, std::int16_t* height) {
  if (!SelectFont(font)) return false;
  SIZE size{0, 0};
  const std::wstring wide = Widen(text, count);
  if (!wide.empty() && !GetTextExtentPoint32W(gText.dc, wide.c_str(), int(wide.size()), &size)) return false;
  // Empty text has no width but still the height of a line in this font.
  if (wide.empty()) {
    TEXTMETRICA tm{};
    GetTextMetricsA(gText.dc, &tm);
    size.cy = tm.tmHeight;
  }
  if (width != nullptr) *width = std::int16_t(size.cx);
  if (height != nullptr) *height = std::int16_t(size.cy);
  return true;
}

bool Win32DrawText(const HostFontSpec* font, const char* text, int count, HostPixelBuffer* buffer, std::int16_t x,
                   std::int16_t y, std::uint8_t colorIndex) {
  // A stride at least as wide as the buffer keeps each row's writes inside that row.
  if (buffer == nullptr || buffer->bits == nullptr || buffer->width <= 0 || buffer->height <= 0 ||
      buffer->stride < buffer->width) {
    return false;
  }
  if (!SelectFont(font)) return false;
  const std::wstring wide = Widen(text, count);
  if (wide.empty()) return true;
  SIZE extent{0, 0};
  if (!GetTextExtentPoint32W(gText.dc, wide.c_str(), int(wide.size()), &extent)) return false;
  TEXTMETRICA tm{};
  GetTextMetricsA(gText.dc, &tm);
  // Slanted and overhanging glyphs reach past the advance width; the scratch image leaves room for
  // them, and the target buffer alone decides what is kept.
  LONG width = extent.cx + tm.tmOverhang + tm.tmHeight + 2;
  LONG height = extent.cy > tm.tmHeight ? extent.cy : tm.tmHeight;
  // Only what can land in the buffer is drawn: a long line far past its right edge costs nothing.
  if (width > LONG(buffer->width) - x) width = LONG(buffer->width) - x;
  // With 20 rows and y = 15, 5 rows remain; with y = -5 up to 25 are drawn, because the text
  // starts at the scratch image's top and the rows above the buffer are skipped in the copy.
  if (height > LONG(buffer->height) - y) height = LONG(buffer->height) - y;
  if (width <= 0 || height <= 0) return true;
  // DIB rows are multiples of four bytes, so a width of 58 gives a stride of 60.
  const LONG stride = (width + 3) & ~3;

  // GDI draws the text in white on black into a two-colour 8-bit image; every non-zero pixel is ink.
  struct {
    // BITMAPINFO has room for one colour only, so the header is paired with a table of two.
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
  } info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = stride;
  // A negative height makes the image top-down, so row 0 is the top line of the text.
  info.header.biHeight = -height;
  info.header.biPlanes = 1;
  info.header.biBitCount = 8;
  info.header.biCompression = BI_RGB;
  // Zero would mean a full table of 256 colours, more than the structure holds.
  info.header.biClrUsed = 2;
  info.colors[0] = RGBQUAD{0, 0, 0, 0};
  info.colors[1] = RGBQUAD{255, 255, 255, 0};
  void* surface = nullptr;
  HBITMAP scratch =
      CreateDIBSection(gText.dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &surface, nullptr, 0);
  if (scratch == nullptr || surface == nullptr) {
    if (scratch != nullptr) DeleteObject(scratch);
    return false;
  }
  HGDIOBJ previous = SelectObject(gText.dc, scratch);
  auto* ink = static_cast<const std::uint8_t*>(surface);
  // Index 0 is the black background. The transparent mode set below leaves it alone between the
  // glyphs.
  std::memset(surface, 0, std::size_t(stride) * std::size_t(height));
  SetBkMode(gText.dc, TRANSPARENT);
  SetTextColor(gText.dc, RGB(255, 255, 255));
  SetTextAlign(gText.dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  TextOutW(gText.dc, 0, 0, wide.c_str(), int(wide.size()));
  // GDI may batch its calls; the drawing must be finished before the pixels are read directly.
  GdiFlush();

  for (LONG row = 0; row < height; ++row) {
    const LONG ty = LONG(y) + row;
    if (ty < 0 || ty >= buffer->height) continue;
    std::uint8_t* target = buffer->bits + std::size_t(ty) * std::size_t(buffer->stride);
    const std::uint8_t* source = ink + std::size_t(row) * std::size_t(stride);
    for (LONG column = 0; column < width; ++column) {
      const LONG tx = LONG(x) + column;
      if (tx < 0 || tx >= buffer->width) continue;
      if (source[column] != 0) target[tx] = colorIndex;
    }
  }
  // The bitmap must leave the DC before it is deleted, and its pixels go with it.
  SelectObject(gText.dc, previous);
  DeleteObject(scratch);
  return true;
}

// Restores the DC's own font first, so that the cached one is no longer selected when it is
// deleted. Does no harm when nothing was made.
void Win32ReleaseTextResources() {
  if (gText.dc != nullptr) {
    if (gText.originalFont != nullptr) SelectObject(gText.dc, gText.originalFont);
    DeleteDC(gText.dc);
  }
  if (gText.font != nullptr) DeleteObject(gText.font);
  gText = TextContext{};
}
