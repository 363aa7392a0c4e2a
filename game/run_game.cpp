#include "game/run_game.h"

#include <cstdio>
#include <filesystem>

#include "game/commands.h"
#include "game/display_services.h"
#include "game/engine/search.h"
#include "game/game_endgame_table.h"
#include "game/game_flow.h"
#include "game/game_state.h"
#include "game/messages.h"
#include "game/options_file.h"
#include "game/statistics.h"
#include "game/stone_animation.h"
#include "graphics/glyph_cache.h"
#include "graphics/grafport.h"
#include "graphics/text.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "platform/host.h"
#include "platform/ticks.h"
#include "shell/cursors.h"
#include "shell/exit_routines.h"
#include "shell/layer_init.h"
#include "shell/shell_state.h"
#include "shell/toolbox_connection.h"
#include "shell/ui_hooks.h"
#include "toolbox_ui/dialogs/alert.h"
#include "toolbox_ui/menus/menu_manager.h"
#include "toolbox_ui/textedit/textedit.h"
#include "toolbox_ui/windows/window_manager.h"

namespace {
constexpr std::int16_t kWatchCursor = 4;
constexpr std::int16_t kMainWindowTemplate = 128;
}  // namespace

void InstallGameShellHooks() {
  InstallToolboxEventHooks();
  InstallWindowManagerHooks();
  InstallMenuManagerHooks();
  InstallDialogManagerHooks();
  InstallScrapHooks();
  TheLayerInitHooks().resetGlyphCache = ResetGlyphCache;
  ShellUiHooks& h = TheShellUiHooks();
  h.confirmQuit = ConfirmQuit;
  // The game keeps no clipboard of its own: it always takes the system's and hands its own over.
  h.takeOverClipboard = [] { return true; };
  h.handOverClipboard = [] { return true; };
}

void OpenGame() {
  InitGraf(&thePort);
  InitFonts();
  InitWindows();
  InitMenus();
  TEInit();
  InitDialogs(nullptr);
  InitCursor();

  if (CursHandle watch = GetCursor(kWatchCursor); watch != nullptr && *watch != nullptr) SetCursor(*watch);
  if (OpenResFile("TOLKA.RSR") < 0) {
    AlertMessage("%s", kMissingFilesText);
    orva_arret_fatal();
  }
  SetCursor(&arrow);
  english = Alert(kLanguageAlert, nullptr) == 2 ? 1 : 0;

  if (Handle bar = GetNewMBar(InLanguage(kMenuBar))) {
    SetMenuBar(bar);
    DisposHandle(bar);
    if (MenuHandle apple = GetMHandle(kAppleMenu)) AddResMenu(apple, FourCC("DRVR"));
    DrawMenuBar();
  }

  mainWindow = GetNewWindow(kMainWindowTemplate, nullptr, reinterpret_cast<WindowPtr>(-1));
  if (mainWindow == nullptr) {
    AlertMessage("%s", kBadResourceFileText);
    orva_arret_fatal();
  }
  SetPort(mainWindow);
}

namespace {

// On Windows the options file stays in the current directory, as it always has. Elsewhere the
// current directory is wherever the program was started from, so the file goes with the layer's
// settings in the user's configuration folder (~/.config/tolka), where a user expects it; without
// that folder the options are not kept at all (the layer has told the user so at start-up).
void PlaceOptionsFile() {
#ifndef _WIN32
  optionsPath.clear();
  if (theHost == nullptr || theHost->configDirectory == nullptr) return;
  char dir[1024];
  const std::size_t n = theHost->configDirectory(dir, sizeof dir);
  if (n == 0 || n >= sizeof dir) return;
  optionsPath = std::string(dir, n) + "/Tolka.cfg";
#endif
}

// The statistics live beside the options (nowhere when the options have no place).
void PlaceStatisticsFile() {
  statisticsPath.clear();
  if (optionsPath.empty()) return;
  statisticsPath = (std::filesystem::path(optionsPath).parent_path() / "Tolka.sta").string();
  LoadStatistics();
}

// An options file that is there but unreadable, or not ours, is kept and not saved over: say so once.
void WarnAboutKeptOptions(OptionsFileState state) {
  if (state != OptionsFileState::Unreadable && state != OptionsFileState::Foreign) return;
  std::fprintf(stderr, "tolka: %s: %s; it is kept as it is and the options will not be saved\n", optionsPath.c_str(),
               state == OptionsFileState::Unreadable ? "cannot be read" : "is not an options file of Tolka");
  if (english) {
    AlertMessage("The options file %s %s. It is kept as it is, and the options of this session will not be saved.",
                 optionsPath.c_str(), state == OptionsFileState::Unreadable ? "cannot be read" : "is not a Tolka file");
  } else {
    AlertMessage(
        "Le fichier d'options %s %s. Il est garde tel quel, et les options de cette session ne seront pas "
        "enregistrees.",
        optionsPath.c_str(),
        state == OptionsFileState::Unreadable ? "ne peut pas etre lu" : "n'est pas un fichier de Tolka");
  }
}

}  // namespace

void RunTolka() {
  searchTickSource = [] { return std::uint32_t(TickCount()); };
  PlaceOptionsFile();
  PlaceStatisticsFile();
  OpenGame();
  InstallGameMessages();
  InstallBoardAnimation();
  WarnAboutKeptOptions(ReadOptions());
  orva_enregistre_sortie([] { WriteOptions(); });
  PollEvents();
  UpdateTitle();
  UpdateMenus();
  // The Grand Master read from the options file wants its table from the start.
  FollowEndgameSettings();
  RunGameLoop();
}
