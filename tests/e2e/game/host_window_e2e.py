#!/usr/bin/python3
"""The SDL host's window as a new player meets it, under a virtual X server of a given size.

small-screen (a 1024 x 768 screen): `--scale 2` does not fit, so the program says so on standard
  error and opens at scale 1; the window is the whole screen buffer and shows all of the game
  window, its right frame included; after xdotool resizes the window the screen buffer follows and
  the menu bar spans the new width; a window smaller than the screen scrolls below a fixed menu bar; a second start on the same display ends at once with one line
  on standard error while the first goes on; F1 on a desktop without a web browser names the help page.
large-screen (1600 x 1200): with no --scale the largest that fits (2) is chosen, and the window
  shows every pixel of the screen buffer as 2 x 2."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_templates import item_rects, template_size  # noqa: E402
from tolka_screen import (BLACK, FAILURES, LANGUAGE_ITEMS, MENU_BAR_HEIGHT, PARKING, SCREEN, WHITE, Abort,  # noqa: E402
                          Game, centre, check, crop, full_mask, item_box, run, window_point)

STATIC_TEXT_FONT = (1, 12)
MESSAGE_ALERT = template_size("ALRT", 11001, "alerts.yaml")
MESSAGE_TEXT = item_rects(11001, "alerts.yaml")[2]


def geometry(wid):
    out = run("xdotool", "getwindowgeometry", wid).stdout.decode()
    m = re.search(r"Geometry: (\d+)x(\d+)", out)
    return (int(m.group(1)), int(m.group(2))) if m else None


def wait_geometry(wid, size, timeout=30.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        got = geometry(wid)
        if got == size:
            return got
        time.sleep(0.1)
    return geometry(wid)


def install_tree(args, work):
    """The program in <work>/bin beside <work>/share/tolka with the help pages, as an installed
    copy is, so that the program finds its help."""
    bin_dir, share = os.path.join(work, "bin"), os.path.join(work, "share", "tolka")
    shutil.rmtree(os.path.join(work), ignore_errors=True)
    os.makedirs(bin_dir)
    os.makedirs(share)
    program = os.path.join(bin_dir, "tolka")
    try:
        os.link(args.program, program)
    except OSError:
        shutil.copy2(args.program, program)
    for name in os.listdir(args.system):
        if name.endswith(".html"):
            shutil.copy(os.path.join(args.system, name), share)
    return program, share


def shown_scaled(shot, dump, scale):
    """True when every pixel of the dump fills its scale x scale square of the window's picture."""
    if shot is None or (shot.width, shot.height) != (dump.width * scale, dump.height * scale):
        return False
    for y in range(dump.height):
        row = dump.pixels[3 * y * dump.width:3 * (y + 1) * dump.width]
        wide = b"".join(row[k:k + 3] * scale for k in range(0, len(row), 3))
        for dy in range(scale):
            start = 3 * ((y * scale + dy) * shot.width)
            if shot.pixels[start:start + len(wide)] != wide:
                return False
    return True


def shown_scrolled(shot, dump, offset, visible=(484, 384)):
    """The visible part of the window: the menu bar's rows as in the screen buffer, the rows below
    it from offset rows further down."""
    for y in range(visible[1]):
        source = y if y < MENU_BAR_HEIGHT else y + offset
        a = shot.pixels[3 * y * shot.width:3 * (y * shot.width + visible[0])]
        b = dump.pixels[3 * source * dump.width:3 * (source * dump.width + visible[0])]
        if a != b:
            return False
    return True


def window_matches(g, scale, what):
    dump = g.dump()
    for _ in range(10):
        shot = g.screenshot()
        if shown_scaled(shot, dump, scale):
            break
        time.sleep(0.3)
    g.shots += 1
    base = os.path.join(g.work, "%02d-%s" % (g.shots, what.replace(" ", "-")))
    dump.save(base + "-buffer.ppm")
    if shot is not None:
        shot.save(base + "-window.ppm")
    check(shown_scaled(shot, dump, scale), "the window shows the whole screen buffer at scale %d (%s)" % (scale, what))
    return dump


