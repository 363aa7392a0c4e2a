// Test support for the board display: a 640 x 400 screen holding one borderless game window at
// its origin (window and screen coordinates agree), the compiled TOLKA.RSR with the layer's
// system files, fake services that record sounds and pauses and run a fake clock, and helpers to
// read and hash the window's pixels and compare them with golden images.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/board_drawing.h"
#include "game/board_geometry.h"
#include "game/display_services.h"
#include "game/game_sound.h"
#include "game/game_state.h"
#include "game/hand.h"
#include "game/hover_marks.h"
#include "game/options_file.h"
#include "game/stone_animation.h"
#include "game/stone_placement.h"
#include "game/stone_records.h"
#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/portable_pixel_buffers.h"
#include "graphics/text.h"
#include "memory_resources/file_open_hook.h"
#include "memory_resources/random/random.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/system_error.h"
#include "platform/host.h"
#include "tests/support/golden_image.h"
#include "toolbox_ui/menus/menu_manager.h"
#include "toolbox_ui/windows/window_manager.h"
#if TOLKA_BOARD_TESTS_HAVE_FREETYPE
#include "graphics/freetype/freetype_fonts.h"
#endif

namespace board_test {

// What the fake services saw: sounds by resource id, pauses in ticks, alerts, in order.
struct Recorder {
  std::vector<int> sounds;
  std::vector<int> pauses;
  std::vector<std::string> alerts;
  std::vector<std::string> events;  // "snd N" and "pause N" interleaved
  std::int32_t ticks = 1000;
  std::uint64_t milliseconds = 0;
  std::uint64_t millisecondCalls = 0;
  Point mouse{0, 0};
  int endProgramCalls = 0;
  void (*onClockRead)() = nullptr;  // called on every read of the millisecond clock (once per glide step)
};

inline Recorder*& TheRecorder() {
  static Recorder* r = nullptr;
  return r;
}

inline void InstallFakeServices(Recorder* recorder) {
  TheRecorder() = recorder;
  GameDisplayServices& s = TheGameDisplayServices();
  ResetGameDisplayServices();
  s.alertMessage = [](const char* text) { TheRecorder()->alerts.push_back(text); };
  s.gameString = [](std::int16_t) -> const char* { return nullptr; };
  s.endProgram = [] { ++TheRecorder()->endProgramCalls; };
  s.sndPlay = [](SndChannelPtr, Handle sound, bool) -> OSErr {
    short id = 0;
    ResType type = 0;
    char name[256];
    GetResInfo(sound, &id, &type, name);
    TheRecorder()->sounds.push_back(id);
    TheRecorder()->events.push_back("snd " + std::to_string(id));
    return 0;
  };
  s.delay = [](std::int16_t ticks) {
    TheRecorder()->pauses.push_back(ticks);
    TheRecorder()->events.push_back("pause " + std::to_string(ticks));
    TheRecorder()->ticks += ticks;
  };
  // Each reading moves the clock on by one tick: the machine measurement ends after 120 readings.
  s.tickCount = [] { return TheRecorder()->ticks++; };
  // One display frame per reading: every glide step waits exactly one reading.
  s.milliseconds = [] {
    Recorder& r = *TheRecorder();
    ++r.millisecondCalls;
    if (r.onClockRead) r.onClockRead();
    return r.milliseconds += 17;
  };
  s.getMouse = [](Point* where) { *where = TheRecorder()->mouse; };
}

inline std::string ResourceDir() {
#ifdef TOLKA_TEST_RESOURCE_DIR
  return TOLKA_TEST_RESOURCE_DIR;
#else
  return "";
#endif
}

// Opens WLANG.RSR, WINIT.RSR and TOLKA.RSR of the build tree once; false when one is missing.
inline bool OpenGameFiles() {
  static int state = 0;  // 0 not tried, 1 open, -1 missing
  if (state != 0) return state > 0;
  static std::string path;
  const FileOpenFunction previous =
      SetFileOpenHook([](const char*, const char* mode, short) { return std::fopen(path.c_str(), mode); });
  state = 1;
  for (const char* name : {"WLANG.RSR", "WINIT.RSR", "TOLKA.RSR"}) {
    path = ResourceDir() + "/" + name;
    if (ResourceDir().empty() || !std::filesystem::exists(path) || OpenResFile(name) <= 0) state = -1;
  }
  SetFileOpenHook(previous);
  return state > 0;
}

inline UInt8* ScreenPixels() { return GetOffscreenBits(&screenBits); }
inline int ScreenStride() { return GetOffscreenStride(&screenBits); }
inline UInt8 Pixel(int x, int y) { return ScreenPixels()[y * ScreenStride() + x]; }

// The window's pixels (rows top to bottom) of r.
inline std::vector<UInt8> Pixels(const Rect& r) {
  std::vector<UInt8> out;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) out.push_back(Pixel(x, y));
  return out;
}

