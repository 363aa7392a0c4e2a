#!/usr/bin/python3
"""Tolka played as a player would, under a virtual X server: on the SDL host, or (--wine) Tolka.exe
under Wine. Every step is a click or a key; every reading is taken from the screen buffer that F12
dumps, and the X window's picture is compared with that buffer at several moments.

single: a game with the hand and sounds on (French): the language question, New game by its
  command key, the who-starts dialog, the human's pits clicked until the game ends, the end-of-game
  dialog read (stones counted icon by icon, the counts and the title read as text) and closed, the
  next who-starts dialog cancelled, options changed by mouse in the Options menu and a level by its
  command key, Quit, then Tolka.cfg's exact contents and the exit status.
match: a nine-game match with the hand and sounds off at level 0 (English): New Match from the Game
  menu by mouse, then for each game the who-starts dialog, the human's moves made only with the
  space-bar hint, the end-of-game dialog read and closed, and the score sheet checked cell by cell
  against the match record computed here from the games' final stores; the Game menu's enabled
  items during and after the match; the final score sheet again from the Game menu; Quit.

keys: the keys every user confirms with (French): Return answers the language question, Enter
  closes the About box, Return leaves the who-starts dialog (whose item 1 is Cancel) up, and Return
  in the abandon alert takes its framed button "Non" (item 2), so that the game goes on; the game
  is then left by Quit and a click on "Oui".
(single closes its end-of-game dialog with Return, the match its end-of-game dialogs with Enter.)

--wine runs inside scripts/test-windows.sh, which provides DISPLAY, WINEPREFIX and a warm
wineserver; without them the script exits 77 (skipped)."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tolka_screen import (COUNT_FONT, END_OF_GAME_COUNTS, END_OF_GAME_OK, END_OF_GAME_TITLE,  # noqa: E402
                          KEYS, MENU_BAR_HEIGHT, MENUS, MESSAGE_TEXT_BOX, MESSAGES, SCORE_SHEET_OK, SKIP,
                          STATIC_TEXT_FONT, TITLE_FONT, WHO_STARTS_ITEMS, WHO_STARTS_RESULT, Abort, Game, centre, check,
                          dialog_origin, game_arguments, human_pit, human_pit_box, item_box, run_scenario,
                          window_point)
from match_record import MatchRecord, SCORE_SHEET_ITEMS, worked_examples  # noqa: E402

SANITIZER_REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")


# ---- the end-of-game dialog ----

def count_stones(image, box, grey):
    """Stone icons drawn in 8 x 8 squares from the item's top-left, rows 9 pixels apart; the rows
    above the count's text are read. Returns (count, whether every other square is empty)."""
    left, top, right, bottom = box
    squares = []
    for row in range(4):
        y = top + 9 * row
        x = left
        while x + 8 <= right:
            squares.append(image.region((x, y, x + 8, y + 8)))
            x += 8
    blank = bytes(grey) * 64
    icon = squares[0] if squares[0] != blank else None
    n = 0
    while icon is not None and n < len(squares) and squares[n] == icon:
        n += 1
    return n, all(s == blank for s in squares[n:])


def read_end_of_game(g, image):
    """The six counts of the end-of-game dialog, checked for consistency; returns them by item."""
    origin = dialog_origin("end-of-game")
    grey = image.pixel(origin[0] + 2, origin[1] + 2)
    counts = {}
    for item, rect in END_OF_GAME_COUNTS.items():
        box = item_box("end-of-game", rect)
        n, clean = count_stones(image, box, grey)
        counts[item] = n
        check(clean, "end of game: item %d draws %d stone icons in a row and nothing else above its count" % (item, n))
        text = image.ink((box[2] - 40, box[1] + 36, box[2], box[3]))
        check(text == g.text.mask(COUNT_FONT, str(n)), "end of game: item %d writes its count %d" % (item, n))
    human, computer = counts[4], counts[7]
    check(counts[2] + counts[3] == human and counts[5] + counts[6] == computer and human + computer == 48,
          "end of game: captured + rest = total for each side, the totals sum to 48 (%s)" % counts)
    winner = 18 if human > computer else 17 if computer > human else 19
    title = MESSAGES[g.language][winner]
    box = item_box("end-of-game", END_OF_GAME_TITLE)
    ink = image.ink((box[0], box[1], box[2], box[3] + 8))
    check(ink == g.text.mask(TITLE_FONT, title), "end of game: the title reads %r (%d to %d)" % (title, human, computer))
    return counts


