// The saved-game file: a small text format that holds what is needed to replay a game rather than
// a board to trust: the rules, the level, who started, every ply, the match state when saved inside
// a match, and the board reached as a check. Reading checks every line, every number and every
// move against the rules; nothing is changed when a file is refused.
//
//   Tolka saved game
//   version 1
//   rules standard            (or relay)
//   level 2                   (0 to 4, the Options menu's levels 1 to 5)
//   first human               (or computer)
//   match none                (or: match K, then K pairs of final stores of the match's games)
//   moves 3
//   4 pass 2                  (the pits 1 to 6 of the side to move, or pass; sides alternate)
//   board 4 4 ... 0 0         (the 14 counts reached: pits 0-11, store 0, store 1)
//   end
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/engine/board.h"

constexpr int kSavedGameVersion = 1;
// No real game comes near these; they bound what a reader will take from a file.
constexpr std::size_t kSavedGameMaxBytes = 64 * 1024;
constexpr std::size_t kSavedGameMaxPlies = 2000;
// The games of a match played before the saved one: at most eight (the ninth is the one saved).
constexpr std::size_t kSavedGameMaxMatchGames = 8;

struct SavedGame {
  std::int16_t rules = 0;  // 0 standard, 1 relay
  std::int16_t level = 0;  // 0 to kLevelCount - 1
  bool humanFirst = true;
  bool inMatch = false;
  // The final stores (human, computer) of the match's games before this one, in order.
  std::vector<std::pair<std::int16_t, std::int16_t>> matchGames;
  // The plies in order, sides alternating from the first player: the pit in the side (0 to 5) or -1, a pass.
  std::vector<std::int16_t> plies;
};

enum class SavedGameError {
  kNone,
  kNotASavedGame,  // the first line is not ours
  kWrongVersion,   // another version of the format
  kDamaged,        // truncated, a line missing or malformed, a number out of range
  kIllegalMove,    // a move the rules refuse, a pass with a move to make, a move after the end
  kCountsWrong,    // the board line does not add up to 48 or differ from the replay; a match game's stores not 48
  kGameOver,       // the game saved is already finished
};

// The file's text (LF line ends).
std::string WriteSavedGame(const SavedGame& game, const Board& reached);
// Parses and checks text (LF or CRLF line ends). On success fills game and the board the plies reach
// and returns kNone; otherwise leaves both as they were.
SavedGameError ReadSavedGame(std::string_view text, SavedGame* game, Board* reached);
// Replays plies from the opening board under the rules (the side to move starting with the first
// player). False when one is illegal, or comes after the end of the game; `board` then holds the
// position before it. `boards`, when given, receives the position before each ply and the last one.
bool ReplayPlies(std::int16_t rules, bool humanFirst, const std::vector<std::int16_t>& plies, Board* board,
                 std::vector<Board>* boards = nullptr);
// The side to move after the plies.
std::int16_t SideToMove(bool humanFirst, std::size_t plyCount);
