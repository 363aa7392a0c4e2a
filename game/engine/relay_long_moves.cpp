/*
 * Plays on lap by lap until the last pit holds fewer than 2 stones or a lap start repeats, which
 * would loop for ever.
 */
#include <vector>

#include "game/engine/fast_board.h"

void FinishLongRelayMove(FastBoard& b, int p, int& taken, const RelayLapHistory& history) {
  std::vector<FastBoard> seen(history.seen, history.seen + history.count);
  seen.push_back(RelayLapKey(b, p));
  for (;;) {
    const int before = taken;
    p = SowRelayLap(b, p, taken);
    if (CountAt(b, p) < 2) {
      return;
    }
    const FastBoard key = RelayLapKey(b, p);
    // Captured stones never return to the pits, so earlier keys cannot recur.
    if (taken != before) {
      seen.clear();
    } else {
      for (const FastBoard& old : seen) {
        if (old == key) {
          return;
        }
      }
    }
    seen.push_back(key);
  }
}
