/*
 * Gathers SDL calls, the sibling SDL modules and a few small adapters into one table of function
 * pointers, through which the rest of the program reaches the system. The adapters translate
 * between the two sides: text is code page 1252 above and UTF-8 in SDL, and strings go out through
 * caller-sized buffers. MakeSdlHost fills the table once, TheSdlHost keeps it for the life of the
 * program, and InstallSdlHost hands it over with the pixel-buffer and font services once SDL's
 * video has started.
 */
#include "shell/sdl/sdl_host.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "graphics/font_service.h"
#include "graphics/pixel_buffer_service.h"
#include "shell/profile_file.h"
#include "shell/sdl/sdl_audio.h"
#include "shell/sdl/sdl_cursor_image.h"
#include "shell/sdl/sdl_files.h"
#include "shell/sdl/sdl_fonts.h"
#include "shell/sdl/sdl_help.h"
#include "shell/sdl/sdl_keys.h"
#include "shell/sdl/sdl_message_window.h"
#include "shell/sdl/sdl_timer.h"
#include "shell/sdl/sdl_window.h"
#include "shell/text_encoding.h"

namespace {

// Copies all or nothing: an empty text, a null buffer or one too small gives 0 and leaves the
// buffer alone. Ten characters need a size of 11, and the result is then 10, without the
// terminator.
std::size_t CopyOut(const std::string& text, char* out, std::size_t size) {
  if (text.empty() || out == nullptr || text.size() + 1 > size) return 0;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return text.size();
}

void MessageBox(const char* text, const char* title) {
  std::string message = Cp1252ToUtf8(text != nullptr ? text : "");
  std::string caption = Cp1252ToUtf8(title != nullptr ? title : "");
  // Also on standard error, where a user starting from a terminal (and the tests) can read it.
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), message.c_str());
  // Flushed before the box opens, because SDL's call blocks until the box is dismissed.
  std::fflush(stderr);
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), message.c_str(), SdlMainWindow()) == 0) return;
  // Some desktops have no way for SDL to show its box (a helper program or fonts it needs are
  // missing): the message then comes in a window of our own rather than not at all.
  std::fprintf(stderr, "tolka: the desktop's message box cannot be shown (%s)\n", SDL_GetError());
  // Gets the original 1252 strings, not the converted ones, since that function does its own
  // conversion.
  SdlShowMessageWindow(text, title);
}

void Beep(HostBeep) { SdlBeep(); }

// The clipboard in UTF-8 with LF line ends; the seam speaks 1252 with CR LF.
char* ClipboardGetText(std::size_t* length) {
  // Null stands for no text as well as for a failed read, and the length is then left unset.
  if (!SDL_HasClipboardText()) return nullptr;
  char* utf8 = SDL_GetClipboardText();
  if (utf8 == nullptr) return nullptr;
  std::string text = Utf8ToCp1252(utf8);
  SDL_free(utf8);
  std::string crlf;
  crlf.reserve(text.size() + 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CR is added only where one is missing: "a\nb" becomes "a\r\nb", while a CR LF already
    // there stays as it is.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) crlf += '\r';
    crlf += text[i];
  }
  // Allocated with new[], so it must come back through ClipboardFree, which uses the matching
  // delete[]. The length reported leaves out the terminator.
  char* out = new char[crlf.size() + 1];
  std::memcpy(out, crlf.c_str(), crlf.size() + 1);
  *length = crlf.size();
  return out;
}

void ClipboardFree(char* text) { delete[] text; }

bool ClipboardSetText(const char* text, std::size_t length) {
  std::string lf;
  lf.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    // The CR of a pair is dropped and its LF kept, while a lone CR becomes an LF: "a\r\nb\rc"
    // gives "a\nb\nc". The bound check keeps a CR at the very end from reading past the text.
    if (text[i] == '\r' && i + 1 < length && text[i + 1] == '\n') continue;
    lf += text[i] == '\r' ? '\n' : text[i];
  }
  bool set = SDL_SetClipboardText(Cp1252ToUtf8(lf).c_str()) == 0;
  // The ownership reaches the display server at the next pump; pump now, so that the clipboard
  // is ours when this returns.
  SDL_PumpEvents();
  return set;
}

// System cursors are created on first request and kept in the cache, so repeated calls give the
// same pointer. The cache goes on holding it, so a cursor from here must not be passed to
// DestroyCursor.
HostCursor StandardCursor(HostStandardCursor which) {
  static SDL_Cursor* cache[9] = {};
  SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
  switch (which) {
    case HostStandardCursor::Arrow:
      id = SDL_SYSTEM_CURSOR_ARROW;
      break;
    case HostStandardCursor::IBeam:
      id = SDL_SYSTEM_CURSOR_IBEAM;
      break;
    case HostStandardCursor::Cross:
      id = SDL_SYSTEM_CURSOR_CROSSHAIR;
      break;
    case HostStandardCursor::Wait:
      id = SDL_SYSTEM_CURSOR_WAIT;
      break;
    case HostStandardCursor::SizeWE:
      id = SDL_SYSTEM_CURSOR_SIZEWE;
      break;
    case HostStandardCursor::SizeNS:
      id = SDL_SYSTEM_CURSOR_SIZENS;
      break;
    case HostStandardCursor::SizeNWSE:
      id = SDL_SYSTEM_CURSOR_SIZENWSE;
      break;
    case HostStandardCursor::SizeNESW:
      id = SDL_SYSTEM_CURSOR_SIZENESW;
      break;
    case HostStandardCursor::Icon:
      id = SDL_SYSTEM_CURSOR_NO;
      break;
  }
  auto index = std::size_t(which);
  // The enumerator's value is the cache index; one of 9 or more gives null instead of reading past
  // the array. A cursor SDL could not create stays null and is tried again at the next request.
  if (index < 9 && cache[index] == nullptr) cache[index] = SDL_CreateSystemCursor(id);
  return index < 9 ? cache[index] : nullptr;
}

