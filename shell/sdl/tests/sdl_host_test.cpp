/*
 * Exercises parts of the SDL shell without opening its window: key and cursor translation, scale
 * and layout arithmetic, command-line parsing, folders, the single-instance lock, palette
 * conversion and help lookup. The tests that touch the disk each work in a named directory under
 * the system's temporary path, clearing it before use and again at the end. The folder tests also
 * change environment variables of the whole test process, so code run later sees what they leave
 * set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "shell/character_tables.h"
#include "shell/sdl/command_line.h"
#include "shell/sdl/indexed_image.h"
#include "shell/sdl/sdl_cursor_image.h"
#include "shell/sdl/sdl_files.h"
#include "shell/sdl/sdl_keys.h"
#include "shell/sdl/sdl_window.h"
#include "shell/sdl/single_instance.h"

namespace {

// SDL gives letters their lower-case codes and Windows its upper-case ones, so SDLK_a becomes 'A'.
// SDL numbers keypad 0 after keypad 9 while the Windows codes run from 0 to 9, so one fixed offset
// cannot serve both ends. A key without a counterpart gives 0.
TEST(SdlKeys, MapToTheVirtualKeysOfTheTables) {
  const std::pair<SDL_Keycode, unsigned> cases[] = {
      {SDLK_a, 'A'},
      {SDLK_z, 'Z'},
      {SDLK_5, '5'},
      {SDLK_F1, vk::F1},
      {SDLK_F15, vk::F15},
      {SDLK_LEFT, vk::Left},
      {SDLK_PAGEUP, vk::Prior},
      {SDLK_DELETE, vk::Delete},
      {SDLK_RCTRL, vk::Control},
      {SDLK_KP_0, vk::Numpad0},
      {SDLK_KP_9, vk::Numpad0 + 9},
      {SDLK_KP_ENTER, vk::Return},
      {SDLK_KP_PERIOD, vk::Decimal},
      {SDLK_MENU, 0},
  };
  for (auto [key, virtualKey] : cases) EXPECT_EQ(VirtualKeyOf(key), virtualKey) << key;
  // Through the tables: the navigation keys post the same characters as on Windows.
  EXPECT_EQ(KeyDownCharacter(VirtualKeyOf(SDLK_HOME)), 1);
  EXPECT_EQ(KeyDownCharacter(VirtualKeyOf(SDLK_F1)), 16);
}

// With Control held a letter gives its place in the alphabet, a = 1 to z = 26. Return and
// Backspace give 13 and 8 without Control, because SDL sends no text input for them.
TEST(SdlKeys, ControlCharactersAsWindowsGivesThem) {
  EXPECT_EQ(ControlCharacterOf(SDLK_a, KMOD_LCTRL), 1);
  EXPECT_EQ(ControlCharacterOf(SDLK_z, KMOD_RCTRL), 26);
  EXPECT_EQ(ControlCharacterOf(SDLK_a, KMOD_NONE), 0);  // comes as text input
  EXPECT_EQ(ControlCharacterOf(SDLK_RETURN, KMOD_NONE), 13);
  EXPECT_EQ(ControlCharacterOf(SDLK_BACKSPACE, KMOD_NONE), 8);
  EXPECT_EQ(SdlModifierKeys(KMOD_LCTRL | KMOD_RALT), 1u | 4u);
}

TEST(SdlCursor, WindowsPlanesBecomeSdlDataAndMask) {
  std::uint8_t andPlane[32], xorPlane[32];
  for (int i = 0; i < 32; ++i) andPlane[i] = 0xFF, xorPlane[i] = 0;
  andPlane[0] = 0b00110011;  // black, black, transparent, transparent...
  xorPlane[0] = 0b01010101;  // ...white, inverted
  HostCursorImage image{andPlane, xorPlane, 16, 16, 0, 0};
  std::vector<std::uint8_t> data, mask;
  SdlCursorPlanes(image, &data, &mask);
  // The mask is the AND plane inverted: 00110011 becomes 11001100. A data bit is 1 where the AND
  // and XOR bits are equal, so 00110011 and 01010101 give 10011001.
  EXPECT_EQ(mask[0], 0b11001100);
  // AND 0 XOR 0 black (data 1), AND 0 XOR 1 white (0), AND 1 XOR 0 clear (0), AND 1 XOR 1 inverted (1).
  EXPECT_EQ(data[0], 0b10011001);
  EXPECT_EQ(mask[1], 0);
  EXPECT_EQ(data[1], 0);
}

// The expected scale is the smaller of two whole quotients, usable width by 648 and usable height
// by 450, kept between 1 and kMaximumScale. For 3840 x 2100 these are 5 and 4, so 4. A request of
// 0 asks for the largest scale; another request is a ceiling that may be lowered.
TEST(SdlWindow, TheLargestScaleThatFitsTheUsableArea) {
  struct Case {
    int requested, usableWidth, usableHeight, expected;
  } cases[] = {
      {0, 1024, 768, 1},   // 1296 x 900 would not fit
      {2, 1024, 768, 1},   // a given scale is lowered to one that fits
      {0, 1920, 1050, 2},  // a 1080 screen less its panel
      {3, 1920, 1050, 2},
      {1, 1920, 1050, 1},  // a given scale that fits is kept
      {0, 1296, 900, 2},   // exactly the size at scale 2
      {0, 1295, 900, 1},   // one pixel short
      {0, 3840, 2100, 4},  // the height decides: 5 x 450 > 2100
      {0, 640, 400, 1},    // a screen smaller than the content still gets scale 1
      {0, 30000, 30000, kMaximumScale},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseScale(c.requested, 648, 450, c.usableWidth, c.usableHeight), c.expected)
        << c.requested << " on " << c.usableWidth << " x " << c.usableHeight;
  }
}

TEST(SdlWindow, VirtualScreen) {
  // The window is given in screen pixels and the layout in unscaled ones: 1600 / 2 = 800 and 1000
  // / 2 = 500. Both exceed the needed 640 x 450, so nothing scrolls.
  ScrollLayout l = WindowLayout(1600, 1000, 2, 640, 450);
  EXPECT_EQ(l.screenWidth, 800);
  EXPECT_EQ(l.screenHeight, 500);
  EXPECT_EQ(l.horizontalRange + l.verticalRange, 0);
  // 500 x 400 of the needed 640 x 450: both bars, the screen the needed size.
  l = WindowLayout(1000, 800, 2, 640, 450);
  EXPECT_EQ(l.screenWidth, 640);
  EXPECT_EQ(l.screenHeight, 450);
  // Each bar takes 16 unscaled pixels from the visible part: 500 - 16 = 484 and 400 - 16 = 384.
  EXPECT_EQ(l.visibleWidth, 484);
  EXPECT_EQ(l.visibleHeight, 384);
}

// The first argument is the program name, not an option. A scale of 0, a missing value and an
// unknown option are reported through the error text, which is empty otherwise.
TEST(CommandLine, OptionsAndErrors) {
  const char* help[] = {"tolka", "--help"};
  EXPECT_TRUE(ParseCommandLine(2, help).help);
  const char* version[] = {"tolka", "--version"};
  EXPECT_TRUE(ParseCommandLine(2, version).version);
  const char* scale[] = {"tolka", "--scale", "3"};
  EXPECT_EQ(ParseCommandLine(3, scale).scale, 3);
  const char* scaleEq[] = {"tolka", "--scale=2"};
  EXPECT_EQ(ParseCommandLine(2, scaleEq).scale, 2);
  const char* bad[] = {"tolka", "--scale=0"};
  EXPECT_FALSE(ParseCommandLine(2, bad).error.empty());
  const char* missing[] = {"tolka", "--scale"};
  EXPECT_FALSE(ParseCommandLine(2, missing).error.empty());
  const char* unknown[] = {"tolka", "--fullscreen"};
  EXPECT_EQ(ParseCommandLine(2, unknown).error, "unknown option: --fullscreen");
  EXPECT_NE(UsageText("/usr/bin/tolka").find("Usage: tolka "), std::string::npos);
  // rfind with position 0 can match just at the start, so the version text must begin with the
  // name.
  EXPECT_EQ(VersionText().rfind("tolka ", 0), 0u);
}

TEST(SdlFiles, SettingsLiveInTheXdgConfigDirectory) {
  auto dir = std::filesystem::temp_directory_path() / "tolka-sdl-config-test";
  std::filesystem::remove_all(dir);
  setenv("XDG_CONFIG_HOME", dir.string().c_str(), 1);
  // The call also makes the folder, parent included, as the next line checks; remove_all has just
  // cleared the way.
  EXPECT_EQ(SdlConfigDirectory(), (dir / "tolka").string());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "tolka"));
  // The upper-case name comes back in lower case, while the mixed-case one keeps its spelling.
  EXPECT_EQ(SdlSettingsPath("ZUROR.INI"), (dir / "tolka" / "zuror.ini").string());
  EXPECT_EQ(SdlSettingsPath("Tolka.cfg"), (dir / "tolka" / "Tolka.cfg").string());
  // A relative XDG_CONFIG_HOME is ignored, and the folder falls back to .config under HOME.
  setenv("XDG_CONFIG_HOME", "relative/not/allowed", 1);
  setenv("HOME", dir.string().c_str(), 1);
  EXPECT_EQ(SdlConfigDirectory(), (dir / ".config" / "tolka").string());
  unsetenv("XDG_CONFIG_HOME");
  std::filesystem::remove_all(dir);
}

// A file in the way of ~/.config or of ~/.config/tolka: there is no settings directory, and the
// settings files are nowhere (before, they went into the current directory).
TEST(SdlFiles, NoSettingsDirectoryMeansNoSettingsPath) {
  auto dir = std::filesystem::temp_directory_path() / "tolka-sdl-no-config-test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "home");
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", (dir / "home").string().c_str(), 1);
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // lookup.
  std::ofstream(dir / "home" / ".config") << "a file, not a folder";
  EXPECT_EQ(SdlConfigDirectory(), "");
  EXPECT_EQ(SdlSettingsPath("ZUROR.INI"), "");
  EXPECT_EQ(SdlSettingsPath("Tolka.cfg"), "");
  std::filesystem::remove(dir / "home" / ".config");
  std::filesystem::create_directories(dir / "home" / ".config");
  std::ofstream(dir / "home" / ".config" / "tolka") << "a file, not a folder";
  EXPECT_EQ(SdlConfigDirectory(), "");
  EXPECT_EQ(SdlSettingsPath("zuror.ini"), "");
  std::filesystem::remove_all(dir);
}

// The user's folders: $XDG_DATA_HOME/tolka (made when missing) and its games folder; ~/.local/share
// when the variable is not absolute; none when a file stands in the way.
TEST(SdlFiles, UserFoldersLieInTheDataHome) {
  auto dir = std::filesystem::temp_directory_path() / "tolka-sdl-user-folder-test";
  std::filesystem::remove_all(dir);
  setenv("XDG_DATA_HOME", dir.string().c_str(), 1);
  EXPECT_EQ(SdlUserDataFolder(""), (dir / "tolka").string());
  EXPECT_EQ(SdlUserDataFolder("games"), (dir / "tolka" / "games").string());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "tolka" / "games"));
  setenv("XDG_DATA_HOME", "relative", 1);
  setenv("HOME", (dir / "home").string().c_str(), 1);
  EXPECT_EQ(SdlUserDataFolder(""), (dir / "home" / ".local" / "share" / "tolka").string());
  // The call above created this folder, so it has to go before a file can take its name; the share
  // folder above it stays.
  std::filesystem::remove_all(dir / "home" / ".local" / "share" / "tolka");
  std::ofstream(dir / "home" / ".local" / "share" / "tolka") << "a file, not a folder";
  EXPECT_EQ(SdlUserDataFolder(""), "");
  EXPECT_EQ(SdlUserDataFolder("games"), "");
  unsetenv("XDG_DATA_HOME");
  std::filesystem::remove_all(dir);
}

TEST(SingleInstance, TheSecondCopyFindsTheFirstAndAsksItToRaise) {
  auto dir = std::filesystem::temp_directory_path() / "tolka-sdl-instance-test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  SingleInstance first(dir.string());
  ASSERT_TRUE(first.Acquire());
  EXPECT_FALSE(first.RaiseRequested());
  {
    // The second copy starts while the first still holds the lock, so Acquire must fail and send a
    // request to raise the window.
    SingleInstance second(dir.string());
    EXPECT_FALSE(second.Acquire());
    EXPECT_TRUE(second.RaiseSent());
  }
  bool raised = false;
  // The request may arrive with a delay, so it is polled up to 50 times with 10 ms between tries,
  // about half a second, before the test fails.
  for (int i = 0; i < 50 && !raised; ++i) {
    raised = first.RaiseRequested();
    if (!raised) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(raised);
  std::filesystem::remove_all(dir);
}

TEST(SingleInstance, OneCopyForEachDisplay) {
  auto dir = std::filesystem::temp_directory_path() / "tolka-sdl-instance-display-test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  SingleInstance first(dir.string(), ":0");
  ASSERT_TRUE(first.Acquire());
  SingleInstance otherDisplay(dir.string(), ":1");
  EXPECT_TRUE(otherDisplay.Acquire()) << "a copy on another display runs";
  EXPECT_NE(first.LockPath(), otherDisplay.LockPath());
  {
    SingleInstance sameDisplay(dir.string(), ":0");
    EXPECT_FALSE(sameDisplay.Acquire());
  }
  // A copy that holds the lock but whose socket is gone cannot be asked to raise its window.
  std::filesystem::remove(dir / "tolka-:1.sock");
  {
    // otherDisplay still holds the :1 lock, so Acquire fails as for a running copy, but RaiseSent
    // has to stay false.
    SingleInstance unreachable(dir.string(), ":1");
    EXPECT_FALSE(unreachable.Acquire());
    EXPECT_FALSE(unreachable.RaiseSent());
  }
  std::filesystem::remove_all(dir);
}

// The driver name decides first: wayland selects the Wayland name even when an X display is set.
// Without a driver the X display wins, and its trailing screen number is cut off. Empty strings
// count as unset, and with no usable display the result is empty.
TEST(SingleInstance, TheSessionIsTheDisplaySdlOpens) {
  struct Case {
    const char *display, *wayland, *driver, *expected;
  } cases[] = {
      {":0", nullptr, nullptr, ":0"},
      {":0.1", nullptr, nullptr, ":0"},  // every screen of the display
      {"localhost:10.0", nullptr, nullptr, "localhost:10"},
      {"host.example:2", nullptr, nullptr, "host.example:2"},  // a dot in the host name stays
      {":0", "wayland-0", nullptr, ":0"},                      // SDL takes X11 first
      {":0", "wayland-0", "wayland", "wayland-0"},
      {":0", "wayland-0", "x11", ":0"},
      {nullptr, "wayland-1", nullptr, "wayland-1"},
      {"", "", nullptr, ""},
      {nullptr, nullptr, "wayland", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SingleInstance::SessionDisplay(c.display, c.wayland, c.driver), c.expected)
        << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-");
  }
  EXPECT_EQ(SingleInstance::SessionScope(":0"), ":0");
  // Slashes and blanks become underscores, so the name can be part of a file name; the next line
  // shows the limit of 40 characters.
  EXPECT_EQ(SingleInstance::SessionScope("/run/user/1000/wayland 0"), "_run_user_1000_wayland_0");
  EXPECT_EQ(SingleInstance::SessionScope(std::string(200, 'x')).size(), 40u);
}

}  // namespace

namespace {

TEST(IndexedImage, ThroughThePaletteAtScaleTwoAndThreeBytesAPixel) {
  const std::uint8_t image[] = {1, 2, 3, 4};  // 2 x 2
  std::uint32_t colours[256] = {};
  colours[1] = 0x00112233;
  colours[2] = 0x00445566;
  colours[3] = 0x00778899;
  colours[4] = 0x00AABBCC;
  std::uint32_t out[4 * 4];
  // A destination row is 4 pixels of 4 bytes, hence the pitch of 16. At scale 2 each source index
  // fills a 2 x 2 block: index 1 looks up 0x112233 and writes it twice in each of the first two
  // rows.
  IndexedToSurface(image, 2, 2, 2, colours, out, 16, 4, 2);
  const std::uint32_t expected[16] = {0x112233, 0x112233, 0x445566, 0x445566, 0x112233, 0x112233, 0x445566, 0x445566,
                                      0x778899, 0x778899, 0xAABBCC, 0xAABBCC, 0x778899, 0x778899, 0xAABBCC, 0xAABBCC};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(out[i], expected[i]) << i;
  std::uint8_t packed[2 * 3 + 2] = {};  // one row of two 3-byte pixels, pitch 8
  IndexedToSurface(image, 2, 2, 1, colours, packed, 8, 3, 1);
  // The low byte of a colour comes first, so 0x00112233 is stored as 33 22 11 and the top byte is
  // dropped.
  const std::uint8_t three[] = {0x33, 0x22, 0x11, 0x66, 0x55, 0x44};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(packed[i], three[i]) << i;
}

}  // namespace

#include <fstream>

#include "platform/host.h"
#include "shell/sdl/sdl_help.h"

namespace {

TEST(SdlHelp, TheHtmlOrTextVersionOfAHelpFile) {
  auto dir = std::filesystem::temp_directory_path() / "tolka-sdl-help-test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  EXPECT_EQ(HelpDocumentFor(dir.string(), "tolka_gb.hlp"), "");
  std::ofstream(dir / "tolka_gb.txt") << "rules";
  // The lookup accepts the name in upper case and replaces its extension: TOLKA_GB.HLP finds
  // tolka_gb.txt. Once an HTML page exists too, it wins over the text.
  EXPECT_EQ(HelpDocumentFor(dir.string(), "TOLKA_GB.HLP"), (dir / "tolka_gb.txt").string());
  std::ofstream(dir / "tolka_gb.html") << "<p>rules</p>";
  EXPECT_EQ(HelpDocumentFor(dir.string(), "tolka_gb.hlp"), (dir / "tolka_gb.html").string());
  long error = 0;
  EXPECT_TRUE(SdlOpenHelp("tolka.hlp", 2, nullptr, &error));  // HELP_QUIT
  std::filesystem::remove_all(dir);
}

TEST(SdlHelp, AnInstalledPageThatNoViewerShowsIsNotAMissingFile) {
  auto dir = std::filesystem::temp_directory_path() / "tolka-sdl-help-viewer-test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  long error = 0;
  EXPECT_FALSE(OpenHelpDocument(dir.string(), "tolka_gb.hlp", "true", &error));
  EXPECT_EQ(error, 2) << "no page: file not found";
  std::ofstream(dir / "tolka_gb.html") << "<p>rules</p>";
  struct Case {
    const char* viewer;
    bool opens;
  } cases[] = {{"true", true}, {"false", false}, {"tolka-no-such-viewer", false}};
  // The Unix command true exits with 0 and false with 1, so the viewer's exit status decides
  // whether the page counts as opened. A viewer that does not exist gets the same error as one
  // that fails.
  for (const Case& c : cases) {
    // Cleared on each pass, so that an earlier error cannot be taken for the result of this one.
    error = 0;
    EXPECT_EQ(OpenHelpDocument(dir.string(), "tolka_gb.hlp", c.viewer, &error), c.opens) << c.viewer;
    EXPECT_EQ(error, c.opens ? 0 : kHostHelpNoViewer) << c.viewer;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
