"""The match record computed from the games' final stores, as the score sheet must show it, and the
score sheet's cells from its dialog template."""
from game_templates import item_rects

SUMS = 3  # the row after the three games of a set

# The numbers' cells (items 3 to 83 without the label 43) and the result (84); both languages share them.
SCORE_SHEET_ITEMS = {k: v for k, v in item_rects(12000, "dialogs.yaml").items() if 3 <= k <= 84 and k != 43}


class MatchRecord:
    """Three sets of three games for the human (0) and the computer (1); each game row and the
    set's sums row hold win points, bonus and game points."""

    def __init__(self):
        self.current_set, self.game_in_set = 0, 0
        self.rows = [[[[0, 0, 0] for _ in range(4)] for _ in range(3)] for _ in range(2)]
        self.set_points = [[0, 0, 0] for _ in range(2)]
        self.match_points = [0, 0]

    def record(self, store0, store1):
        """One game's final stores; returns whether the match is over."""
        s, r = self.current_set, self.game_in_set
        if store1 > store0:
            self.rows[1][s][r][:2] = [12, store1 - 24]
        elif store0 > store1:
            self.rows[0][s][r][:2] = [12, store0 - 24]
        else:
            self.rows[0][s][r][0] = self.rows[1][s][r][0] = 6
        for p in range(2):
            for st in range(3):
                for g in range(3):
                    row = self.rows[p][st][g]
                    row[2] = row[0] + row[1]
                self.rows[p][st][SUMS] = [sum(self.rows[p][st][g][k] for g in range(3)) for k in range(3)]
        for p in range(2):
            q = 1 - p
            self.match_points[p] = 0
            for st in range(3):
                # The game-0 rule: the set's total against the opponent's first game of the set.
                d = self.rows[p][st][SUMS][2] - self.rows[q][st][0][2]
                if d > 0:
                    self.set_points[p][st] = d
                self.match_points[p] += self.set_points[p][st]
        self.game_in_set += 1
        if self.game_in_set == 3:
            self.game_in_set = 0
            self.current_set += 1
        return self.current_set == 3

    def items(self, messages):
        """Item number -> the text the score sheet must show; items not listed stay empty."""
        out, item = {}, 3
        for p in range(2):
            for s in range(3):
                for r in range(4):
                    played = (s < self.current_set or (s == self.current_set and r < self.game_in_set)
                              or r == SUMS)
                    if played:
                        for k in range(3):
                            out[item + k] = "%d" % self.rows[p][s][r][k]
                    item += 3
                if s <= self.current_set:
                    out[item] = "%d" % self.set_points[p][s]
                item += 1
            out[item] = "%d" % self.match_points[p]
            item += 2
        if self.match_points[0] or self.match_points[1]:
            h, c = self.match_points
            out[84] = messages[17 if c > h else 18 if h > c else 19]
        return out


def worked_examples():
    """The scoring rules' own examples, so that a slip in this oracle shows before any game:
    returns the list of examples it gets wrong."""
    wrong = []
    m = MatchRecord()
    m.record(18, 30)
    if m.rows[1][0][0] != [12, 6, 18] or m.rows[0][0][0] != [0, 0, 0]:
        wrong.append("a win 30 to 18")
    m = MatchRecord()
    m.record(24, 24)
    if m.rows[0][0][0] != [6, 0, 6] or m.rows[1][0][0] != [6, 0, 6] or 84 in m.items({}):
        wrong.append("a draw 24 to 24")
    m = MatchRecord()
    m.record(26, 22)
    m.record(18, 30)
    if (m.rows[0][0][SUMS][2], m.rows[1][0][SUMS][2], m.set_points[0][0], m.set_points[1][0]) != (14, 18, 14, 4):
        wrong.append("26 to 22 then 18 to 30 in a set")
    return wrong