def close_end_of_game(g, key=None):
    """By a click on OK, or by a key that gives the default item."""
    if key is not None:
        g.confirm_by_key(key, "end-of-game")
        return
    g.click(centre(item_box("end-of-game", END_OF_GAME_OK)))
    g.park()
    g.wait_for("the end-of-game dialog to close", lambda im: not g.dialog_up(im, "end-of-game"), timeout=30.0)


# ---- playing ----

def play(g, move, what, timeout):
    """Waits for each of the human's turns and makes a move there with move(k, image) (k counts
    them); returns the image of the end-of-game dialog. Nothing is typed or clicked while a dialog
    is up or the computer plays."""
    deadline = time.monotonic() + timeout
    moves, started = 0, time.monotonic()
    while time.monotonic() < deadline:
        image = g.dump(timeout=max(1.0, deadline - time.monotonic()))
        if g.dialog_up(image, "end-of-game"):
            print("     %s: %d moves in %.1f s" % (what, moves, time.monotonic() - started), flush=True)
            return image
        if g.human_to_move(image):
            move(moves, image)
            moves += 1
        else:
            time.sleep(0.05)
    raise Abort("%s did not end within %.0f s" % (what, timeout))


def choose_who_starts(g, choice):
    """Clicks a player in the who-starts dialog and reads the draw while it is shown (the program
    waits two seconds without reading its messages, so the window's picture is read): item 2 says
    who moves first, and a small stone marks the chosen player's picture when it is the human.
    Returns True when the human moves first, None when the draw was not caught on the screen."""
    before = g.dump()
    picture = item_box("who-starts", WHO_STARTS_ITEMS[choice])
    mark = (picture[0] + 28, picture[1] + 40, picture[0] + 36, picture[1] + 48)
    result = item_box("who-starts", WHO_STARTS_RESULT)
    texts = [MESSAGES[g.language][13], MESSAGES[g.language][14]]
    g.click(centre(picture))
    g.park()
    human_first = None
    deadline = time.monotonic() + 5.0
    while time.monotonic() < deadline and human_first is None:
        shot = g.screenshot()
        if shot is None or shot.width != before.width:
            continue
        ink = shot.ink(result)
        for text, first in zip(texts, (True, False)):
            if ink == g.text.mask(STATIC_TEXT_FONT, text):
                human_first = first
                marked = shot.region(mark) != before.region(mark)
                check(marked == first, "who starts: %r, the chosen picture %s the stone mark"
                      % (text, "has" if marked else "lacks"))
    g.wait_for("the game to start", lambda im: not g.dialog_up(im, "who-starts"), timeout=30.0)
    if human_first is None:
        print("     the draw's result was not caught on the screen in its two seconds")
    return human_first


# ---- single game ----

def single(args):
    g = Game(args, "single", " 1 1 1 1 1 0 0")
    keys = KEYS["french"]
    try:
        g.answer_language("french")
        g.park()
        empty = g.compare_window("board before the first game")
        g.command_key(keys["new game"], "the who-starts dialog", lambda im: g.dialog_up(im, "who-starts"))
        g.compare_window("who-starts dialog")
        choose_who_starts(g, "you")

        compared, next_pit = [], [0]

        def click_next_pit(k, image):
            if k == 0:
                g.check_title(image, 21)
            if not compared:
                compared.append(g.compare_window("board during the game"))
            # The next pit, in turn, that does not look like an empty pit of the board before the game.
            pits = [(next_pit[0] + d) % 6 for d in range(6)]
            full = [p for p in pits if image.region(human_pit_box(p)) != empty.region(human_pit_box(p))]
            pit = full[0] if full else pits[0]
            next_pit[0] = pit + 1
            g.click(human_pit(pit))
            g.park()

        end = play(g, click_next_pit, "the single game", timeout=400.0)
        read_end_of_game(g, end)
        g.compare_window("end-of-game dialog")
        close_end_of_game(g, "Return")
        g.wait_for("the next who-starts dialog", lambda im: g.dialog_up(im, "who-starts"), timeout=30.0)
        check(True, "after the game the who-starts dialog opens again")
        g.click(centre(item_box("who-starts", WHO_STARTS_ITEMS["cancel"])))
        g.park()
        idle = g.wait_for("no dialog after Cancel", lambda im: g.any_dialog(im) is None, timeout=30.0)
        g.check_title(idle, 20)

        # Options: two by mouse, a level by its command key (level 3: depth 8, messages off), then level 5.
        items = MENUS["french"]["options"][1]
        g.choose_from_menu("options", items[3])   # Sons
        g.choose_from_menu("options", items[4])   # Main animée
        before = g.dump()
        check(g.message_box_ink(before) != [], "with messages on the idle board shows the message box")
        # Level 3 switches the messages off: the message box goes at the next update.
        paper = window_point((MESSAGE_TEXT_BOX[0], MESSAGE_TEXT_BOX[1]))
        g.command_key(keys["levels"][2], "the message box to go",
                      lambda im: im.pixel(*paper) != before.pixel(*paper))
        # The fifth level, by mouse: its item is in the menu and is kept in the file as level 4.
        g.choose_from_menu("options", items[11])  # Niveau 5 : grand maître
        code = g.quit(keys)
        check(code == 0, "Quit ends the program with status 0 (%s)" % code)
        text = g.options_file()
        check(text == "TOLKA_1_0\n_\n_\n 1 1 0 0 0 4 0\n", "Tolka.cfg holds the options and the level: %r" % text)
    finally:
        report_stderr(g)


