#!/usr/bin/python3
"""Runs tolka-engine as a user would: results as JSON on stdout, bad arguments refused with a
one-line message naming them and a non-zero exit status."""
import json
import subprocess
import sys

TOOL = sys.argv[1]
OPENING = ["4"] * 12 + ["0", "0"]
failures = []


def run(args, stdin=None):
    p = subprocess.run([TOOL] + args, input=stdin, capture_output=True, text=True, timeout=120)
    return p.returncode, p.stdout, p.stderr


def check(name, condition, detail=""):
    if not condition:
        failures.append(f"{name}: {detail}")


def ok(name, args, stdin=None):
    code, out, err = run(args, stdin)
    check(name, code == 0, f"exit {code}, stderr {err!r}")
    lines = out.strip().splitlines()
    try:
        return [json.loads(line) for line in lines]
    except json.JSONDecodeError as e:
        check(name, False, f"not JSON: {out!r} ({e})")
        return [{}]


def refused(name, args, mentions, stdin=None, lines_before=0):
    code, out, err = run(args, stdin)
    check(name, code != 0, "accepted")
    check(name, len(out.splitlines()) == lines_before, f"printed {out!r}")
    lines = err.strip().splitlines()
    check(name, len(lines) == 1, f"message is not one line: {err!r}")
    check(name, mentions in err, f"message {err!r} does not mention {mentions!r}")


# move: the board after the move and the end test.
[r] = ok("move opening", ["move", "--rules", "standard", "--side", "0", "--pit", "3"] + OPENING)
check("move opening", r == {"legal": True, "board": [4, 4, 4, 0, 5, 5, 5, 5, 4, 4, 4, 4, 0, 0], "over": False,
                            "winner": None, "rest": [22, 26]}, r)
[r] = ok("move illegal", ["move", "--rules", "standard", "--side", "0", "--pit", "0"] + OPENING)
check("move illegal", r == {"legal": False, "board": [4] * 12 + [0, 0], "over": False, "winner": None,
                            "rest": [24, 24]}, r)
# Side 1 takes its last stone out of its row: the game ends and side 0 collects its own.
end = "1 4 4 4 4 4 0 0 0 0 0 1 10 16".split()
[r] = ok("move ending", ["move", "--rules", "standard", "--side", "1", "--pit", "5"] + end)
check("move ending", r == {"legal": True, "board": [0] * 12 + [30, 18], "over": True, "winner": 0,
                           "rest": [20, 0]}, r)
[r] = ok("move relay", ["move", "--rules", "relay", "--side", "0", "--pit", "3"] +
         "4 4 4 2 1 4 4 4 4 4 4 4 5 0".split())
check("move relay", r["board"] == [4, 4, 4, 1, 0, 4, 4, 4, 4, 4, 4, 4, 7, 0], r)

# search: the same answer twice, the seed moved by the leaves' draws.
args = ["search", "--rules", "standard", "--side", "1", "--depth", "5", "--seed", "1", "--no-time-limit"] + OPENING
[a] = ok("search", args)
[b] = ok("search", args)
check("search repeatable", a == b, (a, b))
check("search fields", set(a) == {"move", "value", "nodes", "seed"} and 0 <= a["move"] <= 5 and a["nodes"] > 1, a)
[r] = ok("search depth 0", ["search", "--rules", "relay", "--side", "0", "--depth", "0", "--seed", "1"] + OPENING)
check("search depth 0", r["move"] == -1 and r["nodes"] == 1 and r["seed"] == 16807 and r["value"] in (-1, 0, 1), r)
[r] = ok("search no move", ["search", "--rules", "relay", "--side", "1", "--depth", "3", "--seed", "9"] +
         "4 4 4 4 4 4 1 1 1 0 1 1 8 11".split())
check("search no move", r == {"move": -1, "value": -32767, "nodes": 1, "seed": 9}, r)

# search-batch gives the same lines as single searches.
batch = "standard 1 5 1 " + " ".join(OPENING) + "\n\nrelay 0 0 1 " + " ".join(OPENING) + "\n"
rs = ok("search-batch", ["search-batch", "--no-time-limit"], batch)
check("search-batch", len(rs) == 2 and rs[0] == a and rs[1]["nodes"] == 1, rs)

# selfplay: a finished game with 48 stones in the stores.
[r] = ok("selfplay", ["selfplay", "--rules", "standard", "--depth0", "2", "--depth1", "3", "--seed", "7",
                      "--no-time-limit"])
