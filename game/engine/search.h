// The computer player: an exhaustive search of the game tree to a fixed depth, shortened after ten seconds.
#pragma once

#include <cstdint>

#include "game/engine/board.h"
#include "game/engine/search_context.h"

// Plies searched: 1, 4, 8 or 10 by playing level (the menus set it); 8 until they first do.
extern std::int16_t searchDepth;
// Tick count (1/60 s) when the current search started; the computer's turn reads it afterwards.
extern std::uint32_t searchStartTicks;
// Calls of Search, the root and every leaf included, since the counter was last cleared. Diagnostic only.
extern std::uint64_t searchNodeCount;

// The clock the ten-second rule reads, in ticks of 1/60 s. The game installs the shell's TickCount;
// until then a monotonic clock is used. Tests install their own.
extern TickSource searchTickSource;
std::uint32_t MonotonicTicks();

// Searches for `side` (0 or 1) on a copy of `board` (never changed). `depth` is 0 at the root. bestMove receives
// the pit in side 0 to 5, or -1 when no move was chosen; the value is from side's point of view:
// 100 per stone of store difference at the leaves plus a noise of -1, 0 or 1, plus or minus 10000 for a
// finished game, -32767 when side has no legal move. Plays by the current `rules`. After ten seconds
// (searchTickSource, read on entry to nodes deeper than ply 3) such nodes become leaves. A board of more
// than 48 stones, which no game makes, gets -32767 and no move.
// The game's settings go in through SearchContextFromSettings, and randSeed, searchStartTicks and
// searchNodeCount come back out.
std::int16_t Search(std::int16_t side, const Board& board, std::int16_t& bestMove, std::int16_t depth);
