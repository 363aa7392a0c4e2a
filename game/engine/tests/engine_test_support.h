// Small helpers shared by the engine's tests: building boards, keeping stone records of their own in
// step with counts, and a recording stand-in for the display's animation hooks.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/engine/animation_hooks.h"
#include "game/engine/board.h"

// Twelve pit counts then the two stores.
inline Board MakeBoard(std::initializer_list<int> cells) {
  Board board{};
  int i = 0;
  for (int c : cells) {
    board[i++] = static_cast<std::uint8_t>(c);
  }
  return board;
}

inline int StoneTotal(const Board& board) {
  int total = 0;
  for (std::uint8_t c : board) {
    total += c;
  }
  return total;
}

// The tests' own stone records, one location each (the game keeps the real ones, with their looks and
// places): what the recording hooks move, in the game's order, so that record numbers mean the same.
constexpr std::int16_t kTestStoneNowhere = -100;
inline std::array<std::int16_t, kStoneCount> testStoneLocations{};

inline std::int16_t TestFirstStoneAt(std::int16_t location) {
  for (std::int16_t i = 0; i < kStoneCount; ++i) {
    if (testStoneLocations[static_cast<std::size_t>(i)] == location) {
      return i;
    }
  }
  return -1;
}

// Puts the record last with its new location, closing the gap, as the game's RaiseStoneRecord does.
inline void TestRaiseStone(std::int16_t stone, std::int16_t location) {
  for (std::size_t i = static_cast<std::size_t>(stone); i + 1 < testStoneLocations.size(); ++i) {
    testStoneLocations[i] = testStoneLocations[i + 1];
  }
  testStoneLocations.back() = location;
}

inline std::int16_t LocationOfCell(int cell) {
  return static_cast<std::int16_t>(cell < 12 ? cell : (cell == kStoreOfSide0 ? kStoneInStore0 : kStoneInStore1));
}

// Gives each pit and store as many records as its count, in location order; the rest go nowhere.
inline void PlaceRecordsFor(const Board& board) {
  std::size_t next = 0;
  for (int cell = 0; cell < 14; ++cell) {
    for (int k = 0; k < board[cell] && next < testStoneLocations.size(); ++k) {
      testStoneLocations[next++] = LocationOfCell(cell);
    }
  }
  while (next < testStoneLocations.size()) {
    testStoneLocations[next++] = kTestStoneNowhere;
  }
}

// Sends every record nowhere.
inline void ClearRecords() { testStoneLocations.fill(kTestStoneNowhere); }

// True when every pit and store holds exactly as many records as its count.
inline bool RecordsMatch(const Board& board) {
  for (int cell = 0; cell < 14; ++cell) {
    const std::int16_t location = LocationOfCell(cell);
    int n = 0;
    for (std::int16_t at : testStoneLocations) {
      n += at == location;
    }
    if (n != board[cell]) {
      return false;
    }
  }
  return true;
}

// Does what the display's hooks must do (move the record, add the stone) and writes down every call.
class RecordingHooks : public AnimationHooks {
 public:
  std::vector<std::string> calls;

  std::int16_t FindStone(std::int16_t location) override { return TestFirstStoneAt(location); }
  void LiftHook(std::int16_t side, Board& board, std::int16_t pit) override {
    calls.push_back("lift " + std::to_string(side) + " " + std::to_string(pit) + " n" + std::to_string(board[pit]));
  }
  void SowHook(Board& board, std::int16_t pit, std::int16_t stone) override {
    calls.push_back("sow " + std::to_string(pit));
    lastStones.push_back(stone);
    TestRaiseStone(stone, pit);
    board[pit] = static_cast<std::uint8_t>(board[pit] + 1);
  }
  void StoreHook(Board& board, std::int16_t location, std::int16_t stone) override {
    calls.push_back("store " + std::to_string(location));
    lastStones.push_back(stone);
    TestRaiseStone(stone, location);
    const int store = location == kStoneInStore0 ? kStoreOfSide0 : kStoreOfSide1;
    board[store] = static_cast<std::uint8_t>(board[store] + 1);
  }
  void CaptureDoneHook(std::int16_t side, Board&, std::int16_t pit, std::int16_t count) override {
    calls.push_back("done " + std::to_string(side) + " " + std::to_string(pit) + " " + std::to_string(count));
  }
  void ParkHand() override { calls.push_back("park"); }
  void ShowCaptureMessage(std::int16_t message, std::int16_t count) override {
    calls.push_back("message " + std::to_string(message) + " " + std::to_string(count));
  }
  void ReportMissingStone(std::int16_t location) override { calls.push_back("missing " + std::to_string(location)); }

  std::vector<std::int16_t> lastStones;
};

// Installs hooks for the life of a test.
class ScopedHooks {
 public:
  explicit ScopedHooks(AnimationHooks* hooks) { SetAnimationHooks(hooks); }
  ~ScopedHooks() { SetAnimationHooks(nullptr); }
  ScopedHooks(const ScopedHooks&) = delete;
  ScopedHooks& operator=(const ScopedHooks&) = delete;
};
