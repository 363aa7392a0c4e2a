#include "shell/sdl/sdl_window.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/host_callbacks.h"
#include "shell/sdl/indexed_image.h"
#include "shell/sdl/scroll_bars.h"
#include "shell/sdl/sdl_keys.h"
#include "shell/sdl/single_instance.h"
#include "shell/shell_state.h"
#include "shell/text_encoding.h"

namespace {

struct WindowState {
  SDL_Window* window = nullptr;
  int scale = 1;
  PaletteEntry palette[256] = {};
  // The palette as pixel values of the window surface's format (mappedFormat; 0 when not mapped).
  std::uint32_t colours[256] = {};
  Uint32 mappedFormat = 0;
  // The surface last drawn into and its size; a new one is drawn whole.
  SDL_Surface* shownSurface = nullptr;
  int shownWidth = 0;
  int shownHeight = 0;
  bool closed = false;  // destroyed as far as the layer knows; SDL's window lives until exit
  Rect frame{0, 0, 0, 0};
  SdlWindowOptions options;
  SingleInstance* instance = nullptr;
  // The modifier keys as of the event being handled (not as of the end of SDL's queue), as
  // Windows' key state follows the messages.
  Uint16 mod = 0;
  bool modKnown = false;
  // The scroll bars of a window smaller than the virtual screen, and a press on one of them being
  // followed: the bar (0 none, 1 horizontal, 2 vertical), its part, where the thumb was taken
  // and when an arrow or page press repeats.
  ScrollLayout layout;
  int trackingBar = 0;
  ScrollPart trackingPart = ScrollPart::None;
  int thumbGrab = 0;
  Uint32 nextRepeat = 0;
  int pointerH = 0;  // the pointer in virtual pixels of the window, for the repeats
  int pointerV = 0;
};

WindowState gWin;

std::int16_t ToVirtual(int coordinate) { return std::int16_t(coordinate / std::max(1, gWin.scale)); }

void RememberFrame() {
  if (gWin.window == nullptr) return;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(gWin.window, &x, &y);
  SDL_GetWindowSize(gWin.window, &w, &h);
  gWin.frame = Rect{std::int16_t(y), std::int16_t(x), std::int16_t(y + h), std::int16_t(x + w)};
}

void MapColours(const SDL_PixelFormat* format) {
  for (int i = 0; i < 256; ++i) {
    gWin.colours[i] = SDL_MapRGB(format, gWin.palette[i].red, gWin.palette[i].green, gWin.palette[i].blue);
  }
  gWin.mappedFormat = format->format;
}

// The bars in the grey of the Windows host's own: a light track, bevelled arrow buttons with a
// black arrow and a bevelled thumb; the square where both meet is plain grey.
void FillVirtual(SDL_Surface* surface, int left, int top, int width, int height, Uint8 r, Uint8 g, Uint8 b) {
  if (width <= 0 || height <= 0) return;
  const int scale = std::max(1, gWin.scale);
  SDL_Rect area{left * scale, top * scale, width * scale, height * scale};
  SDL_FillRect(surface, &area, SDL_MapRGB(surface->format, r, g, b));
}

void DrawBevel(SDL_Surface* surface, int left, int top, int width, int height) {
  FillVirtual(surface, left, top, width, height, 0, 0, 0);
  FillVirtual(surface, left + 1, top + 1, width - 2, height - 2, 128, 128, 128);
  FillVirtual(surface, left + 1, top + 1, width - 3, height - 3, 255, 255, 255);
  FillVirtual(surface, left + 2, top + 2, width - 4, height - 4, 192, 192, 192);
}

// An arrow pointing towards direction (0 left, 1 right, 2 up, 3 down) in the button at left, top.
void DrawArrow(SDL_Surface* surface, int left, int top, int size, int direction) {
  DrawBevel(surface, left, top, size, size);
  const int centre = size / 2;
  for (int i = 0; i < 4; ++i) {
    const int across = 2 * i + 1, at = (direction == 0 || direction == 2) ? centre - 2 + i : centre + 1 - i;
    if (direction <= 1) {
      FillVirtual(surface, left + at, top + centre - i, 1, across, 0, 0, 0);
    } else {
      FillVirtual(surface, left + centre - i, top + at, across, 1, 0, 0, 0);
    }
  }
}

void DrawScrollBar(SDL_Surface* surface, bool vertical, int position, int range) {
  const ScrollLayout& l = gWin.layout;
  const int length = vertical ? l.visibleHeight : l.visibleWidth;
  const int left = vertical ? l.visibleWidth : 0, top = vertical ? 0 : l.visibleHeight;
  const int t = kScrollBarThickness;
  if (vertical) {
    FillVirtual(surface, left, top, t, length, 0, 0, 0);
    FillVirtual(surface, left + 1, top, t - 2, length, 224, 224, 224);
  } else {
    FillVirtual(surface, left, top, length, t, 0, 0, 0);
    FillVirtual(surface, left, top + 1, length, t - 2, 224, 224, 224);
  }
  const int arrow = std::min(kScrollArrowLength, length / 2);
  if (arrow <= 0) return;
  if (vertical) {
    DrawArrow(surface, left, top, std::min(arrow, t), 2);
    DrawArrow(surface, left, top + length - arrow, std::min(arrow, t), 3);
  } else {
    DrawArrow(surface, left, top, std::min(arrow, t), 0);
    DrawArrow(surface, left + length - arrow, top, std::min(arrow, t), 1);
  }
  const int thumb = ScrollThumbStart(length, position, range);
  if (thumb < 0) return;
  if (vertical) {
    DrawBevel(surface, left, top + thumb, t, kScrollThumbLength);
  } else {
    DrawBevel(surface, left + thumb, top, kScrollThumbLength, t);
  }
}

void DrawScrollBars(SDL_Surface* surface) {
  const ScrollLayout& l = gWin.layout;
  std::int16_t h = 0, v = 0;
  ShellScrollOffsets(&h, &v);
  if (l.horizontalRange > 0) DrawScrollBar(surface, false, h, l.horizontalRange);
  if (l.verticalRange > 0) DrawScrollBar(surface, true, v, l.verticalRange);
  if (l.horizontalRange > 0 && l.verticalRange > 0) {
    FillVirtual(surface, l.visibleWidth, l.visibleHeight, kScrollBarThickness, kScrollBarThickness, 192, 192, 192);
  }
}

// Converts a rectangle of the 8-bit window image through the palette into the window surface at
// the display scale and shows that rectangle; a rectangle of no size redraws the whole surface
// (after an exposure or a resize the surface's old pixels are not to be trusted). The window
// surface is the system's own image of the window (shared memory on X11): no renderer, no
// graphics driver, no waiting for the display's refresh.
void Present(int left, int top, int width, int height) {
  if (gWin.window == nullptr) return;
  SDL_Surface* surface = SDL_GetWindowSurface(gWin.window);
  if (surface == nullptr || surface->format == nullptr) return;
  const int bytesPerPixel = surface->format->BytesPerPixel;
  if (bytesPerPixel < 1 || bytesPerPixel > 4) return;
  if (gWin.mappedFormat != surface->format->format) MapColours(surface->format);
  const PortablePixelBuffers& service = TheSdlPixelBuffers();
  const int iw = service.WindowWidth(), ih = service.WindowHeight(), scale = std::max(1, gWin.scale);
  const bool whole = width <= 0 || height <= 0 || surface != gWin.shownSurface || surface->w != gWin.shownWidth ||
                     surface->h != gWin.shownHeight;
  gWin.shownSurface = surface;
  gWin.shownWidth = surface->w;
  gWin.shownHeight = surface->h;
  if (whole) {
    left = top = 0;
    width = iw;
    height = ih;
  }
  // Whole image pixels only; a strip narrower than one scaled pixel at the edge stays black.
  left = std::max(0, left);
  top = std::max(0, top);
  width = std::min({width, iw - left, surface->w / scale - left, gWin.layout.visibleWidth - left});
  height = std::min({height, ih - top, surface->h / scale - top, gWin.layout.visibleHeight - top});
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (width > 0 && height > 0 && service.WindowPixels().size() >= std::size_t(iw) * std::size_t(ih)) {
    const std::uint8_t* image = service.WindowPixels().data();
    auto* target = static_cast<std::uint8_t*>(surface->pixels) + std::ptrdiff_t(top) * scale * surface->pitch +
                   std::ptrdiff_t(left) * scale * bytesPerPixel;
    IndexedToSurface(image + std::size_t(top) * std::size_t(iw) + std::size_t(left), std::size_t(iw), width, height,
                     gWin.colours, target, surface->pitch, bytesPerPixel, scale);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) DrawScrollBars(surface);
  if (whole) {
    SDL_UpdateWindowSurface(gWin.window);
  } else if (width > 0 && height > 0) {
    SDL_Rect area{left * scale, top * scale, width * scale, height * scale};
    SDL_UpdateWindowSurfaceRects(gWin.window, &area, 1);
  }
}

// Moves the visible part by a step along one bar, clipped as the Windows host clips it, and
// shows the window again: the screen buffer copied at the new offsets (the menu bar band stays
// where it is, as the copy to the window keeps it), then the bars.
void ScrollBy(int bar, int step) {
  std::int16_t h = 0, v = 0;
  ShellScrollOffsets(&h, &v);
  const ScrollLayout& l = gWin.layout;
  const int d = bar == 1 ? ClipScrollStep(h, step, l.horizontalRange) : ClipScrollStep(v, step, l.verticalRange);
  if (d == 0) return;
  if (bar == 1) {
    h = std::int16_t(h + d);
  } else {
    v = std::int16_t(v + d);
  }
  ShellSetScrollOffsets(h, v);
  ShellPaint(Rect{0, 0, std::int16_t(l.visibleHeight), std::int16_t(l.visibleWidth)});
  Present(0, 0, 0, 0);
}

void ScrollToThumb(int bar, int along) {
  std::int16_t h = 0, v = 0;
  ShellScrollOffsets(&h, &v);
  const ScrollLayout& l = gWin.layout;
  const int length = bar == 1 ? l.visibleWidth : l.visibleHeight;
  const int range = bar == 1 ? l.horizontalRange : l.verticalRange;
  const int target = ScrollPositionForThumb(along - gWin.thumbGrab, length, range);
  ScrollBy(bar, target - (bar == 1 ? h : v));
}

// The bar under a point of the window (virtual pixels), 0 when it is not on one.
int BarAt(int x, int y) {
  const ScrollLayout& l = gWin.layout;
  if (l.horizontalRange > 0 && y >= l.visibleHeight && y < l.visibleHeight + kScrollBarThickness && x >= 0 &&
      x < l.visibleWidth)
    return 1;
  if (l.verticalRange > 0 && x >= l.visibleWidth && x < l.visibleWidth + kScrollBarThickness && y >= 0 &&
      y < l.visibleHeight)
    return 2;
  return 0;
}

bool OutsideTheScreen(int x, int y) { return x >= gWin.layout.visibleWidth || y >= gWin.layout.visibleHeight; }

ScrollPart PartAt(int bar, int x, int y) {
  std::int16_t h = 0, v = 0;
  ShellScrollOffsets(&h, &v);
  const ScrollLayout& l = gWin.layout;
  return bar == 1 ? HitScrollBar(x, l.visibleWidth, h, l.horizontalRange)
                  : HitScrollBar(y, l.visibleHeight, v, l.verticalRange);
}

void StepPart(int bar, ScrollPart part) {
  switch (part) {
    case ScrollPart::LineUp:
      ScrollBy(bar, -kScrollLineStep);
      break;
    case ScrollPart::LineDown:
      ScrollBy(bar, kScrollLineStep);
      break;
    case ScrollPart::PageUp:
      ScrollBy(bar, -kScrollPageStep);
      break;
    case ScrollPart::PageDown:
      ScrollBy(bar, kScrollPageStep);
      break;
    default:
      break;
  }
}

// A press on a bar: an arrow or page area steps at once and repeats while held over that part
// (after a first pause, as a held key does); the thumb follows the pointer until release.
constexpr Uint32 kFirstRepeatMs = 400;
constexpr Uint32 kRepeatMs = 50;

void PressBar(int bar, int x, int y) {
  const ScrollPart part = PartAt(bar, x, y);
  if (part == ScrollPart::None) return;
  gWin.trackingBar = bar;
  gWin.trackingPart = part;
  if (part == ScrollPart::Thumb) {
    std::int16_t h = 0, v = 0;
    ShellScrollOffsets(&h, &v);
    const ScrollLayout& l = gWin.layout;
    gWin.thumbGrab = bar == 1 ? x - ScrollThumbStart(l.visibleWidth, h, l.horizontalRange)
                              : y - ScrollThumbStart(l.visibleHeight, v, l.verticalRange);
    return;
  }
  StepPart(bar, part);
  gWin.nextRepeat = SDL_GetTicks() + kFirstRepeatMs;
}

bool RepeatDue() {
  return gWin.trackingBar != 0 && gWin.trackingPart != ScrollPart::Thumb &&
         SDL_TICKS_PASSED(SDL_GetTicks(), gWin.nextRepeat);
}

void Repeat() {
  gWin.nextRepeat = SDL_GetTicks() + kRepeatMs;
  if (PartAt(gWin.trackingBar, gWin.pointerH, gWin.pointerV) == gWin.trackingPart) {
    StepPart(gWin.trackingBar, gWin.trackingPart);
  }
}

void Resized() {
  if (gWin.window == nullptr) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(gWin.window, &w, &h);
  std::int16_t neededW = 0, neededH = 0;
  ShellNeededScreenSize(&neededW, &neededH);
  gWin.layout = WindowLayout(w, h, gWin.scale, neededW, neededH);
  gWin.trackingBar = 0;
  const auto vw = std::int16_t(gWin.layout.screenWidth), vh = std::int16_t(gWin.layout.screenHeight);
  RememberFrame();
  if (vw == TheSdlPixelBuffers().WindowWidth() && vh == TheSdlPixelBuffers().WindowHeight()) {
    // Every resize shows the virtual screen from its top-left corner again.
    std::int16_t offsetH = 0, offsetV = 0;
    ShellScrollOffsets(&offsetH, &offsetV);
    ShellSetScrollOffsets(0, 0);
    if (offsetH != 0 || offsetV != 0) ShellPaint(Rect{0, 0, vh, vw});
    Present(0, 0, 0, 0);
    return;
  }
  TheSdlPixelBuffers().SetWindowSize(vw, vh);
  ShellScreenResized(vw, vh);
  ShellPaint(Rect{0, 0, vh, vw});
  Present(0, 0, vw, vh);
}

unsigned HeldButtons(Uint32 state) {
  unsigned held = 0;
  if (state & SDL_BUTTON_LMASK) held |= 1;
  if (state & SDL_BUTTON_RMASK) held |= 2;
  return held;
}

void Dispatch(const SDL_Event& e) {
  if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
    gWin.mod = e.key.keysym.mod;
    gWin.modKnown = true;
  }
  switch (e.type) {
    case SDL_QUIT:
      if (!gWin.closed && ShellCloseRequested()) {
        gWin.closed = true;
        ShellWindowDestroyed();
      }
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          if (!gWin.closed && ShellCloseRequested()) {
            RememberFrame();
            gWin.closed = true;
            SDL_HideWindow(gWin.window);
            ShellWindowDestroyed();
          }
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          Resized();
          break;
        case SDL_WINDOWEVENT_MOVED:
          RememberFrame();
          break;
        case SDL_WINDOWEVENT_EXPOSED: {
          int vw = TheSdlPixelBuffers().WindowWidth(), vh = TheSdlPixelBuffers().WindowHeight();
          ShellPaint(Rect{0, 0, std::int16_t(vh), std::int16_t(vw)});
          Present(0, 0, 0, 0);
          break;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          ShellActivated(1);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          ShellActivated(0);
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEMOTION: {
      const int x = ToVirtual(e.motion.x), y = ToVirtual(e.motion.y);
      gWin.pointerH = x;
      gWin.pointerV = y;
      if (gWin.trackingBar != 0) {
        if (gWin.trackingPart == ScrollPart::Thumb) ScrollToThumb(gWin.trackingBar, gWin.trackingBar == 1 ? x : y);
        break;
      }
      // The bars are the window's frame, as on Windows: the layer hears of the pointer over them
      // only while a press that began on the screen is held.
      if (OutsideTheScreen(x, y) && (TheShellInputState().buttons == 0)) break;
      ShellMouseMoved(std::int16_t(x), std::int16_t(y), HeldButtons(e.motion.state));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT) {
        const int x = ToVirtual(e.button.x), y = ToVirtual(e.button.y);
        gWin.pointerH = x;
        gWin.pointerV = y;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN, left = e.button.button == SDL_BUTTON_LEFT;
        if (left && gWin.trackingBar != 0) {
          if (!down) gWin.trackingBar = 0;
          break;
        }
        if (down && OutsideTheScreen(x, y)) {
          if (int bar = BarAt(x, y); bar != 0 && left) PressBar(bar, x, y);
          break;
        }
        // A release over the bars still ends the layer's press.
        ShellMouseButton(left ? kShellLeftButton : kShellRightButton, down, std::int16_t(x), std::int16_t(y));
      }
      break;
    case SDL_MOUSEWHEEL: {
      // The wheel moves the visible part three lines a notch; sideways (or with Shift) across.
      int across = e.wheel.x, along = e.wheel.y;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        across = -across;
        along = -along;
      }
      if (SdlEventModifiers() & KMOD_SHIFT) std::swap(across, along);
      if (along != 0) ScrollBy(2, -along * 3 * kScrollLineStep);
      if (across != 0) ScrollBy(1, across * 3 * kScrollLineStep);
      break;
    }
    case SDL_KEYDOWN: {
      SDL_Keycode key = e.key.keysym.sym;
      Uint16 mod = e.key.keysym.mod;
      unsigned virtualKey = VirtualKeyOf(key);
      if (virtualKey != 0) ShellKeyDown(virtualKey);
      // Alt with a letter or digit is the menu shortcut (WM_SYSCHAR); Windows gives no WM_CHAR.
      if ((mod & KMOD_ALT) && !(mod & KMOD_CTRL) && key < 128 && std::isalnum(int(key))) {
        ShellMenuShortcut(std::uint8_t((mod & KMOD_SHIFT) ? std::toupper(int(key)) : int(key)));
        break;
      }
      if (std::uint8_t c = ControlCharacterOf(key, mod)) ShellCharacter(c);
      break;
    }
    case SDL_KEYUP:
      if (unsigned virtualKey = VirtualKeyOf(e.key.keysym.sym)) ShellKeyUp(virtualKey);
      break;
    case SDL_TEXTINPUT: {
      Uint16 mod = SdlEventModifiers();
      if (mod & (KMOD_CTRL | KMOD_ALT)) break;  // given as control characters or shortcuts
      for (char c : Utf8ToCp1252(e.text.text)) ShellCharacter(std::uint8_t(c));
      break;
    }
    default:
      break;
  }
}

}  // namespace