def game_window_whole(dump):
    """The game window's frame: content 640 wide from x = 4, a 4-pixel frame, black outline."""
    y = 200
    right = [dump.pixel(x, y) for x in range(644, 648)]
    left = [dump.pixel(x, y) for x in range(0, 4)]
    check(dump.width >= 648, "the screen is at least 648 wide (%d)" % dump.width)
    check(right[-1] == BLACK and left[0] == BLACK, "the frame's outline is on screen at both sides (%s %s)" %
          (left[0], right[-1]))
    def grey(p):
        return p[0] == p[1] == p[2] and 150 <= p[0] <= 230
    check(all(grey(p) for p in right[1:-1] + left[1:-1]),
          "the frame's grey face shows at both sides (%s / %s)" % (left, right))


def read_wrapped(g, image, box, text):
    """True when the black ink in box is text, line after line as the static text wraps it."""
    mask = full_mask(image, box)
    runs, start = [], None
    for y, row in enumerate(mask + [""]):
        if "#" in row and start is None:
            start = y
        elif "#" not in row and start is not None:
            runs.append([start, y])
            start = None
    # The dot of an i or j stands apart over its line: a run of at most two rows joins the next.
    merged = []
    for r in runs:
        if merged and merged[-1][1] - merged[-1][0] <= 2 and r[0] - merged[-1][1] <= 2:
            merged[-1][1] = r[1]
        else:
            merged.append(r)
    bands = [crop(mask[a:b]) for a, b in merged]
    rest = text
    for band in bands:
        prefixes = [rest[:n] for n in range(1, len(rest) + 1) if rest[n - 1] != " "]
        masks = g.text.masks(STATIC_TEXT_FONT, prefixes)
        found = [p for p, m in zip(prefixes, masks) if m == band]
        if not found:
            print("     no prefix of %r matches line %d of the alert" % (rest, bands.index(band) + 1))
            print("\n".join(band))
            image.save(os.path.join(g.work, "alert-text.ppm"))
            return False
        rest = rest[len(found[-1]):].lstrip(" ")
    return rest == "" and len(bands) > 0