// FNV-1a over the pixels of r.
inline std::uint64_t HashPixels(const Rect& r) {
  std::uint64_t h = 1469598103934665603ull;
  for (UInt8 p : Pixels(r)) {
    h ^= p;
    h *= 1099511628211ull;
  }
  return h;
}

// The window's pixels through the layer's palette.
inline golden::Image WindowImage() {
  return golden::ImageOfLayerPixels(ScreenPixels(), kBoardWidth, kBoardHeight, ScreenStride());
}

// The window against its golden image, golden/board_<name>.png. The images are of pictures whose
// text FreeType drew; a build without it (the Windows one) draws the text otherwise, and there the
// window is not compared.
#define EXPECT_GOLDEN(name)                                                 \
  do {                                                                      \
    if (TOLKA_BOARD_TESTS_HAVE_FREETYPE) {                                  \
      EXPECT_MATCHES_GOLDEN(WindowImage(), std::string("board_") + (name)); \
    }                                                                       \
  } while (0)

// Four stones in every pit, placed as a new game places them (records 4p to 4p + 3 in pit p).
inline void SetUpNewGame() {
  ClearBoard(liveBoard);
  for (std::int16_t pit = 0; pit < kPitCount; ++pit) {
    liveBoard[pit] = 4;
    for (std::int16_t k = 0; k < 4; ++k) SetStoneLocation(liveBoard, pit, std::int16_t(4 * pit + k));
  }
}

class BoardTest : public ::testing::Test {
 protected:
  Recorder recorder;

  void SetUp() override {
    static bool screenReady = false;
    if (!screenReady) {
#if TOLKA_BOARD_TESTS_HAVE_FREETYPE
      static HostInterface host{};
      InstallFreeTypeFonts();
      InstallHost(&host);
#endif
      ThePortablePixelBuffers().SetWindowSize(kBoardWidth, kBoardHeight);
      Rect screen{0, 0, kBoardHeight, kBoardWidth};
      InitGrafScreen(&screen);
      InitFonts();
      MBarHeight = 0;
      InitWindows();
      screenReady = true;
    }
    haveFiles = OpenGameFiles();
    if (!mainWindow) {
      const Rect content{0, 0, kBoardHeight, kBoardWidth};
      mainWindow = NewWindow(nullptr, &content, "Tolka", true, plainDBox, reinterpret_cast<WindowPtr>(-1), false, 0);
    }
    SetPort(mainWindow);
    InstallFakeServices(&recorder);
    InstallBoardAnimation();
    ResetOptionsToDefaults();
    soundOn = 1;
    handOn = 0;
    messagesOn = 0;
    rules = 0;
    randSeed = 12345;
    ForgetHoverPosition();
    countBox = landingMark = Rect{0, 0, 0, 0};
    ClearRecordedSystemErrors();
  }

  void TearDown() override {
    ParkHand();
    SetAnimationHooks(nullptr);
    ResetGameDisplayServices();
    TheRecorder() = nullptr;
  }

  bool haveFiles = false;
};

// The build makes the files before the programs that read them, so a missing one is a fault to
// report, not a reason to pass.
#define REQUIRE_GAME_FILES()                                                                     \
  if (!haveFiles)                                                                                \
  FAIL() << "TOLKA.RSR, WINIT.RSR and WLANG.RSR cannot be opened in \"" << ResourceDir() << "\"" \
         << " (the build compiles them into share/tolka of the build tree)"

}  // namespace board_test
