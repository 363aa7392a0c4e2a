// tolka-board-render: draws a position with the game's own display code and TOLKA.RSR into a PNG.
//
//   tolka-board-render [--resources DIR] [--seed N] [--hand computer|human] [--aim PIT]
//                      [--message TEXT] -o OUT.png C0 C1 ... C13
//
// C0..C11 are the pits (0 bottom-left, counter-clockwise), C12 side 0's store, C13 side 1's; at most
// 48 stones in all. The stones are placed as the game places them, from the random seed (1 unless
// given). --hand shows that side's hand, aimed at --aim (a pit, default 8 for the computer, 3 for
// the human). --message shows the text (Macintosh characters as Latin-1 bytes) in the message box.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "game/board_drawing.h"
#include "game/board_geometry.h"
#include "game/display_services.h"
#include "game/game_state.h"
#include "game/hand.h"
#include "game/message_box.h"
#include "game/preferences.h"
#include "game/stone_placement.h"
#include "game/stone_records.h"
#include "graphics/freetype/freetype_fonts.h"
#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/png/port_png.h"
#include "graphics/portable_pixel_buffers.h"
#include "graphics/text.h"
#include "memory_resources/file_open_hook.h"
#include "memory_resources/random/random.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/system_error.h"
#include "platform/host.h"
#include "shell/text_encoding.h"
#include "toolbox_ui/menus/menu_manager.h"
#include "toolbox_ui/windows/window_manager.h"

#ifndef TOLKA_DEFAULT_RESOURCE_DIR
#define TOLKA_DEFAULT_RESOURCE_DIR "."
#endif

namespace {

constexpr const char* kUsage =
    "usage: tolka-board-render [--resources DIR] [--seed N] [--hand computer|human] [--aim PIT] "
    "[--message TEXT] -o OUT.png C0 ... C13";

int Fail(const std::string& message) {
  std::fprintf(stderr, "tolka-board-render: error: %s\n", message.c_str());
  return 1;
}

// The layer speaks code page 1252; a Linux terminal reads UTF-8.
void PrintLayerMessage(const char* text) {
  std::fprintf(stderr, "tolka-board-render: layer message: %s\n", Cp1252ToUtf8(text != nullptr ? text : "").c_str());
}

bool ParseNumber(const char* s, long lo, long hi, long* out) {
  char* end = nullptr;
  const long v = std::strtol(s, &end, 10);
  if (!end || end == s || *end != 0 || v < lo || v > hi) return false;
  *out = v;
  return true;
}

std::string openPath;

short OpenFrom(const std::string& dir, const char* name) {
  openPath = (std::filesystem::path(dir) / name).string();
  if (!std::filesystem::exists(openPath)) return -1;
  const FileOpenFunction previous =
      SetFileOpenHook([](const char*, const char* mode, short) { return std::fopen(openPath.c_str(), mode); });
  const short ref = OpenResFile(name);
  SetFileOpenHook(previous);
  return ref;
}

std::uint64_t fakeMilliseconds = 0;

}  // namespace

int main(int argc, char** argv) {
  std::string resources = TOLKA_DEFAULT_RESOURCE_DIR, out, message, hand;
  long seed = 1, aim = -1;
  long counts[14];
  int countsGiven = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--resources" && hasValue) {
      resources = argv[++i];
    } else if (a == "--seed" && hasValue) {
      if (!ParseNumber(argv[++i], 0, 0x7FFFFFFF, &seed)) return Fail("--seed takes 0 to 2147483647");
    } else if (a == "--hand" && hasValue) {
      hand = argv[++i];
      if (hand != "computer" && hand != "human") return Fail("--hand takes computer or human");
    } else if (a == "--aim" && hasValue) {
      if (!ParseNumber(argv[++i], 0, 11, &aim)) return Fail("--aim takes a pit, 0 to 11");
    } else if (a == "--message" && hasValue) {
      message = argv[++i];
    } else if (a == "-o" && hasValue) {
      out = argv[++i];
    } else if (!a.empty() && a[0] != '-' && countsGiven < 14) {
      if (!ParseNumber(a.c_str(), 0, 48, &counts[countsGiven])) return Fail("a count is 0 to 48: '" + a + "'");
      ++countsGiven;
    } else {
      return Fail("unexpected argument '" + a + "'\n" + kUsage);
    }
  }
  if (out.empty() || countsGiven != 14) return Fail(kUsage);
  long total = 0;
  for (long c : counts) total += c;
  if (total > kStoneCount) return Fail("the position holds " + std::to_string(total) + " stones, more than 48");

  SetSystemErrorHandler(PrintLayerMessage);
  static HostInterface host{};
  InstallFreeTypeFonts();
  InstallHost(&host);
  ThePortablePixelBuffers().SetWindowSize(kBoardWidth, kBoardHeight);
  const Rect screen{0, 0, kBoardHeight, kBoardWidth};
  InitGrafScreen(&screen);
  InitFonts();
  MBarHeight = 0;
  InitWindows();
  // The layer's files give the fonts of the message box; the game's file is required.
  if (OpenFrom(resources, "WLANG.RSR") <= 0 || OpenFrom(resources, "WINIT.RSR") <= 0)
    std::fprintf(stderr, "tolka-board-render: warning: WINIT.RSR or WLANG.RSR not found in %s\n", resources.c_str());
  if (OpenFrom(resources, "TOLKA.RSR") <= 0) return Fail("cannot open TOLKA.RSR in " + resources);

  GameDisplayServices& services = TheGameDisplayServices();
  services.alertMessage = PrintLayerMessage;
  services.endProgram = [] { std::exit(1); };
  // No real time passes: the hand goes straight to its place.
  services.milliseconds = [] { return fakeMilliseconds += 17; };

  mainWindow = NewWindow(nullptr, &screen, "Tolka", true, plainDBox, reinterpret_cast<WindowPtr>(-1), false, 0);
  if (!mainWindow) return Fail("cannot open the game window");
  SetPort(mainWindow);

  randSeed = std::int32_t(seed);
  ClearBoard(liveBoard);
  Board board{};
  for (int cell = 0; cell < 14; ++cell) {
    const std::int16_t location = cell < 12 ? std::int16_t(cell) : cell == 12 ? kStoneInStore0 : kStoneInStore1;
    // Record 0 is always one that is nowhere yet: each moved record goes to the end.
    for (long k = 0; k < counts[cell]; ++k) MoveStoneRecord(board, location, 0);
  }
  liveBoard = board;
  RedrawBoard();
  if (!hand.empty()) {
    handOn = 1;
    minHandStep = 4;  // no measurement: it would only cost two seconds
    const std::uint8_t side = hand == "computer" ? 1 : 0;
    BringHand(side);
    if (!HandActive()) return Fail("the hand could not be shown (pictures 128-131 missing?)");
    MoveHandToPit(std::int16_t(aim >= 0 ? aim : side == 1 ? 8 : 3));
  }
  if (!message.empty()) {
    messagesOn = 1;
    ShowMessage("%s", message.c_str());
  }
  if (!WritePixelsPNG(GetOffscreenBits(&screenBits), kBoardWidth, kBoardHeight, GetOffscreenStride(&screenBits),
                      out.c_str()))
    return Fail("cannot write " + out);
  return 0;
}
