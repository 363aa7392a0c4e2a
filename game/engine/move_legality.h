// Which moves the two rule sets allow.
#pragma once

#include <cstdint>

#include "game/engine/board.h"

// True when the last stone sown from `pit`, counted without skipping the origin (and one short under
// the relay rules, rules == 1), lies on the opponent's side. An empty pit never reaches.
bool ReachesOpponent(const Board& board, std::int16_t pit);
// True when none of the side's six pits reaches the opponent.
bool SideCannotReachOpponent(const Board& board, std::int16_t side);
// Standard rules: a non-empty pit that reaches the opponent, or any non-empty pit when none can.
bool IsStandardMoveLegal(const Board& board, std::int16_t pit);
// Relay rules: the pit holds at least 2 stones.
bool IsRelayMoveLegal(const Board& board, std::int16_t pit);
