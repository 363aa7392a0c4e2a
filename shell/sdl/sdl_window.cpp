#include "shell/sdl/sdl_window.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/host_callbacks.h"
#include "shell/sdl/indexed_image.h"
#include "shell/sdl/sdl_keys.h"
#include "shell/sdl/single_instance.h"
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
  width = std::min({width, iw - left, surface->w / scale - left});
  height = std::min({height, ih - top, surface->h / scale - top});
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
  if (whole) {
    SDL_UpdateWindowSurface(gWin.window);
  } else if (width > 0 && height > 0) {
    SDL_Rect area{left * scale, top * scale, width * scale, height * scale};
    SDL_UpdateWindowSurfaceRects(gWin.window, &area, 1);
  }
}

void Resized() {
  if (gWin.window == nullptr) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(gWin.window, &w, &h);
  std::int16_t neededW = 0, neededH = 0, vw = 0, vh = 0;
  ShellNeededScreenSize(&neededW, &neededH);
  VirtualScreenSize(w, h, gWin.scale, neededW, neededH, &vw, &vh);
  RememberFrame();
  if (vw == TheSdlPixelBuffers().WindowWidth() && vh == TheSdlPixelBuffers().WindowHeight()) {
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
        case SDL_WINDOWEVENT_SIZE_CHANGED: Resized(); break;
        case SDL_WINDOWEVENT_MOVED: RememberFrame(); break;
        case SDL_WINDOWEVENT_EXPOSED: {
          int vw = TheSdlPixelBuffers().WindowWidth(), vh = TheSdlPixelBuffers().WindowHeight();
          ShellPaint(Rect{0, 0, std::int16_t(vh), std::int16_t(vw)});
          Present(0, 0, 0, 0);
          break;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED: ShellActivated(1); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: ShellActivated(0); break;
        default: break;
      }
      break;
    case SDL_MOUSEMOTION:
      ShellMouseMoved(ToVirtual(e.motion.x), ToVirtual(e.motion.y), HeldButtons(e.motion.state));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT) {
        ShellMouseButton(e.button.button == SDL_BUTTON_LEFT ? kShellLeftButton : kShellRightButton,
                         e.type == SDL_MOUSEBUTTONDOWN, ToVirtual(e.button.x), ToVirtual(e.button.y));
      }
      break;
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
    default: break;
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

void VirtualScreenSize(int windowWidth, int windowHeight, int scale, std::int16_t neededWidth,
                       std::int16_t neededHeight, std::int16_t* width, std::int16_t* height) {
  scale = std::max(1, scale);
  int w = std::max<int>(windowWidth / scale, neededWidth);
  int h = std::max<int>(windowHeight / scale, neededHeight);
  *width = std::int16_t(std::min(w, 32000));
  *height = std::int16_t(std::min(h, 32000));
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
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
    usable = SDL_Rect{0, 0, 1024, 768};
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
  // Without scroll bars a smaller window would hide part of the virtual screen.
  SDL_SetWindowMinimumSize(gWin.window, minimumW, minimumH);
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

void SdlRaiseMainWindow() {
  if (gWin.window == nullptr || gWin.closed) return;
  SDL_RestoreWindow(gWin.window);
  SDL_ShowWindow(gWin.window);
  SDL_RaiseWindow(gWin.window);
}

void SdlInvalidateWindow() {
  int vw = TheSdlPixelBuffers().WindowWidth(), vh = TheSdlPixelBuffers().WindowHeight();
  ShellPaint(Rect{0, 0, std::int16_t(vh), std::int16_t(vw)});
  Present(0, 0, 0, 0);
}

bool SdlPumpOneMessage() {
  if (gWin.instance != nullptr && gWin.instance->RaiseRequested()) SdlRaiseMainWindow();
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
    SdlRaiseMainWindow();
    return;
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
