#!/usr/bin/python3
"""The Grand Master's endgame table built on first use, as a player meets it: on the SDL host, or
(--wine) Tolka.exe under Wine. TOLKA_ENDGAME_STONES makes the table small (10 stones: seconds to
build, long enough to be seen).

first-build: English, level 1; Ctrl+G chooses the Grand Master; the progress window comes up in
  the screen's top right corner over the board (its text read from the screen buffer, the window's
  picture compared with it), leaving the message box as it was; Cancel closes it and leaves no
  file; Ctrl+G again opens it again, and the About box is opened over it from the menu: behind the
  box the bar and its percentage move on, the build ends and its table is saved there, the bar
  showing 100 %; Enter closes the box and the progress window goes with it; the table's file is in
  the game's data folder ($XDG_DATA_HOME/tolka, or the local application data folder's Tolka under
  Wine); Quit, and Tolka.cfg keeps level 5. Then a second start with that file: no progress window comes, a game
  begins and a move is played against the Grand Master, who answers; Quit and "Yes".

--wine runs inside scripts/test-windows.sh, which provides DISPLAY, WINEPREFIX and a warm
wineserver; without them the script exits 77 (skipped)."""
import glob
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tolka_screen import (KEYS, MENU_BAR_HEIGHT, MENUS, SCREEN, SKIP, STATIC_TEXT_FONT,  # noqa: E402
                          WHITE, Game, check, find_mask, full_mask, game_arguments, human_pit, run_scenario,
                          window_box)
from tolka_e2e import choose_who_starts, report_stderr  # noqa: E402