int LargestFittingScale(int contentWidth, int contentHeight, int usableWidth, int usableHeight) {
  int scale = 1;
  while (scale < kMaximumScale && contentWidth * (scale + 1) <= usableWidth &&
         contentHeight * (scale + 1) <= usableHeight) {
    ++scale;
  }
  return scale;
}

int ChooseScale(int requested, int contentWidth, int contentHeight, int usableWidth, int usableHeight) {
  const int fitting = LargestFittingScale(contentWidth, contentHeight, usableWidth, usableHeight);
  return requested > 0 ? std::min(requested, fitting) : fitting;
}

ScrollLayout WindowLayout(int windowWidth, int windowHeight, int scale, std::int16_t neededWidth,
                          std::int16_t neededHeight) {
  scale = std::max(1, scale);
  return LayOutScrollBars(windowWidth / scale, windowHeight / scale, neededWidth, neededHeight);
}

SdlPixelBuffers& TheSdlPixelBuffers() {
  static SdlPixelBuffers service;
  return service;
}

void SdlPixelBuffers::InstallPalette(const PaletteEntry entries[256]) {
  PortablePixelBuffers::InstallPalette(entries);
  std::copy(entries, entries + 256, gWin.palette);
  gWin.mappedFormat = 0;
  Present(0, 0, 0, 0);
}

