// The board as the search and the unanimated moves work on it: the 14 counts padded to 16 bytes so
// that a copy is one move and a whole lap of sowing is one 16-byte addition from a precomputed table.
#pragma once

#include <cstdint>
#include <cstring>

#include "game/engine/board.h"

struct alignas(16) FastBoard {
    uint8_t cell[16];
};

inline FastBoard ToFastBoard(const Board& board)
{
    FastBoard fast{};
    std::memcpy(fast.cell, board.data(), board.size());
    return fast;
}

inline void CopyFastBoard(const FastBoard& fast, Board& board) { std::memcpy(board.data(), fast.cell, board.size()); }

// What sowing n stones from pit p does: the count to add to every cell once the pit is emptied, and the
// pit that receives the last stone (for the relay rules, the pit the next lap or the captures start from).
struct SowingTable {
    uint8_t add[kPitCount][kStoneCount + 1][16];
    uint8_t last[kPitCount][kStoneCount + 1];
};

// Standard sowing starts after the origin; relay sowing puts the first stone back into the origin.
// Both skip the origin on every later lap.
extern const SowingTable kStandardSowing;
extern const SowingTable kRelaySowing;

inline void AddCells(FastBoard& board, const uint8_t* add)
{
    for (int i = 0; i < 16; ++i) {
        board.cell[i] = static_cast<uint8_t>(board.cell[i] + add[i]);
    }
}

// Plays a legal standard move of `side` from absolute pit p: one table addition, then the captures.
inline void PlayFastStandardMove(FastBoard& board, int side, int p)
{
    const int n = board.cell[p];
    board.cell[p] = 0;
    AddCells(board, kStandardSowing.add[p][n]);
    int pos = kStandardSowing.last[p][n];
    int taken = 0;
    if (side == 0) {
        while (pos >= 6 && static_cast<unsigned>(board.cell[pos] - 2) <= 1u) {
            taken += board.cell[pos];
            board.cell[pos] = 0;
            --pos;
        }
    } else {
        // Stepping back from pit 0 leads to pit 11, the mover's own side: the chain ends there.
        while (pos >= 0 && pos <= 5 && static_cast<unsigned>(board.cell[pos] - 2) <= 1u) {
            taken += board.cell[pos];
            board.cell[pos] = 0;
            --pos;
        }
    }
    board.cell[StoreIndex(side)] = static_cast<uint8_t>(board.cell[StoreIndex(side)] + taken);
}

inline bool IsTwoOrFour(uint8_t count) { return count == 2 || count == 4; }

// A relay move can come back to a position it has already sown from (the counts and the pit to sow
// next, no capture in between) and would then go round for ever; it ends instead before sowing that
// lap again. Positions are remembered only since the last capture: a capture makes every earlier one
// unreachable. The first few fit in the move's own frame; longer runs continue out of line.
struct RelayLapHistory {
    static constexpr int kInline = 8;
    FastBoard seen[kInline];
    int count = 0;
};

inline FastBoard RelayLapKey(const FastBoard& board, int p)
{
    FastBoard key = board;
    key.cell[14] = static_cast<uint8_t>(p);
    return key;
}

inline bool SameCells(const FastBoard& a, const FastBoard& b) { return std::memcmp(a.cell, b.cell, 16) == 0; }

// Continues a relay move whose laps outgrew the inline history; returns the stones it captured.
int FinishLongRelayMove(FastBoard& board, int p, const RelayLapHistory& history);

// One relay lap from p: sows, captures backwards from the last pit, returns that pit.
inline int SowRelayLap(FastBoard& board, int p, int& taken)
{
    const int n = board.cell[p];
    board.cell[p] = 0;
    AddCells(board, kRelaySowing.add[p][n]);
    const int last = kRelaySowing.last[p][n];
    int q = last;
    while (IsTwoOrFour(board.cell[q])) {
        taken += board.cell[q];
        board.cell[q] = 0;
        q = q == 0 ? 11 : q - 1;
    }
    return last;
}

// Plays a legal relay move of `side` from absolute pit p, lap after lap.
inline void PlayFastRelayMove(FastBoard& board, int side, int p)
{
    int taken = 0;
    RelayLapHistory history;
    history.seen[history.count++] = RelayLapKey(board, p);
    for (;;) {
        const int before = taken;
        p = SowRelayLap(board, p, taken);
        if (board.cell[p] < 2) {
            break;
        }
        if (taken != before) {
            history.count = 0;
        } else {
            const FastBoard key = RelayLapKey(board, p);
            bool repeated = false;
            for (int i = 0; i < history.count; ++i) {
                repeated = repeated || SameCells(history.seen[i], key);
            }
            if (repeated) {
                break;
            }
            if (history.count == RelayLapHistory::kInline) {
                taken += FinishLongRelayMove(board, p, history);
                break;
            }
        }
        history.seen[history.count++] = RelayLapKey(board, p);
    }
    board.cell[StoreIndex(side)] = static_cast<uint8_t>(board.cell[StoreIndex(side)] + taken);
}

struct FastGameEnd {
    bool over;
    int rest0;
    int rest1;
};

// The end-of-game test without the final collection.
inline FastGameEnd TestFastGameOver(const FastBoard& board)
{
    uint64_t lo = 0;
    uint64_t hi = 0;
    std::memcpy(&lo, board.cell, 8);
    std::memcpy(&hi, board.cell + 8, 8);
    const uint64_t side0 = lo & 0x0000FFFFFFFFFFFFull;
    const uint64_t side1 = (lo >> 48) | ((hi & 0xFFFFFFFFull) << 16);
    const bool anyAboveOne = ((lo & 0xFEFEFEFEFEFEFEFEull) | (hi & 0xFEFEFEFEull)) != 0;
    const bool over = side0 == 0 || side1 == 0 || !anyAboveOne || board.cell[kStoreOfSide1] > 24 ||
                      board.cell[kStoreOfSide0] > 24;
    // Each byte is at most 48 and six of them at most 48 together, so the top byte of the product is the sum.
    const int rest0 = static_cast<int>((side0 * 0x0101010101010101ull) >> 56);
    const int rest1 = static_cast<int>((side1 * 0x0101010101010101ull) >> 56);
    return {over, rest0, rest1};
}
