#!/usr/bin/python3
"""files-demo under Xvfb on the SDL host: Standard File's layer dialogs as a user meets them.

- Open: a file chosen by type-ahead and Return, by a double click on its cell, inside a directory
  entered by a double click on the directory's cell; Escape cancels.
- Save: under a new name (Return), into another directory (a directory cell double-clicked
  first), over an existing file through the replace alert, answered both ways; a ninth character
  before the "." beeps and leaves the name as it was.

Each step reads the demo's log ("opened ...", "saved ...") and the files on disk."""
import os
import re
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from e2e_support import Demo, FAILURES, check, find_window, run  # noqa: E402
from demo_support import (demo_arguments, find_window_named, fresh_folder, key, move, quit_demo,  # noqa: E402
                          sdl_environment, skipped_without_wine, wine_environment)

WINE = False


def unix_path(path):
    """The demo's directories: Windows paths under Wine (drive Z: is the Unix root)."""
    if WINE and len(path) > 1 and path[1] == ":":
        return path[2:].replace("\\", "/") or "/"
    return path

# Item boxes (left, top, right, bottom) local to each dialog, from WLANG.RSR's DITLs.
OPEN_LIST = (16, 40, 230, 230)
SAVE_LIST = (16, 40, 230, 186)
ALERT_REPLACE = (120, 75, 200, 95)


def press(wid, point, hold=0.15):
    move(wid, point)
    time.sleep(0.05)
    run("xdotool", "mousedown", "1")
    time.sleep(hold)
    run("xdotool", "mouseup", "1")


def double_click(wid, point):
    move(wid, point)
    time.sleep(0.2)
    run("xdotool", "click", "--repeat", "2", "--delay", "120", "1")


