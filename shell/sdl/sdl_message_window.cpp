/*
 * Draws and runs a small modal message box using SDL windows and the host's own text rendering.
 * SdlShowMessageWindow breaks the text into lines, sizes the window to them, paints everything
 * once into an 8-bit image, and then loops over events until the box is dismissed, copying the
 * image to the window whenever it must be shown again. Text helpers share one font, so measured
 * widths match what is drawn. Without usable fonts the box still appears, with a blank button.
 */
#include "shell/sdl/sdl_message_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "shell/sdl/sdl_fonts.h"
#include "shell/text_encoding.h"

namespace {

constexpr int kWidth = 460;
constexpr int kMargin = 16;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 24;
constexpr int kMostLines = 24;  // a longer message is cut (standard error has all of it)
// These three are positions in the palette set in SdlShowMessageWindow; its colour array must keep
// the same order.
constexpr std::uint8_t kFace = 0;
constexpr std::uint8_t kInk = 1;
constexpr std::uint8_t kButtonFace = 2;

const HostFontSpec kFont{"Arial", -14, false, false, false, 0};

// An empty text or a failed measurement counts as 0 wide, so in BreakLines a failure lets the line
// run on instead of breaking it.
int TextWidth(const std::string& text) {
  std::int16_t w = 0, h = 0;
  if (text.empty() || !SdlTextExtent(&kFont, text.c_str(), int(text.size()), &w, &h)) return 0;
  return w;
}

// The message's paragraphs broken into lines that fit the window, word by word (a word wider than
// a line stands alone on its line).
std::vector<std::string> BreakLines(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The "<=" gives an empty text one empty line, and a text ending in a line feed an empty last
  // line.
  while (start <= text.size() && lines.size() < std::size_t(kMostLines)) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(start, end - start);
    std::string line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
      std::size_t space = paragraph.find(' ', at);
      if (space == std::string::npos) space = paragraph.size();
      std::string word = paragraph.substr(at, space - at);
      std::string candidate = line.empty() ? word : line + " " + word;
      // A line is closed only when it already holds something. With room for "one two" but not
      // "one two three", "one two" is stored and "three" starts the next line.
      if (!line.empty() && TextWidth(candidate) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      at = space + 1;
    }
    // Stores what is left of the paragraph; a blank paragraph becomes an empty line, which keeps
    // the gap in the message.
    lines.push_back(line);
    start = end + 1;
  }
  // The loop checks the limit only between paragraphs, so one long paragraph can go past it.
  if (lines.size() > std::size_t(kMostLines)) lines.resize(kMostLines);
  return lines;
}

void Fill(SDL_Surface* s, const SDL_Rect& r, std::uint8_t index) { SDL_FillRect(s, &r, index); }

// The four edges are one pixel thick and lie inside the rectangle, so the frame does not grow it.
void Frame(SDL_Surface* s, const SDL_Rect& r, std::uint8_t index) {
  SDL_Rect edges[4] = {
      {r.x, r.y, r.w, 1}, {r.x, r.y + r.h - 1, r.w, 1}, {r.x, r.y, 1, r.h}, {r.x + r.w - 1, r.y, 1, r.h}};
  for (const SDL_Rect& e : edges) Fill(s, e, index);
}

// y is the top of the line (the host draws text from the top of its cell).
void DrawText(SDL_Surface* s, const std::string& text, int x, int y) {
  if (text.empty()) return;
  HostPixelBuffer buffer;
  // The buffer is a view of the surface's own pixels, so the caller must hold the surface locked.
  // The pitch serves as stride because rows may be padded beyond the width.
  buffer.bits = static_cast<std::uint8_t*>(s->pixels);
  buffer.stride = s->pitch;
  buffer.width = std::int16_t(s->w);
  buffer.height = std::int16_t(s->h);
  SdlDrawText(&kFont, text.c_str(), int(text.size()), &buffer, std::int16_t(x), std::int16_t(y), kInk);
}

}  // namespace

