#!/usr/bin/python3
"""speedtest-demo under Xvfb on the SDL host: a right click on the desktop with Ctrl held runs the
drawing speed test, whose result window stays readable over the shapes being drawn and whose lines
end with figures once a click ends it (a click stops the running kind; the rest are listed with 0); with Ctrl+Shift the palette display covers the screen with many
colours until a click."""
import os
import re
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from e2e_support import Demo, FAILURES, check, find_window, run  # noqa: E402
from demo_support import (SPEED_TEST_LABELS, ctrl_right_click, demo_arguments, fresh_folder, quit_demo,  # noqa: E402
                          save_ppm, screenshot, sdl_environment)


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


def left_click(hold=0.3):
    run("xdotool", "mousedown", "1")
    time.sleep(hold)
    run("xdotool", "mouseup", "1")


def main():
    args = demo_arguments().parse_args()
    fresh_folder(args.work)
    env = sdl_environment(args.work, args.system, os.path.join(args.work, "dump.ppm"))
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
        save_ppm(image, os.path.join(args.work, "running.ppm"))
        light = any(min(c) >= 0xF0 for c in inside)
        dark = any(max(c) <= 0x30 for c in inside)
        check(light and dark, "the result window stays readable over the drawing: dark text on white (%s)"
              % sorted(inside)[:6])
    left_click()
    m = demo.expect(r"result window (-?\d+) (-?\d+) (-?\d+) (-?\d+)", timeout=30.0)
    check(m is not None, "the result window was open when the test ended")
    check(demo.expect(r"result Test de vitesse d'ORVA V 1\.0 Novembre 1991") is not None, "its first line")
    for label in SPEED_TEST_LABELS:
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

    code = quit_demo(demo, wid, timeout=5.0)
    check(code == 0, "the demo quits with status 0 (got %s)" % code)
    print("%d failure(s)" % len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