check("selfplay", r.get("finished") is True and sum(r["stores"]) == 48 and r["winner"] in (0, 1, 255)
      and r["plies"] == len(r["moves"]), r)
[v] = ok("selfplay verbose", ["selfplay", "--rules", "relay", "--depth0", "1", "--depth1", "1", "--seed", "3",
                              "--no-time-limit", "--verbose"])
code, out, err = run(["selfplay", "--rules", "relay", "--depth0", "1", "--depth1", "1", "--seed", "3",
                      "--no-time-limit", "--verbose"])
check("selfplay verbose trace", "store" in err and "side 1" in err, err[:200])
[r] = ok("selfplay cap", ["selfplay", "--rules", "standard", "--depth0", "1", "--depth1", "1", "--seed", "3",
                          "--max-plies", "4", "--no-time-limit"])
check("selfplay cap", r["plies"] == 4 and r["finished"] is False and r["winner"] is None, r)

# bench: the signature of the search. It changes only when the search is changed on purpose; then
# update it here together with the change.
[a] = ok("bench", ["bench"])
check("bench signature", a["nodes"] == 10828115 and a["checksum"] == 308929614, a)

# Bad input.
base = ["move", "--rules", "standard", "--side", "0", "--pit", "3"]
refused("count over 48", base + ["49"] + ["0"] * 13, "pit 0")
refused("total not 48", base + ["4"] * 12 + ["0", "1"], "49")
refused("negative count", base + ["-1"] + ["4"] * 11 + ["5", "0"], "pit 0")
refused("too few counts", base + ["4"] * 13, "14 counts")
refused("too many counts", base + ["4"] * 15, "14 counts")
refused("non-number count", base + ["4x"] + ["4"] * 11 + ["0", "0"], "pit 0")
refused("pit outside 0-5", ["move", "--rules", "standard", "--side", "0", "--pit", "6"] + OPENING, "--pit")
refused("negative pit", ["move", "--rules", "standard", "--side", "0", "--pit", "-1"] + OPENING, "--pit")
refused("side outside 0-1", ["move", "--rules", "standard", "--side", "2", "--pit", "0"] + OPENING, "--side")
refused("unknown rules", ["move", "--rules", "mancala", "--side", "0", "--pit", "0"] + OPENING, "mancala")
refused("missing value", ["move", "--rules", "standard", "--side", "0", "--pit"], "--pit")
refused("missing option", ["move", "--rules", "standard", "--pit", "0"] + OPENING, "--side")
refused("non-number side", ["move", "--rules", "standard", "--side", "one", "--pit", "0"] + OPENING, "--side")
refused("unknown option", ["move", "--rules", "standard", "--side", "0", "--pit", "0", "--fast"] + OPENING, "--fast")
refused("repeated option", ["move", "--rules", "standard", "--rules", "relay", "--side", "0", "--pit", "0"] + OPENING,
        "--rules")
refused("depth non-number", ["search", "--rules", "relay", "--side", "0", "--depth", "4.5", "--seed", "1"] + OPENING,
        "--depth")
refused("depth negative", ["search", "--rules", "relay", "--side", "0", "--depth", "-2", "--seed", "1"] + OPENING,
        "--depth")
refused("seed too big", ["search", "--rules", "relay", "--side", "0", "--depth", "2", "--seed", "2147483648"] + OPENING,
        "--seed")
refused("seed empty", ["search", "--rules", "relay", "--side", "0", "--depth", "2", "--seed", ""] + OPENING, "--seed")
refused("huge number", ["search", "--rules", "relay", "--side", "0", "--depth", "99999999999999999999999",
                        "--seed", "1"] + OPENING, "--depth")
refused("unknown command", ["play"], "play")
refused("batch bad line", ["search-batch"], "line 2", "standard 0 1 1 " + " ".join(OPENING) + "\nstandard 0 1 1 4\n",
        lines_before=1)
refused("batch bad rules", ["search-batch"], "line 1 rules", "chess 0 1 1 " + " ".join(OPENING) + "\n")
refused("batch bad total", ["search-batch"], "line 1 board", "relay 0 1 1 " + " ".join(["4"] * 14) + "\n")
refused("selfplay with board", ["selfplay", "--rules", "relay", "--depth0", "1", "--depth1", "1", "--seed", "1", "4"],
        "no board")
