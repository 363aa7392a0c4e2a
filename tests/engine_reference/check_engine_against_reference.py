#!/usr/bin/python3
"""Thousands of random positions, both rule sets, searched by tolka-engine and by reference.py: the
move, value, node count and final random seed must agree exactly."""
import json
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference  # noqa: E402

TOOL = sys.argv[1]
COUNT = int(sys.argv[2]) if len(sys.argv) > 2 else 3000
rng = random.Random(20240601)


def random_position():
    """48 stones: a few in the stores (rarely past 24), the rest spread over the pits, sometimes thinly,
    sometimes piled up, sometimes with one side empty."""
    style = rng.random()
    in_play = rng.randint(2, 48)
    store0 = rng.randint(0, min(26, 48 - in_play))
    store1 = 48 - in_play - store0
    if store1 > 30:
        store0, store1 = store0 + store1 - 30, 30
    pits = [0] * 12
    if style < 0.6:
        for _ in range(in_play):
            pits[rng.randrange(12)] += 1
    elif style < 0.85:
        # A few heaps: long laps and multiple relays.
        heaps = rng.sample(range(12), rng.randint(1, 4))
        for _ in range(in_play):
            pits[rng.choice(heaps)] += 1
    else:
        # One side only.
        side = rng.randrange(2)
        for _ in range(in_play):
            pits[6 * side + rng.randrange(6)] += 1
    return pits + [store0, store1]


cases = []
for i in range(COUNT):
    rules = i % 2
    side = rng.randrange(2)
    depth = rng.choice([1, 2, 3, 4, 4, 5, 6])
    seed = rng.choice([1, rng.randint(1, 2**31 - 2), rng.randint(-2**31, 2**31 - 1), 2**31 - 1, 0])
    cases.append((rules, side, depth, seed, random_position()))
# The opening, searched deeper, and positions whose relay moves go round for ever.
opening = [4] * 12 + [0, 0]
cases += [(r, s, 5, 1, opening) for r in (0, 1) for s in (0, 1)]
cases += [(1, 0, 3, 5, [3, 3, 2, 1, 2, 1, 5, 4, 3, 2, 1, 2, 6, 13]),
          (1, 0, 3, 5, [0, 6, 4, 3, 2, 1, 2, 1, 2, 3, 4, 1, 9, 10]),
          (1, 1, 3, 5, [1, 0, 1, 5, 4, 3, 2, 5, 1, 2, 3, 4, 6, 11])]

text = "".join(f"{('standard', 'relay')[r]} {s} {d} {seed} {' '.join(map(str, b))}\n" for r, s, d, seed, b in cases)
run = subprocess.run([TOOL, "search-batch", "--no-time-limit"], input=text, capture_output=True, text=True,
                     timeout=600)
if run.returncode != 0:
    print("tolka-engine failed:", run.stderr)
    sys.exit(1)
answers = [json.loads(line) for line in run.stdout.splitlines()]
if len(answers) != len(cases):
    print(f"expected {len(cases)} answers, got {len(answers)}")
    sys.exit(1)

bad = 0
for case, answer in zip(cases, answers):
    expected = reference.search(*case)
    if expected != answer:
        bad += 1
        if bad <= 10:
            print("mismatch for", case, "\n  engine   ", answer, "\n  reference", expected)
if bad:
    print(f"{bad} of {len(cases)} positions disagree")
    sys.exit(1)
print(f"{len(cases)} positions agree")