HostCursor CreateCursor(const HostCursorImage* image) {
  std::vector<std::uint8_t> data, mask;
  SdlCursorPlanes(*image, &data, &mask);
  // SDL builds its own cursor from the two planes, so the vectors may go when this returns. The
  // caller owns the result and releases it with DestroyCursor.
  return SDL_CreateCursor(data.data(), mask.data(), image->width, image->height, image->hotSpotH, image->hotSpotV);
}

void DestroyCursor(HostCursor cursor) {
  if (cursor != nullptr) SDL_FreeCursor(static_cast<SDL_Cursor*>(cursor));
}

void SetCursor(HostCursor cursor) {
  // A null cursor hides the pointer. Setting a real one has to show it again, since an earlier
  // call may have hidden it.
  if (cursor == nullptr) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  SDL_SetCursor(static_cast<SDL_Cursor*>(cursor));
  SDL_ShowCursor(SDL_ENABLE);
}

HostInterface MakeSdlHost() {
  // Value-initialised, so an entry not assigned below is null or zero rather than garbage.
  HostInterface h{};
  h.pumpOneMessage = SdlPumpOneMessage;
  h.createMainWindow = SdlCreateMainWindow;
  h.destroyMainWindow = SdlDestroyMainWindow;
  h.mainWindowFrame = SdlMainWindowFrame;
  h.desktopRect = SdlDesktopRect;
  // Taken from the last key event handled, not the live keyboard, so that the modifiers agree with
  // the message being worked on; before the first key event the live state is used.
  h.modifierKeys = [] { return SdlModifierKeys(SdlEventModifiers()); };
  h.keyboardState = SdlKeyboardState;
  h.tickMilliseconds = [] { return std::uint32_t(SDL_GetTicks()); };
  h.doubleClickMilliseconds = [] { return std::uint32_t(500); };
  h.caretBlinkMilliseconds = [] { return std::uint32_t(530); };
  h.startPeriodicTimer = SdlStartPeriodicTimer;
  h.stopPeriodicTimer = SdlStopPeriodicTimer;
  h.messageBox = MessageBox;
  h.beep = Beep;
  h.playWaveSync = SdlPlayWaveSync;
  h.clipboardGetText = ClipboardGetText;
  h.clipboardFree = ClipboardFree;
  h.clipboardSetText = ClipboardSetText;
  h.standardCursor = StandardCursor;
  h.createCursor = CreateCursor;
  h.destroyCursor = DestroyCursor;
  h.setCursor = SetCursor;
  // The three profile entries send the file name through SdlSettingsPath, so reads and writes of
  // one name meet in the same file.
  h.profileGetString = [](const char* section, const char* key, const char* def, char* out, std::size_t size,
                          const char* file) {
    return ProfileGetString(SdlSettingsPath(file), section, key, def, out, size);
  };
  h.profileGetInt = [](const char* section, const char* key, int def, const char* file) {
    return ProfileGetInt(SdlSettingsPath(file), section, key, def);
  };
  h.profileWriteString = [](const char* section, const char* key, const char* value, const char* file) {
    return ProfileWriteString(SdlSettingsPath(file), section, key, value);
  };
  h.configDirectory = [](char* out, std::size_t size) { return CopyOut(SdlConfigDirectory(), out, size); };
  h.programPath = [](char* out, std::size_t size) { return CopyOut(SdlProgramPath(), out, size); };
  h.dataDirectory = [](char* out, std::size_t size) { return CopyOut(SdlDataDirectory(), out, size); };
  h.userFolder = [](HostUserFolder kind, char* out, std::size_t size) {
    return CopyOut(SdlUserDataFolder(kind == HostUserFolder::Documents ? "games" : ""), out, size);
  };
  // POSIX paths have no drive letters, so the count is 0 and no drive answers.
  h.logicalDriveCount = [] { return 0; };
  h.driveAnswers = [](int) { return false; };
  h.pathSeparator = '/';
  h.openHelp = SdlOpenHelp;
  h.helpDocument = SdlHelpDocument;
  h.waitForMessage = SdlWaitForMessage;
  h.wakeWait = SdlWakeWait;
  h.sleepMilliseconds = [](std::uint32_t ms) { SDL_Delay(ms); };
  return h;
}

}  // namespace

const HostInterface& TheSdlHost() {
  // Built at the first call and never destroyed before exit, so the address given to InstallHost
  // stays valid.
  static const HostInterface host = MakeSdlHost();
  return host;
}

bool InstallSdlHost(const char* argv0) {
  SdlSetArgv0(argv0);
  // Comes before the installs: when video cannot start, no service has been put in place and the
  // caller just sees false.
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "tolka: cannot start SDL: %s\n", SDL_GetError());
    return false;
  }
  InstallHost(&TheSdlHost());
  SetPixelBufferService(&TheSdlPixelBuffers());
  // Static because SetFontService is given its address. The initialisers go by position, so they
  // must follow the order of FontService's members.
  static const FontService fonts{SdlFontFamilies, SdlFontMetrics, SdlTextExtent, SdlDrawText};
  SetFontService(&fonts);
  return true;
}
