// The players the tool sets against each other: a level of the game (0 to 3, a fixed depth; or the
// Expert level's timed search) or a plain fixed depth.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/engine/board.h"
#include "game/engine/endgame_database.h"
#include "game/engine/transposition_table.h"

struct PlayerSpec {
  bool expert = false;
  std::int16_t depth = 8;      // the fixed-depth search's plies
  std::int32_t timeMs = 1000;  // the Expert level's budget a move
  std::int32_t tableMegabytes = 32;
  std::int16_t sideStonesWeight = 0;         // the Expert level's horizon term, in eighths of a stone
  const EndgameDatabase* endgame = nullptr;  // the Expert level's, read at its leaves; none: without
  std::string name;                          // as given: "0".."3", "expert" or "depth D"
};

// "0", "1", "2", "3" or "expert"; a UsageError names `what` otherwise.
PlayerSpec ParseLevel(const std::string& text, const std::string& what);
PlayerSpec DepthPlayer(std::int16_t depth);

struct PlayerMove {
  std::int16_t move = -1;
  std::int16_t value = 0;
  std::int16_t depth = 0;
  bool exact = false;
  std::uint64_t nodes = 0;
  std::int64_t milliseconds = 0;
};

// One player with its own table; several may run on different threads.
class Player {
 public:
  explicit Player(const PlayerSpec& spec);
  // A new game: the table forgets the last one, so games are independent of their order.
  void NewGame();
  // randomState is the fixed-depth search's noise generator, stepped as the game steps randSeed;
  // clockStopped turns the ten-second rule off.
  PlayerMove Choose(std::int16_t rulesValue, int side, const Board& board, std::int32_t& randomState,
                    bool clockStopped);
  const PlayerSpec& Spec() const { return spec_; }

 private:
  PlayerSpec spec_;
  std::unique_ptr<TranspositionTable> table_;
};