def alert_origin():
    width, height = MESSAGE_ALERT
    area = SCREEN[1] - MENU_BAR_HEIGHT
    return ((SCREEN[0] - width) // 2, MENU_BAR_HEIGHT + (area - height) // 2)


def small_screen(args):
    work = os.path.join(args.work, "small-screen")
    program, share = install_tree(args, os.path.join(work, "install"))
    args.program = program
    g = Game(args, "small-screen/run", " 1 1 1 1 1 0 0", program_args=("--scale", "2"))
    try:
        check(wait_geometry(g.wid, SCREEN) == SCREEN, "--scale 2 on 1024 x 768 opens at scale 1: %s" % (geometry(g.wid),))
        g.answer_language("english")
        g.park()
        board = window_matches(g, 1, "board at the default size")
        game_window_whole(board)

        # A second start on the same display: one line, status 0, and the first copy goes on.
        second = subprocess.run(g.command, cwd=g.cwd, env=g.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, timeout=60)
        lines = second.stderr.decode("latin-1").splitlines()
        said = [line for line in lines if "already running on display" in line]
        check(second.returncode == 0, "the second copy ends with status 0 (%s)" % second.returncode)
        check(len(said) == 1 and os.environ.get("DISPLAY", "?") in said[0],
              "the second copy says, in one line, that Tolka runs on this display: %r" % (lines,))
        check(g.proc.poll() is None, "the first copy still runs")

        # F1 with the pages installed and no web browser on the path.
        g.key("F1")
        left, top = alert_origin()
        box = (left + MESSAGE_TEXT[1], top + MESSAGE_TEXT[0], left + MESSAGE_TEXT[3], top + MESSAGE_TEXT[2])
        page = os.path.join(share, "tolka_gb.html")
        text = "No web browser was found to show the help. The help page is %s" % page
        alert = g.wait_for("the help message", lambda im: im.ink(box) != [], timeout=30.0)
        check(read_wrapped(g, alert, box, text), "the alert reads %r" % text)
        g.key("Escape")
        g.wait_for("the alert to go", lambda im: im.ink(box) == [] or im.pixel(*box[:2]) != alert.pixel(*box[:2]),
                   timeout=30.0)

        # A larger window: the screen buffer and the menu bar follow it.
        run("xdotool", "windowsize", g.wid, "900", "600")
        g.wait_for("a 900 x 600 screen", lambda im: (im.width, im.height) == (900, 600), timeout=30.0)
        resized = window_matches(g, 1, "resized to 900 x 600")
        check(resized.pixel(899, MENU_BAR_HEIGHT - 1) == BLACK, "the menu bar's bottom line reaches x = 899")
        check(all(resized.pixel(x, 4) == WHITE for x in range(640, 900)), "the menu bar is white up to x = 899")

        # A window smaller than the game's screen (which is as large as its windows need, at
        # least 640 x 450): scroll bars (16 wide) leave 484 x 384 of it in view; the down arrow moves what lies below the menu bar by a line of 8 pixels, and the
        # menu bar stays where it is.
        g.park()
        run("xdotool", "windowsize", g.wid, "500", "400")
        g.wait_for("the screen the game's windows need", lambda im: (im.width, im.height) < (900, 600), timeout=30.0)
        g.move((492, 376))
        run("xdotool", "click", "1")
        dump, scrolled = g.dump(), False
        for _ in range(20):
            shot = g.screenshot()
            scrolled = shot is not None and (shot.width, shot.height) == (500, 400) and shown_scrolled(shot, dump, 8)
            if scrolled:
                break
            time.sleep(0.3)
        check(scrolled, "scrolled down a line, the window shows the screen 8 pixels lower below the fixed menu bar")
        g.park()
        code = g.quit({"quit": "q"})
        check(code == 0, "Quit ends the program with status 0 (%s)" % code)
    finally:
        text = g.finish()
        notes = [line for line in text.splitlines() if "does not fit" in line]
        check(len(notes) == 1 and "using scale 1" in notes[0], "a note says scale 2 does not fit: %r" % (notes,))


def large_screen(args):
    g = Game(args, "large-screen", " 1 1 1 1 1 0 0", program_args=())
    try:
        size = (SCREEN[0] * 2, SCREEN[1] * 2)
        check(wait_geometry(g.wid, size) == size, "on 1600 x 1200 the window opens at scale 2: %s" % (geometry(g.wid),))
        # The language question, clicked where it shows at scale 2.
        g.wait_for("the language question", lambda im: g.dialog_up(im, "language"), timeout=60.0)
        window_matches(g, 2, "language question at scale 2")
        x, y = centre(item_box("language", LANGUAGE_ITEMS["french"]))
        g.click((2 * x, 2 * y))
        g.wait_for("the board after the language question", lambda im: not g.dialog_up(im, "language"))
        px, py = window_point(PARKING)
        g.move((2 * px, 2 * py))
        board = window_matches(g, 2, "board at scale 2")
        game_window_whole(board)
        code = g.quit({"quit": "q"})
        check(code == 0, "Quit ends the program with status 0 (%s)" % code)
    finally:
        g.finish()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario", choices=["small-screen", "large-screen"])
    parser.add_argument("--program", required=True)
    parser.add_argument("--text-ink", required=True)
    parser.add_argument("--system", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    args.wine, args.wing32 = False, None
    for name in ("program", "text_ink", "system", "work"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    os.makedirs(args.work, exist_ok=True)
    # A desktop without a web browser, whatever this machine has: an xdg-open that finds no tool
    # (its status 3) comes first on the path.
    fake = os.path.join(args.work, "no-browser")
    os.makedirs(fake, exist_ok=True)
    with open(os.path.join(fake, "xdg-open"), "w") as f:
        f.write("#!/bin/sh\necho 'xdg-open: no method available for opening' \"$1\" >&2\nexit 3\n")
    os.chmod(os.path.join(fake, "xdg-open"), 0o755)
    os.environ["PATH"] = fake + os.pathsep + os.environ.get("PATH", "")
    started = time.monotonic()
    try:
        (small_screen if args.scenario == "small-screen" else large_screen)(args)
    except Abort as e:
        check(False, "stopped: %s" % (e.args[0] if e.args else "see above"))
    print("%d failure(s) in %.1f s" % (len(FAILURES), time.monotonic() - started))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
