// The one seam between the layer and the operating system.
//
// A host (shell/win32 on Windows, shell/sdl elsewhere) fills one HostInterface at start-up and
// installs it with InstallHost before anything else of the layer runs. Everything above the seam
// is portable and calls the operating system only through these entries. The seam is header-only
// (an inline variable) and the lowest folder of the tree: it includes nothing of the layer, so
// every library can reach it without linking another.
//
// Conventions for every entry:
//  - Text crossing the seam is in Windows code page 1252, NUL-terminated (the layer converts
//    between that and the Macintosh character set). A host whose system speaks UTF-8 converts
//    at its edge with the helpers of shell/text_encoding.h.
//  - Coordinates handed to the host are client coordinates of the main window in virtual-screen
//    pixels (the host applies any display scale itself).
//  - Any entry may be null: the layer then takes the portable fallback named in the comment
//    (unit tests run with a partial host). Hosts should fill every entry they can.
//  - New entries go at the end of the struct; hosts zero-initialise it, so an entry a host does
//    not know stays null.
//
// What the host calls back (input, paint, resize, activation, close) is declared in
// shell/host_callbacks.h; the host's main routine hands control to the layer through
// shell/application_entry.h. Pixel buffers and the palette go through graphics'
// PixelBufferService, Windows-font text through graphics' FontService: the graphics layer owns
// those seams and the hosts install them.
#pragma once

#include <cstddef>
#include <cstdint>

// A rectangle in the Toolbox's field order (as graphics' Rect, which the seam cannot include).
struct HostRect {
  std::int16_t top;
  std::int16_t left;
  std::int16_t bottom;
  std::int16_t right;
};

// Standard cursors of the platform, chosen by the layer.
enum class HostStandardCursor : std::uint8_t {
  Arrow,
  IBeam,
  Cross,
  Wait,
  SizeWE,    // left or right edge
  SizeNS,    // top or bottom edge
  SizeNWSE,  // top-left or bottom-right corner
  SizeNESW,  // top-right or bottom-left corner
  Icon,      // any other grow-edge combination
};

// A cursor built from a classic 16 x 16 cursor record, already turned into the two Windows
// planes: andPlane = NOT mask, xorPlane = mask XOR data, rows of width / 8 bytes, the first byte
// of a row holding the leftmost 8 pixels (most significant bit first). width and height are what
// HostInterface::cursorSize reported (at least 16); rows and columns beyond 16 are transparent
// (AND 1, XOR 0).
struct HostCursorImage {
  const std::uint8_t* andPlane;
  const std::uint8_t* xorPlane;
  std::int16_t width;
  std::int16_t height;
  std::int16_t hotSpotH;  // native values
  std::int16_t hotSpotV;
};

using HostCursor = void*;  // the host's cursor object; null means none

// Beep kinds for HostInterface::beep.
enum class HostBeep : std::uint8_t {
  Default,  // MessageBeep(0)
  Stop,     // MessageBeep(MB_ICONHAND), before the system-error box
};

// Per-user folders for HostInterface::userFolder.
enum class HostUserFolder : std::uint8_t {
  Documents,  // where the user keeps documents of the game (saved games)
  Data,       // the game's own per-user data, rebuilt when lost (tables it computes)
};

// A directory entry for the crawl of the system-file search.
struct HostDirectoryEntry {
  char name[260];
  bool plainDirectory;  // a directory whose attribute value is exactly "directory" (not hidden,
                        // system, read-only...); only those are searched
};

// How often the periodic-task service is driven, as the host could arrange it.
struct HostTimerInfo {
  std::uint16_t periodMs;
  std::uint8_t kind;  // 2 a high-resolution (multimedia) timer thread, 0 a message-loop timer
};

struct HostInterface {
  // --- Message pump and window ------------------------------------------------------------
  // Takes and dispatches at most one pending system message (the host's window procedure then
  // calls back through shell/host_callbacks.h). Returns true when one was taken. Never blocks.
  bool (*pumpOneMessage)();
  // Creates and shows the main window. content: the saved content rectangle in screen
  // coordinates, or null for the default place. On success writes the client rectangle (0, 0,
  // height, width). The host calls ShellWindowResized during creation, so the screen buffer
  // exists when this returns. Null: no window (tests).
  bool (*createMainWindow)(const HostRect* content, HostRect* clientOut);
  // Destroys the main window (at exit, after the statistics were written). No callbacks follow.
  void (*destroyMainWindow)();
  // Content rectangle of the main window in screen coordinates (left, top, right, bottom as a
  // toolbox rectangle), kept current by the host; false when there is no window.
  bool (*mainWindowFrame)(HostRect* frameOut);
  // The desktop's rectangle in screen coordinates (for clamping the saved window area).
  bool (*desktopRect)(HostRect* out);