def report_stderr(g):
    text = g.finish()
    reports = [line for line in text.splitlines() if any(r in line for r in SANITIZER_REPORTS)]
    check(not reports, "no sanitizer report (%s)" % (reports[:3],))
    if reports:
        print(text[-4000:])


# ---- match ----

def read_score_sheet(g, image, record, what):
    """Every filled cell reads its number, every other cell is empty, item 84 the result."""
    expected = record.items(MESSAGES[g.language])
    wrong = []
    for item, rect in SCORE_SHEET_ITEMS.items():
        want = expected.get(item, "")
        if item == 84 and want == "":
            want = MESSAGES[g.language]["no match"]
        box = item_box("score-sheet", rect)
        ink = image.ink(box)
        if ink != g.text.mask(STATIC_TEXT_FONT, want):
            wrong.append((item, want))
    check(not wrong, "score sheet %s: every cell as the match record says (wrong: %s)" % (what, wrong[:6]))
    return not wrong


def close_score_sheet(g):
    g.click(centre(item_box("score-sheet", SCORE_SHEET_OK)))
    g.park()
    g.wait_for("the score sheet to close", lambda im: not g.dialog_up(im, "score-sheet"), timeout=30.0)


def game_menu_state(g, expect_enabled, expect_disabled, what):
    """Opens the Game menu with the button held, reads which items are drawn enabled, lets go off it."""
    image, title_box = g.open_menu("game")
    items = MENUS[g.language]["game"][1]
    enabled = [t for t in expect_enabled if g.find_item(image, items[t - 1], MENU_BAR_HEIGHT)]
    disabled = [t for t in expect_disabled if not g.find_item(image, items[t - 1], MENU_BAR_HEIGHT)]
    g.let_go_of_menu(items[expect_enabled[0] - 1])
    check(enabled == list(expect_enabled) and disabled == list(expect_disabled),
          "%s: Game items %s enabled (%s), %s dimmed (%s)" % (what, expect_enabled, enabled, expect_disabled, disabled))


