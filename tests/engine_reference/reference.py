#!/usr/bin/python3
"""A second, independent account of the rules and the computer player, written straight from their
description, to check the C++ engine against. Clarity over speed throughout."""

STANDARD, RELAY = 0, 1
NO_MOVE = -32767
STORE = {0: 12, 1: 13}


class Generator:
    """The toolbox Random: multiply by 16807 and fold modulo 2**31 - 1 the 68000 way, on 32 bits."""

    def __init__(self, seed):
        self.seed = seed  # kept as a signed 32-bit number

    def random(self):
        hi = self.seed >> 16  # Python's >> on a negative number is an arithmetic shift, as wanted
        lo = self.seed & 0xFFFF
        p = lo * 16807
        t = hi * 16807 + (p >> 16)
        t32 = t & 0xFFFFFFFF
        new = ((p & 0xFFFF) + ((t32 & 0x7FFF) << 16) + (t32 >> 15)) & 0xFFFFFFFF
        self.seed = new - (1 << 32) if new >= (1 << 31) else new
        return self.seed & 0xFFFF  # the low 16 bits, read as unsigned

    def random_range(self, lo, hi):
        return lo + (self.random() * (hi - lo)) // 65536


def side_of(pit):
    return 0 if pit < 6 else 1


def reaches_opponent(board, pit, rules):
    last = pit + board[pit] - (1 if rules == 1 else 0)
    return last > 5 if pit < 6 else last > 11


def legal_moves(board, side, rules):
    """The pits in side (0 to 5) that may be played, in pit order."""
    own = [6 * side + i for i in range(6)]
    if rules != STANDARD:
        return [p - 6 * side for p in own if board[p] >= 2]
    anyone_reaches = any(board[p] > 0 and reaches_opponent(board, p, rules) for p in own)
    result = []
    for p in own:
        if board[p] == 0:
            continue
        if reaches_opponent(board, p, rules) or not anyone_reaches:
            result.append(p - 6 * side)
    return result


def sow_path(origin, count, include_origin_first):
    """The pits receiving each stone in turn: around the twelve pits, never back into the origin
    (except, for a relay lap, the very first stone)."""
    path = []
    if include_origin_first and count > 0:
        path.append(origin)
        count -= 1
    pos = origin
    while count > 0:
        pos = (pos + 1) % 12
        if pos == origin:
            continue
        path.append(pos)
        count -= 1
    return path


def standard_move(board, side, pit_in_side):
    b = list(board)
    origin = pit_in_side + 6 * side
    stones = b[origin]
    b[origin] = 0
    path = sow_path(origin, stones, include_origin_first=False)
    for pit in path:
        b[pit] += 1
    pos = path[-1]
    while side_of(pos) != side and b[pos] in (2, 3):
        b[STORE[side]] += b[pos]
        b[pos] = 0
        if pos == 0:
            break  # stepping back from pit 0 reaches pit 11, the mover's own side
        pos -= 1
    return b


def relay_move(board, side, pit_in_side):
    b = list(board)
    pit = pit_in_side + 6 * side
    seen = set()
    while b[pit] >= 2:
        # A lap that would start again from a position already met in this move can only go round for
        # ever: the move ends there instead.
        key = (tuple(b), pit)
        if key in seen:
            break
        seen.add(key)
        stones = b[pit]
        b[pit] = 0
        path = sow_path(pit, stones, include_origin_first=True)
        for p in path:
            b[p] += 1
        # The pit before the one after the last stone: when the last stone fell just before the origin,
        # the origin's skip makes that the origin itself.
        after = (path[-1] + 1) % 12
        if after == pit:
            after = (after + 1) % 12
        last = (after - 1) % 12
        q = last
        while b[q] in (2, 4):
            b[STORE[side]] += b[q]
            b[q] = 0
            q = (q - 1) % 12
        pit = last
    return b


def game_over(board):
    """(over, winner, board after the collection)."""
    rest0, rest1 = sum(board[0:6]), sum(board[6:12])
    if not (rest0 == 0 or rest1 == 0 or max(board[0:12]) <= 1 or board[13] > 24 or board[12] > 24):
        return False, None, board
    final = [0] * 12 + [board[12] + rest0, board[13] + rest1]
    if final[12] > final[13]:
        winner = 0
    elif final[13] > final[12]:
        winner = 1
    else:
        winner = 255
    return True, winner, final


class Searcher:
    def __init__(self, rules, max_depth, seed):
        self.rules = rules
        self.max_depth = max_depth
        self.gen = Generator(seed)
        self.nodes = 0

    def play(self, board, side, pit_in_side):
        if self.rules == STANDARD:
            return standard_move(board, side, pit_in_side)
        return relay_move(board, side, pit_in_side)

    def search(self, side, board, depth):
        """(value, best pit in side or -1), with the clock never running out."""
        self.nodes += 1
        other = 1 - side
        if depth >= self.max_depth:
            return 100 * (board[STORE[side]] - board[STORE[other]]) + self.gen.random_range(-1, 2), -1
        difference = board[STORE[side]] - board[STORE[other]]
        best_value, best_pit = NO_MOVE, -1
        for pit in legal_moves(board, side, self.rules):
            child = self.play(board, side, pit)
            over, winner, _ = game_over(child)
            if over:
                if winner == side:
                    return 100 * difference + 10000, pit
                if winner == other:
                    return 100 * difference - 10000, pit
                return 0, pit
            value = -self.search(other, child, depth + 1)[0]
            if value > best_value:
                best_value, best_pit = value, pit
        return best_value, best_pit


def search(rules, side, depth, seed, board):
    """What `tolka-engine search --no-time-limit` reports."""
    s = Searcher(rules, depth, seed)
    value, move = s.search(side, list(board), 0)
    return {"move": move, "value": value, "nodes": s.nodes, "seed": s.gen.seed}
