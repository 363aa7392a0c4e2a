#!/usr/bin/python3
"""files-demo under Xvfb on the SDL host: printing through the layer's dialogs.

- Page setup: Letter chosen and confirmed changes the record; Escape leaves it as it was.
- Print: Escape cancels without a message; pages 2 to 3 of the four-page document go to a PDF
  file named in the save dialog. The PDF is read back with poppler: two Letter pages, the first
  marked with two squares and the second with three, the Windows-font line as text, and the 50 %
  gray box solid mid-gray.

With --wine, the Windows program under Wine: with no printer the print dialog fails and the layer's
error box names the common dialog's code; where Wine reaches a printer its print dialog shows and
Escape cancels it."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from e2e_support import Demo, FAILURES, check, find_window, run  # noqa: E402
from demo_support import (demo_arguments, find_window_named, fresh_folder, key, move, quit_demo,  # noqa: E402
                          sdl_environment, skipped_without_wine, wine_environment)

# Item centres local to the dialogs, from WLANG.RSR's DITLs -9990 and -9989.
STYLE_LETTER = (40, 67)
STYLE_OK = (245, 145)
JOB_RANGE = (100, 43)
JOB_FROM_END = (182, 43)
JOB_TO_END = (257, 43)
JOB_PDF = (130, 107)
JOB_PRINT = (290, 185)
RESOLUTION = 20  # pixels per inch of the page images read back


def press(wid, point, hold=0.15):
    move(wid, point)
    time.sleep(0.05)
    run("xdotool", "mousedown", "1")
    time.sleep(hold)
    run("xdotool", "mouseup", "1")


def read_ppm(path):
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:]


def squares(path):
    """The dark runs along the row through the page-number squares (points 58 to 78 down)."""
    width, height, px = read_ppm(path)
    y = int(68 * RESOLUTION / 72)
    runs, dark = 0, False
    for x in range(int(50 * RESOLUTION / 72), int(250 * RESOLUTION / 72)):
        v = px[(y * width + x) * 3]
        if v < 100 and not dark:
            runs += 1
        dark = v < 100
    return runs


def pixel(path, h, v):
    """The page image's pixel at (h, v) points of the page area (a quarter inch in from the sheet)."""
    width, height, px = read_ppm(path)
    x, y = int((h + 18) * RESOLUTION / 72), int((v + 18) * RESOLUTION / 72)
    return tuple(px[(y * width + x) * 3:(y * width + x) * 3 + 3])


def dialog_origin(demo):
    m = demo.expect(r"dialog (\d+) (\d+) (\d+) (\d+) cell (\d+)", timeout=15.0)
    if m is None:
        return None
    time.sleep(0.3)
    return int(m.group(1)), int(m.group(2))


def at(origin, point):
    return origin[0] + point[0], origin[1] + point[1]


def press_key_in(window, name):
    """A key to a Wine window: activated and focused first, since Wine's dialogs take keys from
    the focus, not from events sent to a window."""
    run("xdotool", "windowactivate", "--sync", window)
    run("xdotool", "windowfocus", "--sync", window)
    time.sleep(0.2)
    run("xdotool", "key", name)


def through_wine_notices_to_error_box():
    """Wine's common dialog says "no printer" in boxes of its own titled "Print" (one a dialog it
    tries to show), each answered with Return; then the layer's error box, or None."""
    for _ in range(4):
        for _ in range(150):
            box = find_window_named("^Erreur systeme W-ORVA$", tries=1)
            if box:
                time.sleep(0.5)
                return box
            wine_box = find_window_named("^Print$", tries=1)
            if wine_box:
                time.sleep(0.5)
                if os.environ.get("TOLKA_PRINT_DEBUG_SHOT"):
                    run("import", "-window", "root", os.environ["TOLKA_PRINT_DEBUG_SHOT"])
                press_key_in(wine_box, "Return")
                time.sleep(0.5)
                break
    return find_window_named("^Erreur systeme W-ORVA$", tries=50)


def windows_printing(demo, wid):
    """Under Wine without a printer. 'p': the print dialog fails and the layer's error box names
    the dialog's code, which becomes the print error. 'g': page setup fails, falls back to the
    default printer, which fails too, and the second failure shows the style box's message."""
    key(wid, "p")
    box = through_wine_notices_to_error_box()
    if check(box is not None, "a print dialog that finds no printer shows the layer's error box"):
        press_key_in(box, "Return")
        m = demo.expect(r"print cancelled error (-?\d+)", timeout=15.0)
        check(m is not None and m.group(1) == "4104",
              "the print error is the dialog's code, no default printer (0x1008) (got %s)" % ((m.group(1) if m else None),))
    key(wid, "g")
    box = through_wine_notices_to_error_box()
    if check(box is not None, "a page-setup dialog that finds no printer, twice, shows the layer's error box"):
        press_key_in(box, "Return")
        m = demo.expect(r"page setup (\w+) paper (-?\d+) (-?\d+) error (-?\d+)", timeout=15.0)
        check(m is not None and m.group(1) == "failed" and m.group(4) == "4104",
              "page setup fails with the dialog's code (got %s)" % ((m.groups() if m else None),))