void SdlPixelBuffers::CopyToWindow(PixelBufferHandle source, int dstX, int dstY, int width, int height, int srcX,
                                   int srcY) {
  PortablePixelBuffers::CopyToWindow(source, dstX, dstY, width, height, srcX, srcY);
  ClearCopies();  // the log is for tests; a running program would only grow it
  Present(dstX, dstY, width, height);
}

void SetSdlWindowOptions(const SdlWindowOptions& options) { gWin.options = options; }
void SetSdlSingleInstance(SingleInstance* instance) { gWin.instance = instance; }
SDL_Window* SdlMainWindow() { return gWin.window; }

Uint16 SdlEventModifiers() { return gWin.modKnown ? gWin.mod : Uint16(SDL_GetModState()); }

bool SdlCreateMainWindow(const HostRect* content, HostRect* clientOut) {
  if (gWin.window != nullptr) return false;
  SDL_Rect usable{0, 0, 1024, 768};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) usable = SDL_Rect{0, 0, 1024, 768};
  std::int16_t defaultW = 0, defaultH = 0;
  ShellDefaultScreenSize(&defaultW, &defaultH);
  gWin.scale = ChooseScale(gWin.options.scale, defaultW, defaultH, usable.w, usable.h);
  if (gWin.options.scale > gWin.scale) {
    // A window larger than the screen would put part of the board out of reach.
    std::fprintf(stderr, "tolka: scale %d does not fit the screen's usable area (%d x %d); using scale %d\n",
                 gWin.options.scale, usable.w, usable.h, gWin.scale);
  }
  const int minimumW = defaultW * gWin.scale, minimumH = defaultH * gWin.scale;
  int x = 32, y = 32, w = minimumW, h = minimumH;
  if (content != nullptr && content->right > content->left && content->bottom > content->top) {
    x = content->left;
    y = content->top;
    // A saved area at another scale may be larger than the screen: it shrinks to the usable
    // area, though never below the default size at the chosen scale.
    w = std::max(std::min(content->right - content->left, usable.w), minimumW);
    h = std::max(std::min(content->bottom - content->top, usable.h), minimumH);
  }
  // A window that would reach past the usable area is moved back into it (a saved area at a
  // smaller scale, for instance), so that all of the virtual screen can be seen.
  if (x + w > usable.x + usable.w) x = usable.x + usable.w - w;
  if (y + h > usable.y + usable.h) y = usable.y + usable.h - h;
  x = std::max(x, usable.x);
  y = std::max(y, usable.y);
  gWin.window = SDL_CreateWindow("Tolka", x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  if (gWin.window == nullptr) return false;
  // A smaller window shows the virtual screen through scroll bars; below this it would hold
  // little more than the bars.
  SDL_SetWindowMinimumSize(gWin.window, 160 * gWin.scale, 120 * gWin.scale);
  // The window surface in the system's memory, not one SDL would back with a texture of its
  // accelerated renderer: that loads a whole graphics driver (tens of megabytes, a software
  // OpenGL without a GPU) to show one small picture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_GetWindowSurface(gWin.window) == nullptr) {
    SDL_DestroyWindow(gWin.window);
    gWin.window = nullptr;
    return false;
  }
  SDL_StartTextInput();
  gWin.closed = false;
  Resized();
  if (clientOut != nullptr) {
    *clientOut = HostRect{0, 0, std::int16_t(TheSdlPixelBuffers().WindowHeight()),
                          std::int16_t(TheSdlPixelBuffers().WindowWidth())};
  }
  return true;
}