  // --- Input state ------------------------------------------------------------------------
  // Modifier keys held right now, as bits: 1 Ctrl, 2 Shift, 4 Alt.
  unsigned (*modifierKeys)();
  // Keyboard state indexed by Windows virtual-key code: bit 7 held, bit 0 toggled (Caps Lock).
  void (*keyboardState)(std::uint8_t state[256]);

  // --- Time -------------------------------------------------------------------------------
  // Milliseconds since an arbitrary start, wrapping at 2^32 (GetTickCount). Null: the layer uses
  // the standard steady clock.
  std::uint32_t (*tickMilliseconds)();
  // Double-click interval and caret blink period in milliseconds. Null: 500 and 530.
  std::uint32_t (*doubleClickMilliseconds)();
  std::uint32_t (*caretBlinkMilliseconds)();
  // Starts the periodic timer that calls callback() every period (from any thread). Returns
  // false when no timer could be started; fills info on success.
  bool (*startPeriodicTimer)(void (*callback)(), HostTimerInfo* info);
  // Stops it; returns false when it could not be stopped (it then keeps running).
  bool (*stopPeriodicTimer)();

  // --- Message box, beep, sound -----------------------------------------------------------
  // A modal box with one OK button and the stop icon.
  void (*messageBox)(const char* text, const char* title);
  void (*beep)(HostBeep kind);
  // Plays a RIFF WAVE image and returns when the sound has ended (at once when there is no
  // sound device or the image cannot be played). Returns true when it was played.
  bool (*playWaveSync)(const void* image, std::size_t size);

  // --- Clipboard (text in code page 1252, lines ending in CR LF) ----------------------------
  // Returns the clipboard text in a buffer of the host's (freed with clipboardFree), or null
  // when the clipboard holds no text or cannot be opened; *length excludes the NUL.
  char* (*clipboardGetText)(std::size_t* length);
  void (*clipboardFree)(char* text);
  // Replaces the clipboard's contents with text (NUL-terminated, length bytes).
  bool (*clipboardSetText)(const char* text, std::size_t length);

  // --- Cursors ----------------------------------------------------------------------------
  // The platform's cursor size (SM_CXCURSOR, SM_CYCURSOR); at least 16 is used. Null: 16 x 16.
  void (*cursorSize)(std::int16_t* width, std::int16_t* height);
  HostCursor (*standardCursor)(HostStandardCursor which);
  HostCursor (*createCursor)(const HostCursorImage* image);
  void (*destroyCursor)(HostCursor cursor);  // never called for standard cursors
  // Shows cursor over the window; null hides it.
  void (*setCursor)(HostCursor cursor);

  // --- Profile (initialisation) files -----------------------------------------------------
  // As GetPrivateProfileStringA / GetPrivateProfileIntA / WritePrivateProfileStringA: a file name
  // without a directory lies in the settings directory (configDirectory). Sections and keys are
  // case-insensitive; a missing key or file gives the default; the integer read takes the
  // leading number of the value. The string read returns the length copied (truncated to
  // size - 1). Null entries: the layer's own profile module on configDirectory.
  std::size_t (*profileGetString)(const char* section, const char* key, const char* defaultValue, char* out,
                                  std::size_t size, const char* file);
  int (*profileGetInt)(const char* section, const char* key, int defaultValue, const char* file);
  bool (*profileWriteString)(const char* section, const char* key, const char* value, const char* file);
  // GetProfileIntA on the system's own initialisation file (BorderWidth). Null: the default.
  int (*systemProfileGetInt)(const char* section, const char* key, int defaultValue);

