/*
 * Builds endgame tables, checks saved ones and hands loaded ones to other commands.
 * RunEndgameCommand strips the subcommand word and passes the rest to Build or Check, which parse
 * their own options. Progress goes to stderr, so stdout carries just the JSON result. Failures of
 * loading or saving become std::runtime_error, while bad arguments become UsageError.
 */
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "game/engine/endgame_builder.h"
#include "game/engine/endgame_database.h"
#include "game/engine/endgame_index.h"
#include "tools/engine/command_line.h"
#include "tools/engine/commands.h"
#include "tools/engine/json_output.h"

namespace {

// "-o FILE" as the other options are read: "--output FILE".
std::vector<std::string> WithLongOutput(const std::vector<std::string>& args) {
  // CommandLine recognises only names after "--", so an unchanged "-o" would land among the
  // positional words.
  std::vector<std::string> out = args;
  for (std::string& a : out) {
    if (a == "-o") {
      a = "--output";
    }
  }
  return out;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

int Build(const std::vector<std::string>& args) {
  const CommandLine line(WithLongOutput(args), {"rules", "stones", "output", "jobs"}, {});
  const std::int16_t rulesValue = line.Rules();
  const int stones = static_cast<int>(line.Integer("stones", 0, kEndgameMaxStones));
  const int jobs = static_cast<int>(line.IntegerOr("jobs", 1, 64, 1));
  // Read before the build starts, so a missing --output stops the command before the solving work
  // is done.
  const std::string output = line.Value("output");
  if (!line.Positional().empty()) {
    throw UsageError("endgame build takes no board (got \"" + line.Positional()[0] + "\")");
  }
  const auto start = std::chrono::steady_clock::now();
  // The carriage return makes each report overwrite the last on one terminal line; the newline
  // after the build ends that line.
  const auto database = BuildEndgameDatabase(rulesValue, stones, jobs, [&](const EndgameBuildProgress& p) {
    std::fprintf(stderr, "\r%5.1f %%  %2d stones, sweep %3d, %10llu changed, %7.1f s", 100.0 * p.fraction, p.stones,
                 p.sweep, static_cast<unsigned long long>(p.changed), Seconds(start));
    std::fflush(stderr);
    return true;
  });
  std::fputc('\n', stderr);
  // Taken before saving, so the reported seconds leave out the time to write the file.
  const double buildSeconds = Seconds(start);
  std::string error;
  if (!SaveEndgameDatabase(*database, output, error)) {
    throw std::runtime_error(error);
  }
  JsonObject()
      .Field("rules", RulesName(rulesValue))
      .Field("stones", static_cast<std::int64_t>(stones))
      .Field("bytes", static_cast<std::int64_t>(database->Values().size() + kEndgameHeaderSize))
      .Field("seconds", buildSeconds)
      .Print();
  return 0;
}

int Check(const std::vector<std::string>& args) {
  const CommandLine line(args, {"rules", "stones"}, {});
  if (line.Positional().size() != 1) {
    throw UsageError("endgame check takes one FILE");
  }
  // -1 lies outside the accepted range and so marks that no --stones was given; LoadEndgameOrThrow
  // passes the same value.
  const int stones = static_cast<int>(line.IntegerOr("stones", 0, kEndgameMaxStones, -1));
  std::string error;
  const auto database = LoadEndgameDatabase(line.Positional()[0], line.Rules(), stones, error);
  if (!database) {
    throw std::runtime_error(error);
  }
  JsonObject()
      .Field("rules", RulesName(database->Rules()))
      .Field("stones", static_cast<std::int64_t>(database->Stones()))
      .Field("ok", true)
      .Print();
  return 0;
}

}  // namespace

// The static map owns the databases and nothing is erased from it, so the returned pointer stays
// valid and callers must not delete it. The lock is held during loading, so threads asking for the
// same table at once load it a single time.
const EndgameDatabase* LoadEndgameOrThrow(const std::string& path, std::int16_t rulesValue) {
  static std::mutex lock;
  static std::map<std::pair<std::string, std::int16_t>, std::unique_ptr<EndgameDatabase>> loaded;
  const std::lock_guard<std::mutex> guard(lock);
  // Any nonzero rules value shares the key 1. The path is compared as text, so two spellings of
  // one file get separate entries.
  auto& slot = loaded[{path, static_cast<std::int16_t>(rulesValue != 0 ? 1 : 0)}];
  if (!slot) {
    std::string error;
    slot = LoadEndgameDatabase(path, rulesValue, -1, error);
    // A failed load leaves the slot empty, so a later call with the same key tries again.
    if (!slot) {
      throw std::runtime_error(error);
    }
  }
  return slot.get();
}

// endgame build: solves every position of up to N stones and writes the table; endgame check: reads a
// table and checks it whole.
int RunEndgameCommand(const std::vector<std::string>& args) {
  // Must come first: both args.begin() + 1 and args[0] need at least one word.
  if (args.empty()) {
    throw UsageError("endgame needs build or check");
  }
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "build") {
    return Build(rest);
  }
  if (args[0] == "check") {
    return Check(rest);
  }
  throw UsageError("unknown endgame command \"" + args[0] + "\" (build, check)");
}
