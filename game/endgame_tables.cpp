/*
 * Loads finished endgame tables from a folder and builds new ones on a background thread.
 * LoadEndgameTable moves a file it cannot load out of the way, so that a rebuilt one can take its
 * name. EndgameTableBuild::Start launches Run, which reports its progress and its end through
 * atomics; Finish and Cancel join the thread before they touch the result.
 */
#include "game/endgame_tables.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "game/engine/endgame_builder.h"
#include "game/engine/endgame_index.h"

int GameEndgameStones() {
  const char* text = std::getenv("TOLKA_ENDGAME_STONES");
  if (text == nullptr || text[0] == 0) return kGameEndgameStones;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  // Text after the number, as in "12a", and values out of range fall back to the default count.
  if (*end != 0 || n < 0 || n > kEndgameMaxStones) return kGameEndgameStones;
  return int(n);
}

std::string EndgameTableFileName(std::int16_t rules, int stones) {
  return std::string("endgame-") + (rules == 0 ? "standard" : "relay") + "-" + std::to_string(stones) + ".egb";
}

int EndgameBuilderThreads() {
  // hardware_concurrency may return 0 when the count is unknown; that gives one thread, while 8
  // cores give 7.
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 2 ? int(cores - 1) : 1;
}

namespace {

std::string TablePath(const std::string& folder, std::int16_t rules, int stones) {
  return (std::filesystem::path(folder) / EndgameTableFileName(rules, stones)).string();
}

}  // namespace

EndgameLoadResult LoadEndgameTable(const std::string& folder, std::int16_t rules, int stones) {
  EndgameLoadResult result;
  const std::string path = TablePath(folder, rules, stones);
  std::error_code ec;
  // The error_code form does not throw: a path that cannot be examined counts as missing.
  if (!std::filesystem::exists(path, ec)) return result;
  result.database = LoadEndgameDatabase(path, rules, stones, result.error);
  if (result.database) {
    result.state = EndgameLoadState::Loaded;
    return result;
  }
  // Kept under another name for whoever wants to look at it, out of the way of the rebuilt one.
  result.state = EndgameLoadState::SetAside;
  const std::string aside = path + ".bad";
  // An earlier ".bad" file goes first, since on some systems rename fails when the target exists.
  std::remove(aside.c_str());
  if (std::rename(path.c_str(), aside.c_str()) == 0)
    result.setAsidePath = aside;
  else
    std::remove(path.c_str());
  return result;
}

EndgameTableBuild::~EndgameTableBuild() { Cancel(); }

void EndgameTableBuild::Start(std::int16_t rules, int stones, int threads, const std::string& folder,
                              void (*finished)()) {
  // Assigning to a std::thread that is still joinable ends the program, and the fields below must
  // not change under a running build.
  Cancel();
  rules_ = rules;
  stones_ = stones;
  threads_ = threads < 1 ? 1 : threads;
  folder_ = folder;
  fraction_.store(0.0);
  cancel_.store(false);
  done_.store(false);
  result_.reset();
  saveError_.clear();
  thread_ = std::thread([this, finished] { Run(finished); });
}

void EndgameTableBuild::Run(void (*finished)()) {
  std::unique_ptr<EndgameDatabase> built =
      BuildEndgameDatabase(rules_, stones_, threads_, [this](const EndgameBuildProgress& progress) {
        // The builder's share rises within each slice too; the bar never goes back.
        const double shown = progress.fraction;
        if (shown > fraction_.load(std::memory_order_relaxed)) fraction_.store(shown, std::memory_order_relaxed);
        return !cancel_.load(std::memory_order_relaxed);
      });
  if (built && !folder_.empty() && !cancel_.load()) {
    std::string error;
    if (!SaveEndgameDatabase(*built, TablePath(folder_, rules_, stones_), error)) saveError_ = error;
  }
  // Catches a cancel that came during the save: the table in memory is dropped.
  if (cancel_.load()) built.reset();
  result_ = std::move(built);
  fraction_.store(1.0, std::memory_order_relaxed);
  // Stored after the result and the error text, with release order, so a thread that sees Done()
  // true also sees both. The callback comes last and therefore finds Done() already true.
  done_.store(true, std::memory_order_release);
  if (finished != nullptr) finished();
}

void EndgameTableBuild::Cancel() {
  if (!thread_.joinable()) return;
  cancel_.store(true);
  thread_.join();
  result_.reset();
  // A table saved just before the cancel arrived is complete and checked at its next load: keep it.
}

std::unique_ptr<EndgameDatabase> EndgameTableBuild::Finish(std::string& saveError) {
  // Blocks until the build ends if called early. The table is moved out, so a second call returns
  // null.
  if (thread_.joinable()) thread_.join();
  saveError = saveError_;
  return std::move(result_);
}