refused("selfplay missing depth", ["selfplay", "--rules", "relay", "--depth0", "1", "--seed", "1"], "--depth1")

# The levels: level 3 is the ten-ply search; expert answers within its budget with the depth it reached.
[a] = ok("search level 3", ["search", "--rules", "standard", "--side", "1", "--level", "3", "--seed", "5"] + OPENING)
[b] = ok("search depth 10", ["search", "--rules", "standard", "--side", "1", "--depth", "10", "--seed", "5"] + OPENING)
check("level 3 is depth 10", (a["move"], a["value"], a["nodes"], a["depth"]) == (b["move"], b["value"], b["nodes"], 10), (a, b))
[e] = ok("search expert", ["search", "--rules", "relay", "--side", "0", "--level", "expert", "--time-ms", "100"] + OPENING)
check("search expert", 0 <= e["move"] <= 5 and e["depth"] >= 1 and isinstance(e["exact"], bool) and "ms" in e, e)
# A finished game (side 1 empty) and a position one move from the end are solved exactly.
[s0] = ok("solve over", ["solve", "--rules", "standard", "--side", "1"] + "4 2 0 0 4 0 0 0 0 0 0 0 20 18".split())
check("solve over", s0["value"] == -12 and s0["exact"] is True and s0["move"] == -1, s0)
[s1] = ok("solve", ["solve", "--rules", "standard", "--side", "0", "--time-ms", "20000"] +
          "0 0 0 0 0 2 1 0 0 0 0 0 22 23".split())
check("solve", s1["exact"] is True and s1["move"] == 5, s1)
[sp] = ok("selfplay levels", ["selfplay", "--rules", "relay", "--level0", "expert", "--level1", "1", "--time-ms", "50",
                              "--seed", "4"])
check("selfplay levels", sp["plies"] == len(sp["moves"]) and all("ms" in m for m in sp["moves"]), sp)
[m] = ok("match", ["match", "--rules", "standard", "--level0", "2", "--level1", "0", "--games", "4", "--seed", "9",
                   "--jobs", "2"])
check("match", m["wins"] + m["draws"] + m["losses"] == 4 and len(m["maxMs"]) == 2, m)
[m2] = ok("match again", ["match", "--rules", "standard", "--level0", "2", "--level1", "0", "--games", "4", "--seed", "9"])
check("match is reproducible", (m["wins"], m["storeDifference"]) == (m2["wins"], m2["storeDifference"]), (m, m2))
# The random sequence: a new game draws who starts, then the 48 stones' looks (which only the game
# shows), then the searches' noise. These games are pinned: a draw more or less changes them.
PINNED_GAMES = [
    ("standard", "3", "4", "1", "3143140022541355504103345522455324053", [22, 26]),
    ("standard", "3", "4", "42", "2530510312344523503255445503541154150213050405", [25, 23]),
    ("relay", "2", "2", "1", "5113350120400554-15", [28, 20]),
    ("relay", "2", "2", "3", "4223311400240-13-14", [29, 19]),
]
for rules_name, depth0, depth1, seed, pits, stores in PINNED_GAMES:
    name = f"selfplay pinned {rules_name} seed {seed}"
    [g] = ok(name, ["selfplay", "--rules", rules_name, "--depth0", depth0, "--depth1", depth1, "--seed", seed,
                    "--no-time-limit"])
    played = "".join(str(m.get("pit")) for m in g.get("moves", []))
    check(name, (played, g.get("stores")) == (pits, stores), (played, g.get("stores")))
for rules_name, difference in (("standard", 64), ("relay", 38)):
    name = f"match pinned {rules_name}"
    [g] = ok(name, ["match", "--rules", rules_name, "--level0", "1", "--level1", "0", "--games", "6", "--seed", "11",
                    "--jobs", "2", "--no-time-limit"])
    check(name, (g.get("wins"), g.get("draws"), g.get("losses"), g.get("storeDifference")) == (5, 0, 1, difference), g)
refused("unknown level", ["search", "--rules", "relay", "--side", "0", "--level", "5"] + OPENING, "--level")
refused("level and depth", ["search", "--rules", "relay", "--side", "0", "--level", "1", "--depth", "2"] + OPENING,
        "--depth")
refused("match without games", ["match", "--rules", "relay", "--level0", "1", "--level1", "2", "--seed", "1"], "--games")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("all CLI checks passed")
