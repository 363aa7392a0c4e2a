#!/usr/bin/python3
"""windows-demo on the SDL host under Xvfb: a window dragged by its title bar with the mouse held,
minimized with its caption button, restored with a double click on its icon, and the X window's
picture compared with the screen buffer after each step."""
import argparse
import os
import queue
import re
import shutil
import subprocess
import sys
import threading
import time

FAILURES = []


def check(condition, message):
    print(("ok   " if condition else "FAIL ") + message)
    if not condition:
        FAILURES.append(message)
    return condition


def run(*command, timeout=20):
    return subprocess.run(list(command), stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False, timeout=timeout)


class Demo:
    def __init__(self, program, env):
        self.proc = subprocess.Popen([program, "--scale", "1"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
        self.lines = queue.Queue()
        self.seen = []
        threading.Thread(target=self._read, daemon=True).start()
        threading.Thread(target=lambda: [None for _ in self.proc.stderr], daemon=True).start()

    def _read(self):
        for raw in self.proc.stdout:
            self.lines.put(raw.decode("utf-8", "replace").rstrip("\n"))
        self.lines.put(None)

    def expect(self, pattern, timeout=10.0):
        deadline = time.monotonic() + timeout
        regex = re.compile(pattern)
        while time.monotonic() < deadline:
            try:
                line = self.lines.get(timeout=max(0.01, deadline - time.monotonic()))
            except queue.Empty:
                break
            if line is None:
                break
            self.seen.append(line)
            m = regex.fullmatch(line)
            if m:
                return m
        print("     expected /%s/; last lines: %s" % (pattern, self.seen[-8:]))
        return None


def find_window():
    for _ in range(100):
        ids = run("xdotool", "search", "--name", "^Tolka$").stdout.decode().split()
        if ids:
            return ids[0]
        time.sleep(0.1)
    return None


def read_ppm(data):
    fields, i = [], 0
    while len(fields) < 4:
        while data[i:i + 1].isspace():
            i += 1
        j = i
        while not data[j:j + 1].isspace():
            j += 1
        fields.append(data[i:j])
        i = j
    return int(fields[1]), int(fields[2]), data[i + 1:]


def compare(demo, wid, dump, what):
    """Asks the demo for its screen buffer and compares the window's picture with it."""
    run("xdotool", "windowfocus", "--sync", wid)
    run("xdotool", "key", "d")
    if not check(demo.expect(r"dumped \d+x\d+") is not None, "the demo wrote its screen buffer (%s)" % what):
        return
    time.sleep(0.3)
    shot = run("import", "-window", wid, "-depth", "8", "ppm:-")
    try:
        w, h, pixels = read_ppm(shot.stdout)
        with open(dump, "rb") as f:
            dw, dh, expected = read_ppm(f.read())
    except (ValueError, IndexError, OSError) as e:
        check(False, "screenshot readable (%s): %s" % (what, e))
        return
    if not check((w, h) == (dw, dh), "the window is as large as the screen buffer (%s)" % what):
        return
    differing = sum(1 for k in range(0, len(expected), 3) if pixels[k:k + 3] != expected[k:k + 3])
    check(differing == 0, "the window shows the screen buffer (%s; %d pixels differ)" % (what, differing))


def drag(wid, start, end, steps=6):
    run("xdotool", "mousemove", "--window", wid, str(start[0]), str(start[1]))
    run("xdotool", "mousedown", "1")
    time.sleep(0.1)
    for k in range(1, steps + 1):
        x = start[0] + (end[0] - start[0]) * k // steps
        y = start[1] + (end[1] - start[1]) * k // steps
        run("xdotool", "mousemove", "--window", wid, str(x), str(y))
        time.sleep(0.05)
    run("xdotool", "mouseup", "1")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--demo", required=True)
    parser.add_argument("--system", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    shutil.rmtree(args.work, ignore_errors=True)
    home, runtime, config = (os.path.join(args.work, d) for d in ("home", "run", "config"))
    for d in (home, runtime, config):
        os.makedirs(d, mode=0o700)
    with open(os.path.join(home, ".asoundrc"), "w") as f:
        f.write("pcm.!default { type null }\n")
    dump = os.path.join(args.work, "dump.ppm")
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=config, ZUROR=args.system,
               TOLKA_DEMO_DUMP=dump, SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")

    demo = Demo(args.demo, env)
    check(demo.expect(r"ready") is not None, "the demo opened its windows")
    wid = find_window()
    if not check(wid is not None, "a window titled Tolka exists"):
        demo.proc.kill()
        return 1
    time.sleep(0.5)
    compare(demo, wid, dump, "two windows")

    # Window 1 (content 60,80 - 340,260) lies behind window 2: drag it by its title bar.
    drag(wid, (150, 70), (250, 120))
    check(demo.expect(r"click part 4 window 1") is not None, "the title bar of the rear window is its drag part")
    check(demo.expect(r"dragged 1 content 160 130 440 310 front 1") is not None,
          "the window followed the mouse by (100, 50) and came to the front")
    time.sleep(0.3)
    compare(demo, wid, dump, "after the drag")

    # The minimize button of the active window 1: content right 440, top 130.
    run("xdotool", "mousemove", "--window", wid, str(440 - 44), str(130 - 10))
    run("xdotool", "click", "1")
    check(demo.expect(r"click part 6 window 1") is not None, "the minimize button is a go-away part")
    check(demo.expect(r"minimized 1 icon 16 80") is not None, "the window went to the first icon slot")
    time.sleep(0.3)
    compare(demo, wid, dump, "minimized")

    # A double click on the icon's label (from the icon place's left, under the 32-pixel icon)
    # restores it where it was.
    run("xdotool", "mousemove", "--window", wid, "22", "116")
    run("xdotool", "click", "--repeat", "2", "--delay", "80", "1")
    check(demo.expect(r"restored 1 content 160 130 440 310 front 1") is not None,
          "a double click on the icon restores the window")
    time.sleep(0.3)
    compare(demo, wid, dump, "restored")

    run("xdotool", "windowfocus", "--sync", wid)
    run("xdotool", "key", "q")
    try:
        demo.proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        demo.proc.kill()
    print("%d failure(s)" % len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
