#!/usr/bin/python3
"""windows-demo under Xvfb, on the SDL host or (--wine) as windows-demo.exe under Wine: a menu
item chosen by pressing on its title and releasing on it, a disabled item that gives nothing, a
check box toggled and a scroll-bar arrow stepped in the front window, a rear window dragged by its
title bar to the front, minimized with its caption button and restored with a double click on its
icon, and Fichier > Quitter; the program's log of toolbox results is checked after each step and
the X window's picture against the screen buffer after most.

--wine runs inside scripts/test-windows.sh, which provides DISPLAY, WINEPREFIX and a warm
wineserver; without them it exits 77 (skipped)."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from e2e_support import Demo, FAILURES, check, find_window, run  # noqa: E402
from demo_support import (demo_arguments, fresh_folder, key, move, sdl_environment,  # noqa: E402
                          skipped_without_wine, window_and_dump, wine_environment)


def compare(demo, wid, dump, what):
    """Asks the demo for its screen buffer and compares the window's picture with it."""
    key(wid, "d")
    if not check(demo.expect(r"dumped \d+x\d+") is not None, "the demo wrote its screen buffer (%s)" % what):
        return
    time.sleep(0.3)
    try:
        (w, h, pixels), (dw, dh, expected) = window_and_dump(wid, dump)
    except (ValueError, IndexError, OSError) as e:
        check(False, "screenshot readable (%s): %s" % (what, e))
        return
    if not check((w, h) == (dw, dh), "the window is as large as the screen buffer (%s)" % what):
        return
    differing = sum(1 for k in range(0, len(expected), 3) if pixels[k:k + 3] != expected[k:k + 3])
    check(differing == 0, "the window shows the screen buffer (%s; %d pixels differ)" % (what, differing))