  // --- Files and directories --------------------------------------------------------------
  // The directory that holds the layer's settings file ("the Windows directory"; on Linux
  // $XDG_CONFIG_HOME/tolka). Writes a NUL-terminated path without a trailing separator unless it
  // is a root; returns its length, 0 when it cannot be read (as GetWindowsDirectoryA).
  std::size_t (*configDirectory)(char* out, std::size_t size);
  // The program's full path (first command-line argument as the run time supplies it).
  std::size_t (*programPath)(char* out, std::size_t size);
  // The installed data directory searched after the settings entry instead of crawling a drive
  // (Linux: <prefix>/share/tolka). Null or 0: the search crawls crawlRoot instead.
  std::size_t (*dataDirectory)(char* out, std::size_t size);
  // The user's folder of `kind` for this game (Linux: $XDG_DATA_HOME/tolka/games and
  // $XDG_DATA_HOME/tolka; Windows: the shell's Documents and local application data folders, each
  // with "Tolka"). Writes a NUL-terminated path, created when missing; 0 when there is none.
  std::size_t (*userFolder)(HostUserFolder kind, char* out, std::size_t size);
  // The root crawled depth-first for the system files when there is no data directory
  // ("c:\" on Windows). Null: no crawl.
  const char* (*crawlRoot)();
  // Lists a directory for the crawl; false when it cannot be listed. entries receives at most
  // capacity entries; *count the number written.
  bool (*listDirectory)(const char* directory, HostDirectoryEntry* entries, std::size_t capacity, std::size_t* count);
  // Disk queries of the file-selection dialogs: drive letters in use (position of the highest
  // bit of GetLogicalDrives) and whether drive n (0 = A:) answers. Null: 0 and false.
  int (*logicalDriveCount)();
  bool (*driveAnswers)(int drive);
  // Path separator the host's file names use ('\\' or '/').
  char pathSeparator;

  // --- Help -------------------------------------------------------------------------------
  // As WinHelp(main window, file, command, data): HELP_KEY (0x101) with a keyword in keyword,
  // HELP_QUIT (2). Returns false on failure, with the system's error code in *error.
  bool (*openHelp)(const char* file, unsigned command, const char* keyword, long* error);

  // --- Help document ----------------------------------------------------------------------
  // The document openHelp shows for a help file (its path, NUL-terminated, in path), false when
  // there is none or it does not fit in size bytes. Read for the message after openHelp failed
  // with kHostHelpNoViewer. Null: the message goes without the path.
  bool (*helpDocument)(const char* file, char* path, std::size_t size);

  // --- File dialogs -------------------------------------------------------------------------
  // The system's open and save boxes (GetOpenFileNameA / GetSaveFileNameA) with the title and a
  // filter of zero-terminated description/pattern strings ending with an extra zero
  // (filterLength bytes), opening in the current directory. path (size bytes) holds the name to
  // propose on entry (NUL-terminated; empty for none) and the chosen file's full path on return. True when
  // confirmed; false when cancelled or failed (the host reports a failure itself). Null: the
  // layer's own dialogs are shown.
  bool (*openFileDialog)(const char* title, const char* filter, std::size_t filterLength, char* path, std::size_t size);
  bool (*saveFileDialog)(const char* title, const char* filter, std::size_t filterLength, char* path, std::size_t size);
  // The volume label of drive n (0 = A:), as GetVolumeInformationA gives it; false when none.
  // Null: drives are shown without labels.
  bool (*driveLabel)(int drive, char* out, std::size_t size);

  // --- Waiting ----------------------------------------------------------------------------
  // Blocks the user-interface thread until a system message is pending, wakeWait was called or
  // timeoutMs milliseconds have passed; returns at once when a message is already waiting (even
  // one the pump has looked at). Takes no message. Null: returns at once (the layer then polls).
  void (*waitForMessage)(std::uint32_t timeoutMs);
  // Ends a waitForMessage in progress, or the next one when none is in progress. Any thread.
  void (*wakeWait)();
  // Sleeps about ms milliseconds (never much less) without taking messages. Null: no sleep (the
  // waits of the layer then poll the clock).
  void (*sleepMilliseconds)(std::uint32_t ms);
};

// openHelp's error when the help document exists but no program could show it (Windows'
// ERROR_NO_ASSOCIATION). Every other failure is the system's own code.
constexpr long kHostHelpNoViewer = 1155;

// The installed host; null until a host installs one.
inline const HostInterface* theHost = nullptr;

// Installs the host (null removes it). Returns the previous one.
inline const HostInterface* InstallHost(const HostInterface* host) {
  const HostInterface* previous = theHost;
  theHost = host;
  return previous;
}

// True when a host is installed and provides entry member.
#define TOLKA_HOST_HAS(member) (theHost != nullptr && theHost->member != nullptr)
