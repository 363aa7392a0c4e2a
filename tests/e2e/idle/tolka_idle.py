#!/usr/bin/python3
"""What Tolka costs while it waits for the player, measured as a player leaves it: the processor
time the program takes over 5 s in each waiting state (the language question, the idle board, a
menu held open with the button down, the who-starts dialog, the human to move), and its peak
memory over a whole game with the hand and the sounds, with the largest mappings behind it.

On the SDL host the process is the program; under Wine (--wine, inside scripts/test-windows.sh) it
is the Tolka.exe process, and the wineserver of the same prefix is measured beside it, since every
message the program reads passes through it.

Every figure is printed. The check fails when a state takes more than --max-cpu percent of one
core (a loop that spins takes a whole core), or, with --max-peak-mb, when the peak memory is above
it (a sanitized build's shadow memory makes that figure meaningless, so it is not given there)."""
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "game"))
from tolka_screen import (KEYS, MENUS, SKIP, WHO_STARTS_ITEMS, Abort, Game, centre, check,  # noqa: E402
                          game_arguments, human_pit, human_pit_box, item_box, run_scenario)
from tolka_e2e import close_end_of_game, play  # noqa: E402

MEASURE_SECONDS = 5.0
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User and system time of a process (all its threads), in seconds; None once it is gone."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
    except OSError:
        return None
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def environment(pid):
    try:
        with open("/proc/%d/environ" % pid, "rb") as f:
            items = f.read().split(b"\0")
    except OSError:
        return {}
    return dict(i.decode("latin-1").split("=", 1) for i in items if b"=" in i)


def processes(test):
    found = []
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % name, "rb") as f:
                command = f.read().split(b"\0")
        except OSError:
            continue
        if command and test(int(name), command):
            found.append(int(name))
    return found


class Measured:
    """The processes whose time is counted: the program, and under Wine its wineserver."""

    def __init__(self, g):
        self.g = g
        self.program, self.server = g.proc.pid, None
        if g.wine:
            prefix = os.environ.get("WINEPREFIX")
            deadline = time.monotonic() + 30.0
            while time.monotonic() < deadline:
                exe = processes(lambda pid, c: any(a.lower().endswith(b"tolka.exe") for a in c[:2])
                                and environment(pid).get("WINEPREFIX") == prefix)
                if exe:
                    self.program = exe[0]
                    break
                time.sleep(0.2)
            servers = processes(lambda pid, c: os.path.basename(c[0]).startswith(b"wineserver")
                                and environment(pid).get("WINEPREFIX") == prefix)
            self.server = servers[0] if servers else None
            print("     Tolka.exe is process %d, the wineserver %s" % (self.program, self.server), flush=True)

    def sample(self, what, results):
        """The share of one core each process took over MEASURE_SECONDS, nothing typed meanwhile."""
        time.sleep(0.5)  # the last input's own work is not the wait's
        pids = [p for p in (self.program, self.server) if p is not None]
        before = [cpu_seconds(p) for p in pids]
        started = time.monotonic()
        time.sleep(MEASURE_SECONDS)
        after = [cpu_seconds(p) for p in pids]
        elapsed = time.monotonic() - started
        if None in before or None in after:
            raise Abort("a measured process ended while %s" % what)
        shares = [100.0 * (a - b) / elapsed for a, b in zip(after, before)]
        results.append((what, shares))
        text = "program %.2f %%" % shares[0]
        if len(shares) > 1:
            text += ", wineserver %.2f %%" % shares[1]
        print("     %-28s %s of a core over %.1f s" % (what + ":", text, elapsed), flush=True)
        return shares