class Session:
    def __init__(self, demo, wid, folder):
        self.demo, self.wid, self.folder = demo, wid, folder

    def dialog(self, key_name):
        """Types the key that opens a dialog; returns its content's top-left and its list's row
        height."""
        key(self.wid, key_name)
        m = self.demo.expect(r"dialog (\d+) (\d+) (\d+) (\d+) cell (\d+)", timeout=15.0)
        if not check(m is not None, "the dialog of '%s' opens" % key_name):
            return None, None
        time.sleep(0.3)
        return (int(m.group(1)), int(m.group(2))), int(m.group(5))

    def cell(self, origin, height, box, row):
        return (origin[0] + box[0] + 30, origin[1] + box[1] + 1 + row * height + height // 2)

    def expect_opened(self, name, directory, what):
        m = self.demo.expect(r"opened (.*) lines (\d+) dir (.*)", timeout=15.0)
        ok = m is not None and m.group(1) == name and os.path.realpath(unix_path(m.group(3))) == os.path.realpath(directory)
        check(ok, "%s opens %s in %s (got %s)" % (what, name, directory, m.groups() if m else None))
        return m

    def expect_saved(self, name, directory, what):
        m = self.demo.expect(r"saved (.*) dir (.*)", timeout=15.0)
        ok = m is not None and m.group(1) == name and os.path.realpath(unix_path(m.group(2))) == os.path.realpath(directory)
        check(ok, "%s saves %s in %s (got %s)" % (what, name, directory, m.groups() if m else None))
        check(os.path.exists(os.path.join(directory, name)), "%s: the file %s exists" % (what, name))


def common_dialogs(s, folder):
    """Windows only: 'w' and 's' show the system's open and save boxes, driven by keys."""
    demo, wid = s.demo, s.wid
    key(wid, "w")
    box = find_window_named("^Ouvrir un texte$", tries=100)
    if check(box is not None, "'w' shows the system's open box titled from the prompt"):
        time.sleep(0.5)
        run("xdotool", "type", "--window", box, "--delay", "60", "lettre.txt")
        run("xdotool", "key", "--window", box, "Return")
        s.expect_opened("lettre.txt", folder, "the system's open box")
    key(wid, "s")
    box = find_window_named("^Enregistrer le texte$", tries=100)
    if check(box is not None, "'s' shows the system's save box titled from the prompt"):
        time.sleep(0.5)
        run("xdotool", "type", "--window", box, "--delay", "60", "systeme.txt")
        run("xdotool", "key", "--window", box, "Return")
        s.expect_saved("systeme.txt", folder, "the system's save box")
    key(wid, "w")
    box = find_window_named("^Ouvrir un texte$", tries=100)
    if check(box is not None, "the open box shows again"):
        time.sleep(0.5)
        run("xdotool", "key", "--window", box, "Escape")
        check(demo.expect(r"open cancelled", timeout=10.0) is not None, "Escape cancels the system's open box")


def make_files(folder):
    os.makedirs(os.path.join(folder, "papiers"))
    with open(os.path.join(folder, "alpha.txt"), "w") as f:
        f.write("premier\ndeuxieme\n")
    with open(os.path.join(folder, "lettre.txt"), "w") as f:
        f.write("".join("ligne %d\n" % i for i in range(40)))
    with open(os.path.join(folder, "zeta.txt"), "w") as f:
        f.write("z\n")
    with open(os.path.join(folder, ".cache"), "w") as f:
        f.write("hidden\n")
    with open(os.path.join(folder, "papiers", "note.txt"), "w") as f:
        f.write("une\ndeux\ntrois\n")


def main():
    global WINE
    args = demo_arguments(wine=True).parse_args()
    WINE = args.wine
    fresh_folder(args.work)
    folder = os.path.join(args.work, "files")
    make_files(folder)
    dump = os.path.join(args.work, "dump.ppm")
    if args.wine:
        wine = wine_environment(args.system, dump)
        if wine is None:
            return skipped_without_wine()
        command, env = ["wine", args.demo], wine[0]
    else:
        command, env = [args.demo, "--scale", "1"], sdl_environment(args.work, args.system, dump)
    started = time.monotonic()
    demo = Demo(command, env, folder)
    wid = find_window()
    if not check(wid is not None, "a window titled Tolka exists"):
        demo.proc.kill()
        return 1
    # The signature screen ends with a click.
    for _ in range(10):
        press(wid, (300, 300))
        if demo.expect(r"ready", timeout=2.0, quiet=True):
            break
    else:
        check(False, "the desktop is ready")
        demo.proc.kill()
        return 1
    s = Session(demo, wid, folder)
    papiers = os.path.join(folder, "papiers")

    # Type-ahead and Return: "l" selects lettre.txt (alpha.txt, lettre.txt, papiers, zeta.txt).
    origin, height = s.dialog("o")
    if origin:
        key(wid, "l")
        time.sleep(0.3)
        key(wid, "Return")
        m = s.expect_opened("lettre.txt", folder, "type-ahead and Return")
        check(m is not None and m.group(2) == "40", "the viewer lists the 40 lines")

    # A double click on a file's cell.
    origin, height = s.dialog("o")
    if origin:
        double_click(wid, s.cell(origin, height, OPEN_LIST, 3))
        s.expect_opened("zeta.txt", folder, "a double click on its cell")

    # A double click on a directory's cell enters it; then type-ahead and Return.
    origin, height = s.dialog("o")
    if origin:
        double_click(wid, s.cell(origin, height, OPEN_LIST, 2))
        time.sleep(0.5)
        key(wid, "n")
        time.sleep(0.3)
        key(wid, "Return")
        s.expect_opened("note.txt", papiers, "a file of a directory entered by a double click")

    # The path pop-up: in papiers, its item before the last is the folder above.
    origin, height = s.dialog("o")
    if origin:
        double_click(wid, s.cell(origin, height, OPEN_LIST, 2))
        time.sleep(0.5)
        move(wid, (origin[0] + OPEN_LIST[0] + 10, origin[1] + OPEN_LIST[1] - 13))
        time.sleep(0.1)
        run("xdotool", "mousedown", "1")
        shown = demo.expect(r"path shown (\d+)", timeout=10.0)
        items = {}
        for line in demo.seen[-40:]:
            m = re.fullmatch(r"path item (\d+) (-?\d+) (-?\d+) (-?\d+) (-?\d+)", line)
            if m:
                items[int(m.group(1))] = tuple(int(v) for v in m.groups()[1:])
        if check(shown is not None and int(shown.group(1)) - 1 in items, "a press in the path band pops up the path"):
            box = items[int(shown.group(1)) - 1]
            for k in range(1, 5):
                move(wid, ((box[0] + box[2]) // 2, box[1] + (box[3] - box[1]) * k // 5))
                time.sleep(0.05)
        time.sleep(0.2)
        run("xdotool", "mouseup", "1")
        time.sleep(0.5)
        key(wid, "Return")
        s.expect_opened("alpha.txt", folder, "the first file of the folder chosen in the path pop-up")

    # Escape cancels.
    origin, height = s.dialog("o")
    if origin:
        key(wid, "Escape")
        check(demo.expect(r"open cancelled", timeout=10.0) is not None, "Escape cancels the open dialog")

    # Save under a new name: the field holds the name selected, typing replaces it.
    origin, height = s.dialog("l")
    if origin:
        key(wid, "c", "o", "p", "i", "e", "period", "t", "x", "t", delay=60)
        time.sleep(0.3)
        key(wid, "Return")
        s.expect_saved("copie.txt", folder, "a new name and Return")

    # A ninth character before the "." beeps and is not taken.
    origin, height = s.dialog("l")
    if origin:
        key(wid, *list("abcdefgh"), delay=60)  # the proposed name is selected: typing replaces it
        key(wid, "i")
        check(demo.expect(r"beep", timeout=10.0) is not None, "a ninth character before the dot beeps")
        key(wid, "Return")
        s.expect_saved("abcdefgh", folder, "the name without its ninth character")

    # Into another directory: its cell double-clicked first (abcdefgh, alpha.txt, copie.txt,
    # lettre.txt, papiers, zeta.txt).
    origin, height = s.dialog("l")
    if origin:
        double_click(wid, s.cell(origin, height, SAVE_LIST, 4))
        time.sleep(0.5)
        key(wid, "Return")
        s.expect_saved("abcdefgh", papiers, "a save into a directory entered by a double click")

    # Over an existing file: Escape in the alert goes back to the dialog, Escape then cancels;
    # the next time the alert's Replace button replaces.
    # (The viewer holds alpha.txt's text since the path pop-up step; the file on disk is made
    # different so that a replacement shows.)
    with open(os.path.join(folder, "alpha.txt"), "w") as f:
        f.write("ancien\n")
    origin, height = s.dialog("l")
    if origin:
        key(wid, "BackSpace")
        key(wid, *list("alpha"), "period", "t", "x", "t", delay=60)
        key(wid, "Return")
        alert = demo.expect(r"dialog (\d+) (\d+) (\d+) (\d+) cell \d+", timeout=10.0)
        check(alert is not None, "saving over alpha.txt shows the replace alert")
        time.sleep(0.3)
        key(wid, "Escape")
        time.sleep(0.5)
        key(wid, "Escape")
        check(demo.expect(r"save cancelled", timeout=10.0) is not None, "the alert's Cancel leaves the file")
        with open(os.path.join(folder, "alpha.txt")) as f:
            check(f.read() == "ancien\n", "alpha.txt is unchanged")
    origin, height = s.dialog("l")
    if origin:
        key(wid, "BackSpace")
        key(wid, *list("alpha"), "period", "t", "x", "t", delay=60)
        key(wid, "Return")
        alert = demo.expect(r"dialog (\d+) (\d+) (\d+) (\d+) cell \d+", timeout=10.0)
        if check(alert is not None, "the replace alert shows again"):
            time.sleep(0.3)
            a = (int(alert.group(1)), int(alert.group(2)))
            press(wid, (a[0] + (ALERT_REPLACE[0] + ALERT_REPLACE[2]) // 2, a[1] + (ALERT_REPLACE[1] + ALERT_REPLACE[3]) // 2))
            s.expect_saved("alpha.txt", folder, "Replace in the alert")
            with open(os.path.join(folder, "alpha.txt")) as f:
                check(f.read() == "premier\ndeuxieme\n", "alpha.txt now holds the viewer's text")

    if WINE:
        common_dialogs(s, folder)

    code = quit_demo(demo, wid, timeout=10.0)
    check(code == 0, "the demo quits with status 0 (got %s)" % code)
    print("%d failure(s) in %.1f s" % (len(FAILURES), time.monotonic() - started))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
