// The board record: twelve pits and two stores of unsigned 8-bit counts, copied by value.
#pragma once

#include <array>
#include <cstdint>

// 0-5 the pits of side 0 (the human, bottom row), 6-11 those of side 1 (the computer, top row),
// 12 the store of side 0, 13 the store of side 1. Never more than 48 stones anywhere.
using Board = std::array<std::uint8_t, 14>;
static_assert(sizeof(Board) == 14, "a board is 14 bytes, copied by value");

constexpr int kPitCount = 12;
constexpr int kStoneCount = 48;
constexpr int kStoreOfSide0 = 12;
constexpr int kStoreOfSide1 = 13;

// Winner codes of CheckGameOver.
constexpr std::uint8_t kNoWinner = 255;

constexpr int StoreIndex(int side) { return kPitCount + side; }
constexpr int SideOfPit(int pit) { return pit < 6 ? 0 : 1; }
constexpr int Opponent(int side) { return 1 - side; }