def drag(wid, start, end, steps=6, hold=0.1):
    move(wid, start)
    run("xdotool", "mousedown", "1")
    time.sleep(hold)
    for k in range(1, steps + 1):
        move(wid, (start[0] + (end[0] - start[0]) * k // steps, start[1] + (end[1] - start[1]) * k // steps))
        time.sleep(0.05)
    time.sleep(0.1)
    run("xdotool", "mouseup", "1")


def press(wid, point, hold=0.3):
    """A click as a person makes it: the button stays down a moment, long enough for the program to
    start tracking before the release comes. (A press and release that both reach the program
    before TrackControl's first poll are tracked as part 0 for now: its loop never runs.)"""
    move(wid, point)
    run("xdotool", "mousedown", "1")
    time.sleep(hold)
    run("xdotool", "mouseup", "1")


def click_control(demo, wid, point, name, part, value, what):
    """Clicks a control and checks the tracked part and the value the program logs. A click lost to
    timing (tracked as part 0, value unchanged) is made once more, as a person would."""
    for attempt in range(2):
        press(wid, point)
        if not check(demo.expect(r"click part 3 window 2") is not None, "%s: FindWindow gives the content" % what):
            return False
        m = demo.expect(r"control (\w+) find (-?\d+) track (-?\d+) value (-?\d+)")
        if not check(m is not None, "%s: the program tracked a control" % what):
            return False
        got = (m.group(1), int(m.group(2)), int(m.group(3)), int(m.group(4)))
        if attempt == 0 and got[2] == 0 and got[0] == name and got[1] == part:
            print("     the release came before tracking started (%s); clicking again" % (got,))
            continue
        return check(got == (name, part, part, value),
                     "%s: %s part %d, value %d (got %s)" % (what, name, part, value, got))
    return False


def choose(demo, wid, title, item, what):
    """Presses on a menu title, moves down to the item with the button held and releases there."""
    drag(wid, title, item, steps=5, hold=0.4)
    check(demo.expect(r"click part 1 window 0") is not None, "%s: FindWindow gives the menu bar" % what)
    return demo.expect(r"menu (\d+) item (\d+)(?: rect (-?\d+) (-?\d+) (-?\d+) (-?\d+))?")


def environment(args, dump):
    """The program's command, environment and directory on either host; None when Wine is asked
    for outside scripts/test-windows.sh."""
    cwd = os.path.dirname(os.path.abspath(args.demo))  # DEMOMENU.RSR lies beside the program
    if args.wine:
        wine = wine_environment(args.system, dump)
        return None if wine is None else (["wine", args.demo], wine[0], cwd)
    return [args.demo, "--scale", "1"], sdl_environment(args.work, args.system, dump), cwd


def main():
    args = demo_arguments(wine=True).parse_args()
    fresh_folder(args.work)
    dump = os.path.join(args.work, "dump.ppm")
    launch = environment(args, dump)
    if launch is None:
        return skipped_without_wine()
    command, env, cwd = launch
    started = time.monotonic()

    demo = Demo(command, env, cwd)
    titles = {}
    for _ in range(2):
        m = demo.expect(r"title (\d+) (-?\d+) (-?\d+) (-?\d+) (-?\d+)", timeout=60.0 if args.wine else 20.0)
        if m:
            titles[int(m.group(1))] = tuple(int(v) for v in m.group(2, 3, 4, 5))
    check(sorted(titles) == [0, 1], "the menu bar from DEMOMENU.RSR has two titles (%s)" % titles)
    check(demo.expect(r"ready") is not None, "the demo opened its windows")
    wid = find_window()
    if not check(wid is not None and len(titles) == 2, "a window titled Tolka exists"):
        demo.proc.kill()
        return 1
    time.sleep(0.5)
    compare(demo, wid, dump, "two windows and the menu bar")

    def centre(index):
        left, top, right, bottom = titles[index]
        return ((left + right) // 2, (top + bottom) // 2)

    # The pull-downs open under their titles; items are 19 pixels high from 22 (a separator 8).
    options, file_menu = centre(1), centre(0)
    grille = (titles[1][0] + 30, 22 + 19 + 9)
    m = choose(demo, wid, options, grille, "Options > Grille")
    if check(m is not None and m.group(1, 2) == ("129", "2"), "releasing on Grille chooses menu 129 item 2"):
        r = tuple(int(v) for v in m.group(3, 4, 5, 6))
        check(r[0] <= grille[0] < r[2] and r[1] <= grille[1] < r[3],
              "the release point lies in the item's rectangle %s" % (r,))
    check(demo.expect(r"checked 129 2 on") is not None, "the program checks the chosen item")
    time.sleep(0.3)
    compare(demo, wid, dump, "after a menu choice")

    ouvrir = (titles[0][0] + 30, 22 + 19 + 9)
    m = choose(demo, wid, file_menu, ouvrir, "Fichier > Ouvrir")
    check(m is not None and m.group(1, 2) == ("0", "0"), "releasing on the disabled Ouvrir chooses nothing")

    # Window 2 (content 300,160 - 600,360) is in front: its check box at local (10,100)-(170,118),
    # its scroll bar along the right edge, value 0 of 0..10, the down arrow at its bottom.
    click_control(demo, wid, (318, 269), "checkbox", 11, 1, "a click on the check box")
    time.sleep(0.3)
    compare(demo, wid, dump, "the check box checked")
    click_control(demo, wid, (593, 338), "scrollbar", 21, 1, "a click on the down arrow")
    click_control(demo, wid, (593, 338), "scrollbar", 21, 2, "a second click on the down arrow")
    time.sleep(0.3)
    compare(demo, wid, dump, "the scroll bar stepped twice")
    click_control(demo, wid, (593, 167), "scrollbar", 20, 1, "a click on the up arrow")

    # The desktop, outside every window, is the system's territory: inSysWindow with no window.
    press(wid, (30, 400), hold=0.1)
    check(demo.expect(r"click part 2 window 0") is not None, "FindWindow gives inSysWindow on the desktop")

    # Window 1 (content 60,80 - 340,260) lies behind window 2: drag it by its title bar.
    drag(wid, (150, 70), (250, 120))
    check(demo.expect(r"click part 4 window 1") is not None, "the title bar of the rear window is its drag part")
    check(demo.expect(r"dragged 1 content 160 130 440 310 front 1") is not None,
          "the window followed the mouse by (100, 50) and came to the front")
    check(demo.expect(r"deactivate 2") is not None, "the other window is deactivated")
    time.sleep(0.3)
    compare(demo, wid, dump, "after the drag")

    # The minimize button of the active window 1: content right 440, top 130.
    move(wid, (440 - 44, 130 - 10))
    run("xdotool", "click", "1")
    check(demo.expect(r"click part 6 window 1") is not None, "the minimize button is a go-away part")
    check(demo.expect(r"minimized 1 icon 16 80") is not None, "the window went to the first icon slot")
    time.sleep(0.3)
    compare(demo, wid, dump, "minimized")

    # A double click on the icon's label (from the icon place's left, under the 32-pixel icon)
    # restores it where it was.
    move(wid, (22, 116))
    run("xdotool", "click", "--repeat", "2", "--delay", "80", "1")
    check(demo.expect(r"restored 1 content 160 130 440 310 front 1") is not None,
          "a double click on the icon restores the window")
    time.sleep(0.3)
    compare(demo, wid, dump, "restored")

    # Fichier > Quitter (below the separator) ends the program through the exit path.
    quitter = (titles[0][0] + 30, 22 + 2 * 19 + 8 + 9)
    m = choose(demo, wid, file_menu, quitter, "Fichier > Quitter")
    check(m is not None and m.group(1, 2) == ("128", "4"), "releasing on Quitter chooses menu 128 item 4")
    check(demo.expect(r"quit") is not None, "the program quits")
    if demo.proc.poll() is None and m is None:
        key(wid, "q")
    check(demo.wait() == 0, "and ends with 0")
    print("%d failure(s) in %.1f s" % (len(FAILURES), time.monotonic() - started))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
