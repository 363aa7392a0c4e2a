// The Grand Master's endgame tables on disk: one file a rule set in the user's data folder, loaded
// when present and checked whole, built on worker threads when missing and saved there when done.
// A file that fails to load is set aside (renamed with ".bad") and built again, never used.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "game/engine/endgame_database.h"

// Positions of up to this many stones in the pits. The first build happens while the player waits
// for the Grand Master, so it must take about a minute or less on an ordinary four-core machine.
// Measured with three builder threads (release build, this project's build machine): 12 stones about
// 10 s under either rules and 33 MB, each stone more about twice the time and the size; 12 keeps the
// table a small part of the game's memory while it is loaded.
constexpr int kGameEndgameStones = 12;

// The stone count the game uses: kGameEndgameStones, or the environment variable
// TOLKA_ENDGAME_STONES when it holds a whole number from 0 to kEndgameMaxStones (a seam for the
// tests, which build tiny tables in moments).
int GameEndgameStones();

// "endgame-standard-12.egb", "endgame-relay-12.egb".
std::string EndgameTableFileName(std::int16_t rules, int stones);

// Builder threads: one fewer than the processor's cores, at least one, so the game stays smooth.
int EndgameBuilderThreads();

enum class EndgameLoadState : std::uint8_t {
  Loaded,    // the table is in `database`
  Missing,   // no file: build it
  SetAside,  // a file that failed to load was renamed to `setAsidePath`: build it again
};

struct EndgameLoadResult {
  EndgameLoadState state = EndgameLoadState::Missing;
  std::unique_ptr<EndgameDatabase> database;
  std::string error;         // why a file was set aside
  std::string setAsidePath;  // where it went (empty when it could not even be moved: it is then removed)
};

// Loads `folder`/EndgameTableFileName(rules, stones) and checks it against the rules and stone count.
EndgameLoadResult LoadEndgameTable(const std::string& folder, std::int16_t rules, int stones);

// One build on its own thread (with the builder's worker threads under it). Start it, read its
// progress from any thread, and take the result on the thread that started it.
class EndgameTableBuild {
 public:
  EndgameTableBuild() = default;
  EndgameTableBuild(const EndgameTableBuild&) = delete;
  EndgameTableBuild& operator=(const EndgameTableBuild&) = delete;
  // Cancels a build still running and waits for its threads.
  ~EndgameTableBuild();

  // Builds the table of `rules` and `stones` with `threads` threads; with a `folder` (not empty) it is
  // saved there as EndgameTableFileName when complete. `finished`, when given, is called on the
  // build's thread once it ends, however it ends (to wake the user-interface thread).
  void Start(std::int16_t rules, int stones, int threads, const std::string& folder, void (*finished)() = nullptr);

  bool Running() const { return thread_.joinable(); }
  std::int16_t Rules() const { return rules_; }
  int Stones() const { return stones_; }
  // Of the whole build, 0 to 1; readable from any thread.
  double Fraction() const { return fraction_.load(std::memory_order_relaxed); }
  bool Done() const { return done_.load(std::memory_order_acquire); }

  // Asks the builder to stop at its next progress report and waits for it; nothing is saved.
  void Cancel();
  // Asks it to stop without waiting (at exit); nothing is saved.
  void RequestStop() { cancel_.store(true); }

  // Once Done(): joins the thread and hands over the table (null when it was cancelled). `saveError`
  // tells why a complete table could not be saved (it is then only in memory).
  std::unique_ptr<EndgameDatabase> Finish(std::string& saveError);

 private:
  void Run(void (*finished)());

  std::thread thread_;
  std::int16_t rules_ = 0;
  int stones_ = 0;
  int threads_ = 1;
  std::string folder_;
  std::atomic<double> fraction_{0.0};
  std::atomic<bool> cancel_{false};
  std::atomic<bool> done_{false};
  std::unique_ptr<EndgameDatabase> result_;
  std::string saveError_;
};