def memory_report(pid):
    """VmHWM and VmRSS of the process, and its resident memory by mapping, largest first."""
    status = {}
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                key, _, value = line.partition(":")
                status[key] = value.strip()
        with open("/proc/%d/smaps" % pid) as f:
            lines = f.read().splitlines()
    except OSError:
        return None, []
    by_name, name = {}, None
    for line in lines:
        parts = line.split()
        if parts and "-" in parts[0] and len(parts) >= 5 and ":" not in parts[0]:
            name = parts[5] if len(parts) > 5 else "[anonymous]"
        elif parts and parts[0] == "Rss:" and name is not None:
            by_name[name] = by_name.get(name, 0) + int(parts[1])
    peak = int(status.get("VmHWM", "0 kB").split()[0])
    print("     peak resident memory (VmHWM) %.1f MB, resident now (VmRSS) %s" % (peak / 1024.0, status.get("VmRSS")))
    ranked = sorted(by_name.items(), key=lambda item: -item[1])
    for mapping, kb in ranked[:14]:
        print("       %8.1f MB  %s" % (kb / 1024.0, mapping))
    rest = sum(kb for _, kb in ranked[14:])
    print("       %8.1f MB  the other %d mappings" % (rest / 1024.0, max(0, len(ranked) - 14)), flush=True)
    return peak, ranked


def run(args):
    g = Game(args, "idle", " 1 1 1 1 1 0 0")
    keys = KEYS["french"]
    results = []
    try:
        measured = Measured(g)
        g.wait_for("the language question", lambda im: g.dialog_up(im, "language"), timeout=60.0)
        g.park()
        measured.sample("the language question", results)
        g.answer_language("french")
        g.park()
        empty = g.wait_for("the idle board", lambda im: g.any_dialog(im) is None)
        measured.sample("the idle board", results)

        g.open_menu("game")
        measured.sample("a menu held open", results)
        g.let_go_of_menu(MENUS["french"]["game"][1][0])

        g.command_key(keys["new game"], "the who-starts dialog", lambda im: g.dialog_up(im, "who-starts"))
        g.park()
        measured.sample("the who-starts dialog", results)
        g.click(centre(item_box("who-starts", WHO_STARTS_ITEMS["you"])))
        g.park()
        g.wait_for("the game to start", lambda im: not g.dialog_up(im, "who-starts"), timeout=30.0)

        next_pit, sampled = [0], []

        def move(k, image):
            if not sampled:
                sampled.append(1)
                measured.sample("the human to move", results)
                image = g.dump()
                if not g.human_to_move(image):
                    return
            pits = [(next_pit[0] + d) % 6 for d in range(6)]
            full = [p for p in pits if image.region(human_pit_box(p)) != empty.region(human_pit_box(p))]
            pit = full[0] if full else pits[0]
            next_pit[0] = pit + 1
            g.click(human_pit(pit))
            g.park()

        play(g, move, "the game", timeout=400.0)
        peak, _ = memory_report(measured.program)
        close_end_of_game(g)
        g.wait_for("the next who-starts dialog", lambda im: g.dialog_up(im, "who-starts"), timeout=30.0)
        g.click(centre(item_box("who-starts", WHO_STARTS_ITEMS["cancel"])))
        g.park()
        g.wait_for("no dialog after Cancel", lambda im: g.any_dialog(im) is None, timeout=30.0)
        limit = args.max_cpu
        for what, shares in results:
            check(shares[0] <= limit, "%s: the program takes %.2f %% of a core (at most %.1f %%)" % (what, shares[0], limit))
            if len(shares) > 1:
                check(shares[1] <= limit, "%s: the wineserver takes %.2f %% of a core (at most %.1f %%)"
                      % (what, shares[1], limit))
        if args.max_peak_mb and not g.wine:
            check(peak is not None and peak <= args.max_peak_mb * 1024,
                  "peak memory over the game %.1f MB (at most %d MB)" % ((peak or 0) / 1024.0, args.max_peak_mb))
        code = g.quit(keys)
        check(code == 0, "Quit ends the program with status 0 (%s)" % code)
    finally:
        g.finish()


def main():
    def limits(parser):
        parser.add_argument("--max-cpu", type=float, default=5.0, help="percent of a core allowed in a waiting state")
        parser.add_argument("--max-peak-mb", type=int, default=0, help="peak memory allowed (SDL host); 0 no check")

    args = game_arguments(None, limits)
    return SKIP if args is None else run_scenario(run, args)


if __name__ == "__main__":
    sys.exit(main())
