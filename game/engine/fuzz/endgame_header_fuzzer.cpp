// Feeds arbitrary bytes to the endgame database's header reader as a whole file: it must never read
// past the data, and a header it accepts must describe exactly the data's length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/engine/endgame_database.h"
#include "game/engine/endgame_index.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  EndgameHeader header;
  std::string error;
  if (ReadEndgameHeader(data, size, header, error)) {
    if (header.stones < 0 || header.stones > kEndgameMaxStones || header.rules < 0 || header.rules > 1 ||
        header.valueBytes != EndgameTableEntries(header.stones) || size != kEndgameHeaderSize + header.valueBytes) {
      std::abort();
    }
    // A header it accepts is the one it would write.
    std::uint8_t again[kEndgameHeaderSize];
    WriteEndgameHeader(header, again);
    for (size_t i = 0; i < kEndgameHeaderSize; ++i) {
      if (again[i] != data[i]) {
        std::abort();
      }
    }
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