def match(args):
    g = Game(args, "match", " 1 1 0 0 1 0 0")
    keys = KEYS["english"]
    record = MatchRecord()
    wrong = worked_examples()
    check(not wrong, "the match record computed here scores the rules' worked examples (wrong: %s)" % wrong)
    try:
        g.answer_language("english")
        g.park()
        g.choose_from_menu("game", MENUS["english"]["game"][1][4])   # New Match
        for number in range(9):
            started = time.monotonic()
            g.wait_for("the who-starts dialog of game %d" % (number + 1), lambda im: g.dialog_up(im, "who-starts"),
                       timeout=30.0)
            if number == 0:
                g.compare_window("who-starts dialog")
            choose_who_starts(g, "you" if number % 2 == 0 else "computer")
            checked = []

            def hint(k, image):
                if k == 0:
                    g.check_title(image, 22, number % 3 + 1, number // 3 + 1)
                if number == 0 and not checked:
                    checked.append(1)
                    g.compare_window("board during the match")
                    game_menu_state(g, [6], [4, 5], "during the match")
                    return
                g.key("space")

            end = play(g, hint, "match game %d" % (number + 1), timeout=240.0)
            counts = read_end_of_game(g, end)
            if number == 0:
                g.compare_window("end-of-game dialog")
            close_end_of_game(g, "KP_Enter")
            over = record.record(counts[4], counts[7])
            check(over == (number == 8), "game %d: the match is over after it: %s" % (number + 1, over))
            sheet = g.wait_for("the score sheet after game %d" % (number + 1), lambda im: g.dialog_up(im, "score-sheet"),
                               timeout=30.0)
            if number in (0, 8):
                sheet = g.compare_window("score sheet after game %d" % (number + 1))
            read_score_sheet(g, sheet, record, "after game %d (%d to %d)" % (number + 1, counts[4], counts[7]))
            close_score_sheet(g)
            print("     game %d: %d to %d in %.1f s" % (number + 1, counts[4], counts[7], time.monotonic() - started),
                  flush=True)

        # Outside the match: the next who-starts dialog, cancelled; the Game menu as before a match.
        g.wait_for("the who-starts dialog after the match", lambda im: g.dialog_up(im, "who-starts"), timeout=30.0)
        check(True, "after the ninth game the who-starts dialog opens for a single game")
        g.click(centre(item_box("who-starts", WHO_STARTS_ITEMS["cancel"])))
        g.park()
        idle = g.wait_for("no dialog after Cancel", lambda im: g.any_dialog(im) is None, timeout=30.0)
        g.check_title(idle, 20)
        game_menu_state(g, [4, 5], [6], "after the match")
        g.choose_from_menu("game", MENUS["english"]["game"][1][6])   # Score Sheet, item 7
        sheet = g.wait_for("the score sheet from the Game menu", lambda im: g.dialog_up(im, "score-sheet"), timeout=30.0)
        read_score_sheet(g, sheet, record, "from the Game menu after the match")
        close_score_sheet(g)
        code = g.quit(keys)
        check(code == 0, "Quit ends the program with status 0 (%s)" % code)
        text = g.options_file()
        check(text == "TOLKA_1_0\n_\n_\n 1 1 0 0 1 0 0\n", "Tolka.cfg keeps the options: %r" % text)
    finally:
        report_stderr(g)


# ---- the confirming keys ----

def keys(args):
    g = Game(args, "keys", " 1 1 0 0 1 0 0")
    keys = KEYS["french"]
    try:
        g.wait_for("the language question", lambda im: g.dialog_up(im, "language"), timeout=60.0)
        g.confirm_by_key("Return", "language")
        g.language = "french"
        g.park()
        # Return gave item 1: the menus are the French ones.
        bar = g.dump()
        check(g.menu_title_box(bar, MENUS["french"]["game"][0]) is not None,
              "Return answers the language question with its first button, Fran\u00e7ais")

        g.choose_from_menu("apple", MENUS["french"]["apple"][1][0])
        g.wait_for("the About box", lambda im: g.dialog_up(im, "about"), timeout=30.0)
        g.confirm_by_key("KP_Enter", "about")
        check(True, "Enter closes the About box")

        g.command_key(keys["new game"], "the who-starts dialog", lambda im: g.dialog_up(im, "who-starts"))
        # Its item 1 is Cancel, no default: Return leaves it up, and the click after it starts the game
        # (had Return cancelled, the click would land on an empty board and no turn would come).
        g.key("Return")
        choose_who_starts(g, "you")
        turn = g.wait_for("the human's turn", g.human_to_move, timeout=120.0)
        check(True, "Return does not cancel the who-starts dialog")
        g.command_key(keys["new game"], "the abandon alert", lambda im: g.dialog_up(im, "abandon"))
        g.confirm_by_key("Return", "abandon")
        # "Non" kept the game: the hint still plays a move for the human (after "Oui" the who-starts
        # dialog would be up and the board would stay as it was).
        g.key("space")
        pits = [human_pit_box(p) for p in range(6)]
        g.wait_for("the hint's move after Return said No",
                   lambda im: g.any_dialog(im) is None and any(im.region(b) != turn.region(b) for b in pits),
                   timeout=120.0)
        check(True, "Return in the abandon alert takes its framed button: the game goes on")

        code = g.quit_abandoning(keys)
        check(code == 0, "Quit and Oui end the program with status 0 (%s)" % code)
    finally:
        report_stderr(g)


def main():
    scenarios = {"single": single, "match": match, "keys": keys}
    args = game_arguments(scenarios)
    return SKIP if args is None else run_scenario(scenarios[args.scenario], args)


if __name__ == "__main__":
    sys.exit(main())
