// The saved-game reader over arbitrary bytes: never a crash or a read out of bounds, and whatever
// it accepts writes back to a file it reads the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/saved_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SavedGame game;
  Board reached{};
  if (ReadSavedGame(text, &game, &reached) != SavedGameError::kNone) return 0;
  SavedGame again;
  Board board{};
  if (ReadSavedGame(WriteSavedGame(game, reached), &again, &board) != SavedGameError::kNone) __builtin_trap();
  if (board != reached || again.plies != game.plies || again.matchGames != game.matchGames) __builtin_trap();
  return 0;
}
