// The SDL main window: one resizable window titled "Tolka" whose virtual screen follows its size
// (at least the needed size, shown through scroll bars when the window is smaller) at an integer
// display scale, the screen image presented through the window surface, and the translation of
// SDL events into the layer's window callbacks.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "graphics/geometry.h"
#include "graphics/portable_pixel_buffers.h"
#include "platform/host.h"
#include "shell/sdl/scroll_bars.h"

class SingleInstance;

// The portable pixel buffers, with every copy to the window shown at once.
class SdlPixelBuffers : public PortablePixelBuffers {
 public:
  void InstallPalette(const PaletteEntry entries[256]) override;
  void CopyToWindow(PixelBufferHandle source, int dstX, int dstY, int width, int height, int srcX, int srcY) override;
};
SdlPixelBuffers& TheSdlPixelBuffers();

struct SdlWindowOptions {
  int scale = 0;  // 0: automatic (the largest that fits the screen)
};
void SetSdlWindowOptions(const SdlWindowOptions& options);
void SetSdlSingleInstance(SingleInstance* instance);

// The seam entries of the window.
bool SdlCreateMainWindow(const HostRect* content, HostRect* clientOut);
void SdlDestroyMainWindow();
bool SdlMainWindowFrame(HostRect* frameOut);
bool SdlDesktopRect(HostRect* out);
bool SdlPumpOneMessage();
// The wait of the event code: until an SDL event is pending, SdlWakeWait or the timeout.
void SdlWaitForMessage(std::uint32_t timeoutMs);
void SdlWakeWait();
SDL_Window* SdlMainWindow();
// The modifier keys as of the event being handled.
Uint16 SdlEventModifiers();

// The display scale: the largest whole scale (at most kMaximumScale) at which the content fits
// the usable area, 1 when none does; a requested scale (> 0) is kept when it fits and lowered to
// that largest one when it does not.
constexpr int kMaximumScale = 8;
int LargestFittingScale(int contentWidth, int contentHeight, int usableWidth, int usableHeight);
int ChooseScale(int requested, int contentWidth, int contentHeight, int usableWidth, int usableHeight);
// The bars, visible part and virtual screen of a window's size at a scale: the size divided, less
// the scroll bars it needs; the screen at least the needed size.
ScrollLayout WindowLayout(int windowWidth, int windowHeight, int scale, std::int16_t neededWidth,
                          std::int16_t neededHeight);