void SdlDestroyMainWindow() {
  if (gWin.window != nullptr) SDL_DestroyWindow(gWin.window);
  gWin.window = nullptr;
  gWin.mappedFormat = 0;
  gWin.shownSurface = nullptr;
}

bool SdlMainWindowFrame(HostRect* frameOut) {
  if (gWin.window == nullptr) return false;
  if (!gWin.closed) RememberFrame();
  *frameOut = HostRect{gWin.frame.top, gWin.frame.left, gWin.frame.bottom, gWin.frame.right};
  return true;
}

bool SdlDesktopRect(HostRect* out) {
  SDL_Rect r;
  if (SDL_GetDisplayBounds(0, &r) != 0) return false;
  *out = HostRect{std::int16_t(r.y), std::int16_t(r.x), std::int16_t(r.y + r.h), std::int16_t(r.x + r.w)};
  return true;
}

namespace {

// A second copy asked for the window: to the front, restored.
void RaiseMainWindow() {
  if (gWin.window == nullptr || gWin.closed) return;
  SDL_RestoreWindow(gWin.window);
  SDL_ShowWindow(gWin.window);
  SDL_RaiseWindow(gWin.window);
}

}  // namespace

bool SdlPumpOneMessage() {
  if (gWin.instance != nullptr && gWin.instance->RaiseRequested()) RaiseMainWindow();
  if (RepeatDue()) {
    Repeat();
    return true;
  }
  SDL_Event e;
  if (SDL_PollEvent(&e) == 0) return false;
  // Consecutive moves count as one, as Windows merges WM_MOUSEMOVE: the layer takes one message a
  // pass, and a click must not wait behind a trail of positions.
  SDL_Event next;
  while (e.type == SDL_MOUSEMOTION && SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
         next.type == SDL_MOUSEMOTION) {
    SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
  }
  Dispatch(e);
  return true;
}

void SdlWaitForMessage(std::uint32_t timeoutMs) {
  if (gWin.instance != nullptr && gWin.instance->RaiseRequested()) {
    RaiseMainWindow();
    return;
  }
  // A held scroll arrow repeats without an event of its own.
  if (gWin.trackingBar != 0 && gWin.trackingPart != ScrollPart::Thumb) {
    if (RepeatDue()) return;
    timeoutMs = std::min<std::uint32_t>(timeoutMs, gWin.nextRepeat - SDL_GetTicks());
  }
  // With no event SDL leaves a pending one in its queue for the pump, and wakes at once for an
  // event pushed from another thread.
  SDL_WaitEventTimeout(nullptr, int(std::min<std::uint32_t>(timeoutMs, 0x7FFFFFFF)));
}

void SdlWakeWait() {
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;  // taken by the pump like any message, and ignored
  SDL_PushEvent(&wake);
}
