#!/usr/bin/python3
"""speedtest-demo under Xvfb on the SDL host: a right click on the desktop with Ctrl held runs the
drawing speed test, whose result window stays readable over the shapes being drawn and whose lines
end with figures once a click ends it (a click stops the running kind; the rest are listed with 0); with Ctrl+Shift the palette display covers the screen with many
colours until a click."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from e2e_support import Demo, FAILURES, check, find_window, read_ppm, run  # noqa: E402

LABELS = ["10000 boucles a vide:", "1000 lignes simples:", " 100 lignes epaisses :", "1000 rectangles :",
          " 1000 rectangles pleins :", " 200 chaines :", "1000 ovales  :", " 1000 ovales pleins :",
          " 100 polygones pleins :", " 1000 scrollings :"]


def screenshot(wid):
    shot = run("import", "-window", wid, "-depth", "8", "ppm:-")
    try:
        return read_ppm(shot.stdout)
    except (ValueError, IndexError):
        return None


def colours_in(image, box):
    w, h, pixels = image
    left, top, right, bottom = box
    seen = set()
    for y in range(max(0, top), min(h, bottom)):
        row = y * w * 3
        for x in range(max(0, left), min(w, right)):
            k = row + x * 3
            seen.add(bytes(pixels[k:k + 3]))
    return seen


def ctrl_right_click(wid, point, shift=False):
    """Ctrl (and Shift) held around a right press on the desktop, the press held long enough for
    the program to see the button down when it handles the click."""
    run("xdotool", "mousemove", "--window", wid, str(point[0]), str(point[1]))
    keys = ["ctrl"] + (["shift"] if shift else [])
    for k in keys:
        run("xdotool", "keydown", k)
    time.sleep(0.2)
    run("xdotool", "mousedown", "3")
    time.sleep(0.5)
    run("xdotool", "mouseup", "3")
    time.sleep(0.1)
    for k in reversed(keys):
        run("xdotool", "keyup", k)


def left_click(hold=0.3):
    run("xdotool", "mousedown", "1")
    time.sleep(hold)
    run("xdotool", "mouseup", "1")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--demo", required=True)
    parser.add_argument("--system", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    home, runtime, config = (os.path.join(args.work, d) for d in ("home", "run", "config"))
    for d in (home, runtime, config):
        os.makedirs(d, mode=0o700)
    with open(os.path.join(home, ".asoundrc"), "w") as f:
        f.write("pcm.!default { type null }\n")
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=config, ZUROR=args.system,
               TOLKA_DEMO_DUMP=os.path.join(args.work, "dump.ppm"), SDL_AUDIODRIVER="dummy",
               ASAN_OPTIONS="detect_leaks=0")
    demo = Demo([args.demo, "--scale", "1"], env, args.work)
    check(demo.expect(r"ready", timeout=30.0) is not None, "the demo shows the desktop")
    wid = find_window()
    if not check(wid is not None, "a window titled Tolka exists"):
        demo.proc.kill()
        return 1
    time.sleep(0.5)
    desktop = (120, 300)

    # The speed test: the kinds run, then the picture bounces until a click.
    ctrl_right_click(wid, desktop)
    m = demo.expect(r"click part 2 modifiers (\d+)")
    check(m is not None and int(m.group(1)) & 256 != 0, "the desktop click arrives with Ctrl (cmdKey) held")
    time.sleep(6.0)
    image = screenshot(wid)
    if check(image is not None, "a picture of the running test"):
        w, h, _ = image
        box = (w - 200, 50, w - 10, 230)
        inside = colours_in(image, box)
        with open(os.path.join(args.work, "running.ppm"), "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (w, h) + image[2])
        light = any(min(c) >= 0xF0 for c in inside)
        dark = any(max(c) <= 0x30 for c in inside)
        check(light and dark, "the result window stays readable over the drawing: dark text on white (%s)"
              % sorted(inside)[:6])
    left_click()
    m = demo.expect(r"result window (-?\d+) (-?\d+) (-?\d+) (-?\d+)", timeout=30.0)
    check(m is not None, "the result window was open when the test ended")
    check(demo.expect(r"result Test de vitesse d'ORVA V 1\.0 Novembre 1991") is not None, "its first line")
    for label in LABELS:
        check(demo.expect(r"result " + re.escape(label) + r" \d+ ticks\.") is not None,
              "a figure for %r" % label)
    check(demo.expect(r"result  Total =   -----------") is not None, "the total's line")
    check(demo.expect(r"result            \d+ ticks\.") is not None, "the total's figure")
    check(demo.expect(r"result 1000 Picts :.*") is not None, "the bouncing picture's line")
    check(demo.expect(r"results end") is not None, "all lines logged")
    check(demo.expect(r"system click done") is not None, "the click was handled to its end")

    # The palette display: many colours on the screen until a click.
    time.sleep(0.5)
    ctrl_right_click(wid, desktop, shift=True)
    check(demo.expect(r"click part 2 modifiers (\d+)") is not None, "the Ctrl+Shift click reached the desktop")
    time.sleep(2.0)
    image = screenshot(wid)
    if check(image is not None, "a picture of the palette display"):
        w, h, _ = image
        many = colours_in(image, (0, 0, min(w, 640), min(h, 200)))
        check(len(many) >= 100, "the palette display shows many colours (%d)" % len(many))
    left_click()
    check(demo.expect(r"system click done", timeout=20.0) is not None, "a click ends the palette display")
    check(not any(l.startswith("result") for l in demo.seen[-3:]), "the palette display writes no results")

    # A key typed by xdotool is now and then lost to its momentary key remapping: typed again.
    code = None
    for _ in range(3):
        run("xdotool", "windowfocus", "--sync", wid)
        run("xdotool", "key", "q")
        try:
            code = demo.proc.wait(timeout=5.0)
            break
        except subprocess.TimeoutExpired:
            print("     no exit after 'q'; typing it again")
    if code is None:
        code = demo.wait(timeout=1.0)
    check(code == 0, "the demo quits with status 0 (got %s)" % code)
    print("%d failure(s)" % len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
