// A plain, unoptimised transcription of the rules and the search, step by step as the rules are worded:
// the yardstick the engine's search is timed against and must agree with exactly.
#pragma once

#include <cstdint>

#include "game/engine/board.h"

extern uint64_t plainSearchNodeCount;

bool PlainPlayMove(int side, Board& board, int pitInSide);
bool PlainCheckGameOver(Board& board, uint8_t& winner, int16_t& rest0, int16_t& rest1);
// Reads rules, searchDepth, searchTickSource and randSeed and sets searchStartTicks as Search does.
int16_t PlainSearch(int16_t side, const Board& board, int16_t& bestMove, int16_t depth);
