// A plain, unoptimised transcription of the rules and the search, step by step as the rules are worded:
// the yardstick the engine's search is timed against and must agree with exactly.
#pragma once

#include <cstdint>

#include "game/engine/board.h"

extern std::uint64_t plainSearchNodeCount;

bool PlainPlayMove(int side, Board& board, int pitInSide);
bool PlainCheckGameOver(Board& board, std::uint8_t& winner, std::int16_t& rest0, std::int16_t& rest1);
// Reads rules, searchDepth, searchTickSource and randSeed and sets searchStartTicks as Search does.
std::int16_t PlainSearch(std::int16_t side, const Board& board, std::int16_t& bestMove, std::int16_t depth);
