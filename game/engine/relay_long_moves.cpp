#include <vector>

#include "game/engine/fast_board.h"

int FinishLongRelayMove(FastBoard& board, int p, const RelayLapHistory& history)
{
    std::vector<FastBoard> seen(history.seen, history.seen + history.count);
    seen.push_back(RelayLapKey(board, p));
    int taken = 0;
    for (;;) {
        const int before = taken;
        p = SowRelayLap(board, p, taken);
        if (board.cell[p] < 2) {
            return taken;
        }
        const FastBoard key = RelayLapKey(board, p);
        if (taken != before) {
            seen.clear();
        } else {
            for (const FastBoard& old : seen) {
                if (SameCells(old, key)) {
                    return taken;
                }
            }
        }
        seen.push_back(key);
    }
}