bool SdlShowMessageWindow(const char* text, const char* title) {
  const std::string message = text != nullptr ? text : "";
  HostFontMetrics metrics{};
  const bool fonts = SdlFontsAvailable() && SdlFontMetrics(&kFont, &metrics);
  const int lineHeight = fonts ? metrics.ascent + metrics.descent + metrics.leading : 16;
  const std::vector<std::string> lines = fonts ? BreakLines(message, kWidth - 2 * kMargin) : std::vector<std::string>{};
  // At least one line of height is kept even with nothing to draw. Three lines of 16 make 48, and
  // the window is then 16 + 48 + 16 + 24 + 16 = 120 high.
  const int textHeight = std::max(1, int(lines.size())) * lineHeight;
  const int height = kMargin + textHeight + kMargin + kButtonHeight + kMargin;

  SDL_Window* window = SDL_CreateWindow(Cp1252ToUtf8(title != nullptr ? title : "").c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, kWidth, height, SDL_WINDOW_SHOWN);
  if (window == nullptr) return false;
  // Eight bits a pixel, because SdlDrawText writes colour indexes; the blit in show converts them
  // through the palette to the window's format.
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, kWidth, height, 8, SDL_PIXELFORMAT_INDEX8);
  if (image == nullptr) {
    SDL_DestroyWindow(window);
    return false;
  }
  const SDL_Color colours[3] = {{0xE0, 0xE0, 0xE0, 0xFF}, {0x00, 0x00, 0x00, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF}};
  SDL_SetPaletteColors(image->format->palette, colours, 0, 3);
  const SDL_Rect button{(kWidth - kButtonWidth) / 2, height - kMargin - kButtonHeight, kButtonWidth, kButtonHeight};
  Fill(image, SDL_Rect{0, 0, kWidth, height}, kFace);
  // The lock covers only the direct pixel writes, since SDL refuses to blit from a locked surface.
  // If locking fails, the box appears without its text.
  if (SDL_LockSurface(image) == 0) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      DrawText(image, lines[i], kMargin, kMargin + int(i) * lineHeight);
    }
    SDL_UnlockSurface(image);
  }
  Fill(image, button, kButtonFace);
  Frame(image, button, kInk);
  if (fonts && SDL_LockSurface(image) == 0) {
    // Centred both ways: a label 20 wide in the 80-wide button starts 30 from its left edge.
    DrawText(image, "OK", button.x + (button.w - TextWidth("OK")) / 2, button.y + (button.h - lineHeight) / 2);
    SDL_UnlockSurface(image);
  }

  const Uint32 id = SDL_GetWindowID(window);
  auto show = [&] {
    // Fetched anew each time, because SDL may replace a window's surface. If there is none, this
    // showing is skipped and a later expose event tries again.
    if (SDL_Surface* screen = SDL_GetWindowSurface(window)) {
      SDL_BlitSurface(image, nullptr, screen, nullptr);
      SDL_UpdateWindowSurface(window);
    }
  };
  show();
  SDL_RaiseWindow(window);
  bool done = false;
  bool quitAsked = false;
  while (!done) {
    SDL_Event e;
    // A timeout brings no event and leaves e unset, so it must not reach the switch.
    if (SDL_WaitEventTimeout(&e, 250) == 0) continue;
    switch (e.type) {
      case SDL_QUIT:
        quitAsked = true;
        done = true;
        break;
      case SDL_WINDOWEVENT:
        // Events of other windows, such as the main one, share this queue and must not close or
        // redraw the box.
        if (e.window.windowID != id) break;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) done = true;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN) show();
        break;
      case SDL_KEYDOWN:
        if (e.key.windowID == id && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER ||
                                     e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_SPACE)) {
          done = true;
        }
        break;
      case SDL_MOUSEBUTTONUP: {
        SDL_Point p{e.button.x, e.button.y};
        // Only the release counts, wherever the press began, and with whichever mouse button.
        if (e.button.windowID == id && SDL_PointInRect(&p, &button)) done = true;
        break;
      }
      default:
        break;
    }
  }
  SDL_FreeSurface(image);
  SDL_DestroyWindow(window);
  // A request to quit made while the box was up is the program's, not the box's: it is handed on.
  if (quitAsked) {
    // Pushed after the loop; put back inside it, the event would be taken out here again.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
  return true;
}