STONES = 10
TABLE = "endgame-standard-%d.egb" % STONES
PREPARING = "Preparing the Grand Master's endgame tables\u2026"
# The game window fills the screen but for its frame, so the progress window lies in the screen's
# top right corner over the board: its frame 4 from the screen's right edge and from the menu bar.
PROGRESS_AREA = (SCREEN[0] // 3, 0, SCREEN[0], SCREEN[1] // 2)
# Its content is 340 x 112 inside a frame 4 wide at the sides, with a title bar 23 high above it;
# Cancel is at its bottom right.
PROGRESS_ORIGIN = (SCREEN[0] - 4 - 4 - 340, MENU_BAR_HEIGHT + 4 + 23)
CANCEL = (PROGRESS_ORIGIN[0] + 288, PROGRESS_ORIGIN[1] + 92)
# The bar and its percentage, which move between the buffer's dump and the window's picture.
PROGRESS_BAR = (PROGRESS_ORIGIN[0] + 12, PROGRESS_ORIGIN[1] + 58, PROGRESS_ORIGIN[0] + 328, PROGRESS_ORIGIN[1] + 76)
# The inside of the bar's right end: white until the bar is full.
BAR_END = (PROGRESS_ORIGIN[0] + 266, PROGRESS_ORIGIN[1] + 67)
# The message box of the game window, frame and shadow included.
MESSAGE_BOX = window_box((64, 326, 576, 390))


def data_folders(args):
    """Where the game keeps its tables on this host (the folders that may hold one)."""
    if not args.wine:
        return [os.path.join(os.environ["XDG_DATA_HOME"], "tolka")]
    users = os.path.join(os.environ["WINEPREFIX"], "drive_c", "users")
    found = glob.glob(os.path.join(users, "*", "AppData", "Local", "Tolka"))
    found += glob.glob(os.path.join(users, "*", "Local Settings", "Application Data", "Tolka"))
    return found


def table_files(args):
    return [f for d in data_folders(args) for f in glob.glob(os.path.join(d, "endgame-*"))]


def progress_shown(g, image):
    return find_mask(full_mask(image, PROGRESS_AREA), g.text.mask(STATIC_TEXT_FONT, PREPARING)) is not None


def content_bottom(image):
    """Where the progress window's white content ends, down its left margin."""
    x, y = PROGRESS_ORIGIN[0] + 5, PROGRESS_ORIGIN[1]
    while y < SCREEN[1] and image.pixel(x, y) == WHITE:
        y += 1
    return y


def bar_full(image):
    return image.pixel(*BAR_END) != WHITE


def build_under_about(args, g):
    """The About box over the progress window while the build runs: the bar goes on behind it and the
    build ends there; the progress window closes with the box."""
    g.choose_from_menu("apple", MENUS["english"]["apple"][1][0])
    first = g.wait_for("the About box", lambda im: g.dialog_up(im, "about"), timeout=60.0)
    g.park()
    if table_files(args) or bar_full(first):
        # Only a machine far faster than those measured (the build takes some seconds) gets here.
        print("     note: the build ended before the About box came up; the bar under it is not seen moving")
    else:
        moved = g.wait_for("the bar to move under the About box",
                           lambda im: not g.dialog_up(im, "about") or bar_full(im) or
                           im.region(PROGRESS_BAR) != first.region(PROGRESS_BAR), timeout=600.0)
        if not check(g.dialog_up(moved, "about") and moved.region(PROGRESS_BAR) != first.region(PROGRESS_BAR),
                     "the bar and its percentage move on behind the About box"):
            first.save(os.path.join(g.work, "about-first.ppm"))
            moved.save(os.path.join(g.work, "about-moved.ppm"))
    done = g.wait_for("the build to end under the About box",
                      lambda im: not g.dialog_up(im, "about") or (table_files(args) and bar_full(im)), timeout=900.0)
    check(g.dialog_up(done, "about") and table_files(args) != [],
          "the build ends and its table is saved while the About box is up")
    check(progress_shown(g, done) and bar_full(done), "behind the box the progress window shows the full bar")
    g.confirm_by_key("KP_Enter", "about")
    g.wait_for("the progress window to close", lambda im: not progress_shown(g, im), timeout=60.0)
    check(True, "closing the About box closes the finished build's progress window")


def first_build(args):
    # No table from an earlier run.
    for f in table_files(args):
        os.remove(f)
    keys = KEYS["english"]
    g = Game(args, "first-build", " 1 1 0 0 1 0 0")
    try:
        g.answer_language("english")
        g.park()
        image = g.dump()
        check(not progress_shown(g, image), "at level 1 no progress window shows")
        started = time.monotonic()
        shown = g.command_key(keys["levels"][4], "the progress window", lambda im: progress_shown(g, im),
                              timeout=60.0)
        check(True, "Ctrl+G (Grand Master) opens the progress window of the endgame tables")
        bottom = content_bottom(shown)
        check(bottom == PROGRESS_ORIGIN[1] + 112 and bottom + 4 <= MESSAGE_BOX[1],
              "the progress window ends at %d, above the message box (from %d)" % (bottom, MESSAGE_BOX[1]))
        g.compare_window("progress window", moving=PROGRESS_BAR)
        # Cancel stops the build: the window goes and no file is left.
        g.click(CANCEL)
        g.park()
        g.wait_for("the progress window to close after Cancel", lambda im: not progress_shown(g, im), timeout=60.0)
        files = [os.path.basename(f) for f in table_files(args)]
        check(files == [], "Cancel leaves no file in the data folder (%s)" % files)
        # Choosing the level again starts the build again, and this time it runs to its end, most of
        # it under the About box.
        started = time.monotonic()
        g.command_key(keys["levels"][4], "the progress window again", lambda im: progress_shown(g, im), timeout=60.0)
        check(True, "Ctrl+G again opens the progress window again")
        build_under_about(args, g)
        print("     the table of %d stones was built in about %.0f s" % (STONES, time.monotonic() - started))
        files = [os.path.basename(f) for f in table_files(args)]
        check(files == [TABLE], "the data folder holds the table and nothing else (%s)" % files)
        g.compare_window("board after the build")
        code = g.quit(keys)
        check(code == 0, "Quit ends the program with status 0 (%s)" % code)
        text = g.options_file()
        check(text is not None and text.split("\n")[3].split()[5] == "4",
              "Tolka.cfg keeps the Grand Master (%r)" % text)
    finally:
        report_stderr(g)

    g = Game(args, "second-start", " 1 1 0 0 1 4 0")
    try:
        g.answer_language("english")
        g.park()
        # Loaded at start: a few looks over three seconds never see the window.
        deadline = time.monotonic() + 3.0
        seen = False
        while time.monotonic() < deadline:
            seen = seen or progress_shown(g, g.dump())
        check(not seen, "with the table in the data folder no progress window comes at the next start")
        g.command_key(keys["new game"], "the who-starts dialog", lambda im: g.dialog_up(im, "who-starts"))
        choose_who_starts(g, "you")
        before = g.wait_for("the human's turn", g.human_to_move, timeout=120.0)
        # The rightmost pit always reaches the Grand Master's row, so the rules never refuse it.
        g.click(human_pit(5))
        g.park()
        after = g.wait_for("the Grand Master's answer",
                           lambda im: g.human_to_move(im) and im.region((0, 60, SCREEN[0], 360)) !=
                           before.region((0, 60, SCREEN[0], 360)), timeout=120.0)
        check(after is not None, "a move played at level 5 and the Grand Master's answer")
        files = [os.path.basename(f) for f in table_files(args)]
        check(files == [TABLE], "the table is still the only file (%s)" % files)
        code = g.quit_abandoning(keys)
        check(code == 0, "Quit and Yes end the program with status 0 (%s)" % code)
    finally:
        report_stderr(g)


def main():
    args = game_arguments(["first-build"])
    if args is None:
        return SKIP
    # Both runs share one data folder (the SDL host's follows XDG_DATA_HOME; Wine's is the prefix's).
    data = os.path.join(args.work, "endgame-data")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    os.environ["XDG_DATA_HOME"] = data
    os.environ["TOLKA_ENDGAME_STONES"] = str(STONES)
    return run_scenario(first_build, args)


if __name__ == "__main__":
    sys.exit(main())
