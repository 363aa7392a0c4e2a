#include "game/game_endgame_table.h"

#include <cstdio>
#include <memory>

#include "game/endgame_progress_window.h"
#include "game/endgame_tables.h"
#include "game/engine/levels.h"
#include "game/engine/options.h"
#include "platform/host.h"
#include "shell/exit_routines.h"
#include "shell/idle_wait.h"
#include "toolbox_ui/event_record.h"

namespace {

std::string HostDataFolder() {
  if (!TOLKA_HOST_HAS(userFolder)) return {};
  char dir[1024];
  const std::size_t n = theHost->userFolder(HostUserFolder::Data, dir, sizeof dir);
  if (n == 0 || n >= sizeof dir) return {};
  return std::string(dir, n);
}

EndgameFolderSource folderSource = HostDataFolder;

// One table a rule set. With a data folder only the current rules' table is kept (another loads
// in moments); without one, a table built this session is kept for it, since it cannot be loaded.
std::unique_ptr<EndgameDatabase> tables[2];
EndgameTableBuild* build = nullptr;  // made on the first build, so other levels never pay for it
bool toldNoFolder = false;
// Whether the folder was there when the Grand Master last looked: the other levels do not ask, since
// asking makes the folder, and a player who never chooses that level should find nothing written.
bool folderFound = false;
bool exitRoutineSet = false;
// A build handed over by the system task, whose window the event loop closes.
bool windowOutlivesBuild = false;
bool serving = false;  // the system task is running (what it calls must not run it again)

int RulesSlot(std::int16_t r) { return r == 0 ? 0 : 1; }

// The finished build wakes the event loop, which hands the table over.
void WakeUserInterface() { orva_reveille_attente(); }

void StopBuild() {
  if (build != nullptr) build->Cancel();
  CloseEndgameProgress();
  windowOutlivesBuild = false;
}

void StartBuild(std::int16_t r, int stones, const std::string& folder) {
  if (build == nullptr) build = new EndgameTableBuild;
  if (!exitRoutineSet) {
    // Quit stops a build before the program exits; any other way out (a fatal error) only asks
    // the threads to stop, since an exit routine must neither wait on them nor touch the windows.
    exitRoutineSet = orva_enregistre_sortie([] {
      if (build != nullptr) build->RequestStop();
    });
  }
  // The bar moves on while a dialog or a menu holds the events, which only the system task sees.
  orva_tache_systeme() = ServeEndgameBuild;
  build->Start(r, stones, EndgameBuilderThreads(), folder, WakeUserInterface);
  windowOutlivesBuild = false;
  OpenEndgameProgress();
}

}  // namespace

void SetEndgameFolderSource(EndgameFolderSource source) { folderSource = source != nullptr ? source : HostDataFolder; }

void FollowEndgameSettings() {
  if (levelIndex != kExpertLevel) {
    StopBuild();
    if (folderFound) tables[0].reset(), tables[1].reset();
    return;
  }
  const int stones = GameEndgameStones();
  const int slot = RulesSlot(rules);
  if (tables[slot] && tables[slot]->Stones() == stones) {
    StopBuild();
    return;
  }
  if (build != nullptr && build->Running() && build->Rules() == rules && build->Stones() == stones) {
    OpenEndgameProgress();
    SetEndgameProgress(build->Fraction());
    return;
  }
  StopBuild();
  const std::string folder = folderSource();
  folderFound = !folder.empty();
  if (folder.empty()) {
    if (!toldNoFolder) {
      std::fprintf(stderr, "tolka: no data folder for the endgame tables; they are built for this session only\n");
      toldNoFolder = true;
    }
    StartBuild(rules, stones, folder);
    return;
  }
  tables[1 - slot].reset();
  // A checked load takes a moment (33 MB, twelve stones, in 0.15 s), so no watch is shown.
  EndgameLoadResult loaded = LoadEndgameTable(folder, rules, stones);
  if (loaded.state == EndgameLoadState::Loaded) {
    tables[slot] = std::move(loaded.database);
    return;
  }
  if (loaded.state == EndgameLoadState::SetAside)
    std::fprintf(stderr, "tolka: the endgame table in %s is not usable (%s); it is %s and built again\n",
                 folder.c_str(), loaded.error.c_str(),
                 loaded.setAsidePath.empty() ? "removed" : ("kept as " + loaded.setAsidePath).c_str());
  StartBuild(rules, stones, folder);
}

void ServeEndgameBuild() {
  // A full bar held back by a menu that was down when the build ended.
  if (windowOutlivesBuild) SetEndgameProgress(1.0);
  if (serving || build == nullptr || !build->Running()) return;
  serving = true;
  if (!build->Done()) {
    SetEndgameProgress(build->Fraction());
    serving = false;
    return;
  }
  std::string saveError;
  const std::int16_t r = build->Rules();
  std::unique_ptr<EndgameDatabase> table = build->Finish(saveError);
  SetEndgameProgress(1.0);
  windowOutlivesBuild = endgameProgressWindow != nullptr;
  if (!saveError.empty())
    std::fprintf(stderr, "tolka: the endgame table could not be saved (%s); it is kept for this session only\n",
                 saveError.c_str());
  // The settings may have moved on while the last sweep ran.
  if (table && levelIndex == kExpertLevel && r == rules) tables[RulesSlot(r)] = std::move(table);
  serving = false;
}

void PollEndgameTable() {
  ServeEndgameBuild();
  if (!windowOutlivesBuild) return;
  windowOutlivesBuild = false;
  CloseEndgameProgress();
}

void CancelEndgameBuild() { StopBuild(); }

const EndgameDatabase* GameEndgameDatabase() {
  if (levelIndex != kExpertLevel) return nullptr;
  const EndgameDatabase* table = tables[RulesSlot(rules)].get();
  return table != nullptr && table->Rules() == rules ? table : nullptr;
}

bool EndgameBuildRunning() { return build != nullptr && build->Running(); }

void ResetEndgameTables() {
  StopBuild();
  tables[0].reset();
  tables[1].reset();
}