def main():
    parser = demo_arguments(wine=True)
    args = parser.parse_args()
    fresh_folder(args.work)
    folder = os.path.join(args.work, "files")
    os.makedirs(folder)
    dump = os.path.join(args.work, "dump.ppm")
    if args.wine:
        wine = wine_environment(args.system, dump)
        if wine is None:
            return skipped_without_wine()
        command, env = ["wine", args.demo], wine[0]
    else:
        command, env = [args.demo, "--scale", "1"], sdl_environment(args.work, args.system, dump)
        env["LC_ALL"] = env["LC_PAPER"] = "fr_FR.UTF-8"  # A4 until Letter is chosen
    started = time.monotonic()
    demo = Demo(command, env, folder)
    wid = find_window()
    if not check(wid is not None, "a window titled Tolka exists"):
        demo.proc.kill()
        return 1
    for _ in range(10):
        press(wid, (300, 300))
        if demo.expect(r"ready", timeout=2.0, quiet=True):
            break
    else:
        check(False, "the desktop is ready")
        demo.proc.kill()
        return 1

    if args.wine:
        windows_printing(demo, wid)
        code = quit_demo(demo, wid, timeout=10.0)
        check(code == 0, "the demo quits with status 0 (got %s)" % code)
        print("%d failure(s) in %.1f s" % (len(FAILURES), time.monotonic() - started))
        return 1 if FAILURES else 0

    # Page setup: Letter, OK.
    key(wid, "g")
    origin = dialog_origin(demo)
    if check(origin is not None, "'g' shows the page-setup dialog"):
        press(wid, at(origin, STYLE_LETTER))
        time.sleep(0.2)
        press(wid, at(origin, STYLE_OK))
        m = demo.expect(r"page setup (\w+) paper (\d+) (\d+) error (-?\d+)", timeout=15.0)
        check(m is not None and m.groups() == ("changed", "612", "791", "0"),
              "Letter confirmed changes the record to a 612 x 791 sheet (279 mm) (got %s)" % ((m.groups() if m else None),))

    # Page setup again: Escape keeps the record.
    key(wid, "g")
    origin = dialog_origin(demo)
    if check(origin is not None, "the page-setup dialog shows again"):
        key(wid, "Escape")
        m = demo.expect(r"page setup (\w+) paper (\d+) (\d+) error (-?\d+)", timeout=15.0)
        check(m is not None and m.groups() == ("unchanged", "612", "791", "0"),
              "cancelling page setup leaves the record (got %s)" % ((m.groups() if m else None),))

    # Print: Escape cancels silently.
    key(wid, "p")
    origin = dialog_origin(demo)
    if check(origin is not None, "'p' shows the print dialog"):
        key(wid, "Escape")
        m = demo.expect(r"print cancelled error (-?\d+)", timeout=15.0)
        check(m is not None and m.group(1) == "0", "cancelling the print dialog prints nothing, no error")

    # Print pages 2 to 3 to pages.pdf.
    key(wid, "p")
    origin = dialog_origin(demo)
    pdf = os.path.join(folder, "pages.pdf")
    if check(origin is not None, "the print dialog shows again"):
        press(wid, at(origin, JOB_RANGE))
        press(wid, at(origin, JOB_FROM_END))
        key(wid, "BackSpace", "2", delay=60)
        press(wid, at(origin, JOB_TO_END))
        key(wid, "BackSpace", "3", delay=60)
        press(wid, at(origin, JOB_PDF))
        time.sleep(0.2)
        press(wid, at(origin, JOB_PRINT))
        save = dialog_origin(demo)
        if check(save is not None, "Print with a PDF file asks for the file in the save dialog"):
            key(wid, *list("pages"), "period", "p", "d", "f", delay=60)
            time.sleep(0.3)
            key(wid, "Return")
            m = demo.expect(r"printed pages (\d+) range (\d+) (\d+) error (-?\d+)", timeout=60.0)
            check(m is not None and m.groups() == ("4", "2", "3", "0"),
                  "four pages recorded, the range 2 to 3, no error (got %s)" % ((m.groups() if m else None),))

    if check(os.path.exists(pdf), "pages.pdf is written"):
        info = subprocess.run(["pdfinfo", pdf], stdout=subprocess.PIPE, timeout=60).stdout.decode()
        check("Pages:           2" in info, "the PDF holds two pages:\n" + info)
        check("612 x 792" in info, "on Letter paper")
        base = os.path.join(args.work, "page")
        subprocess.run(["pdftoppm", "-r", str(RESOLUTION), pdf, base], timeout=60, check=False)
        first, second = base + "-1.ppm", base + "-2.ppm"
        if check(os.path.exists(first) and os.path.exists(second), "poppler draws both pages"):
            check(squares(first) == 2, "the first page printed is page 2 (%d squares)" % squares(first))
            check(squares(second) == 3, "the second page printed is page 3 (%d squares)" % squares(second))
            gray = pixel(first, 120, 190)
            check(all(90 <= c <= 165 for c in gray), "50 %% gray prints solid mid-gray (got %s)" % (gray,))
            paper = pixel(first, 330, 340)
            check(all(c >= 240 for c in paper), "the region stays off the paper (got %s)" % (paper,))
        text = subprocess.run(["pdftotext", "-f", "1", "-l", "1", pdf, "-"], stdout=subprocess.PIPE,
                              timeout=60).stdout.decode(errors="replace")
        check("Page 2 en police Windows" in text, "the Windows-font line is text on the page (got %r)" % text)

    code = quit_demo(demo, wid, timeout=10.0)
    check(code == 0, "the demo quits with status 0 (got %s)" % code)
    print("%d failure(s) in %.1f s" % (len(FAILURES), time.monotonic() - started))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
