#!/usr/bin/python3
"""Undo and redo, keyboard play, saved games, statistics, two players and the move list, as a
player would: on the SDL host, or (--wine) Tolka.exe under Wine. Every step is a key or a click; every reading is taken from the
screen buffer that F12 dumps.

undo: a single game (English, messages on, hand and sounds off, level 1): three moves made with the
  hint, the board above the message box kept at each of the human's turns; Undo Move by Ctrl+Z
  twice, each time the board exactly as it was one turn earlier and the message "Move taken back";
  Redo Move by Ctrl+Y once, the board exactly as it was after the first undo's move came back; the
  Game menu's Undo and Redo items read enabled; a new move after the redo; Quit and "Yes".
keyboard: a whole game without the mouse (French): Return answers the language question, Ctrl+N the
  who-starts dialog, the left arrow picks "Vous", then at each of the human's turns Tab moves the
  focus mark to a pit that may be played (the mark seen on the board) and Return plays it, until the
  end-of-game dialog, which Return closes; Escape cancels the next who-starts dialog; Ctrl+Q quits.

saved: a single game (French) of two hint moves saved through the layer's save dialog (Return takes
  the proposed partie.tlk in ~/.local/share/tolka/games), the file's header and board checked; New
  game abandons it, Escape cancels the who-starts dialog; Ctrl+O, "p" and Return open the file
  again: the board read back is the one saved, and the game goes on; Quit and "Oui". Under Wine
  the system's save and open boxes, found by their titles: Return alone in the save box writes the
  proposed partie.tlk in Tolka's folder of the user's Documents (so the box opened there with the
  name filled in), and the open box takes the name typed and Return.

statistics: two single games (English, level 1) played with the hint, their results read from the
  end-of-game dialogs; the statistics dialog from the Game menu read item by item against them and
  against Tolka.sta; Reset zeros the dialog and the file; OK; Quit.

two-players: Two Players chosen from the Game menu (French), a game played to its end with the hint
  for whoever is to move, the message box naming Joueur 1 and Joueur 2 in turn, the window title,
  the end-of-game dialog's title naming the winner; nothing counted in the statistics; Quit.

move-list: a single game (English) of two hint moves; Ctrl+L opens the move list, whose rows read
  as numbered moves of You and the Computer in turn with the last one selected; Ctrl+L closes it.

--wine runs inside scripts/test-windows.sh, which provides DISPLAY, WINEPREFIX and a warm
wineserver; without them the script exits 77 (skipped)."""
import json
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tolka_screen import (ABANDON_YES, KEYS, MESSAGE_FONT, MESSAGE_TEXT_BOX, MESSAGES, SKIP, Abort,  # noqa: E402
                          WHO_STARTS_ITEMS, Game, centre, check, item_box,
                          game_arguments, run_scenario, window_box, window_point)
from tolka_screen import (COUNT_FONT, DIALOG_SIZES, END_OF_GAME_COUNTS, END_OF_GAME_TITLE, STATIC_TEXT_FONT,  # noqa: E402
                          BLACK, TITLE_FONT, WHITE, dialog_origin)
from game_templates import item_rects, template_size  # noqa: E402
from tolka_e2e import read_end_of_game, report_stderr  # noqa: E402
from e2e_support import run  # noqa: E402

# The board above the message box (window coordinates): pits, stores and stones.
BOARD_AREA = window_box((0, 32, 640, 318))
UNDONE = {"french": "Coup repris : \u00e0 vous de jouer.", "english": "Move taken back: your turn."}
UNDO_ITEMS = {"french": ["Reprendre le coup", "Rejouer le coup"], "english": ["Undo Move", "Redo Move"]}


def board(image):
    return image.region(BOARD_AREA)


# The middle of the screen, where the file dialogs open over the board.
DIALOG_AREA = window_box((220, 120, 420, 260))
# Where the mouse waits: right of the message box, off every pit and store.
RESTING = window_point((620, 394))
COUNT_FONT_BOX = (20, 14)  # the count box's text


def rest(g):
    g.move(RESTING)


def pit_corner(pit):
    """A point near a pit's top-left corner (window coordinates): the count box drawn there stays
    clear of the landing mark in the pit's middle."""
    column = pit if pit <= 5 else 11 - pit
    return window_point((35 + 95 * column + 6, (175 if pit <= 5 else 80) + 6))


def read_counts(g):
    """The twelve pits' counts as the player sees them: the mouse on each pit, the hover help read
    (the computer's pits say their count; an empty pit of the human's says so) and the count box
    for the human's others. The mouse rests again afterwards, the hover help back to message 10."""
    m = MESSAGES[g.language]
    human = {m[5] + m[k]: k for k in (6, 7, 8, 24, 31)}
    human_masks = g.text.masks(MESSAGE_FONT, list(human))
    computer_masks = g.text.masks(MESSAGE_FONT, [m[9] % n for n in range(49)])
    digit_masks = g.text.masks(COUNT_FONT_BOX, [str(n) for n in range(1, 49)])
    counts = []
    for pit in range(12):
        corner = pit_corner(pit)
        g.move(corner)

        def described(im, pit=pit):
            ink = im.ink(window_box(MESSAGE_TEXT_BOX))
            return ink in (human_masks if pit <= 5 else computer_masks)
        image = g.wait_for("the hover help of pit %d" % pit, described, timeout=30.0)
        ink = image.ink(window_box(MESSAGE_TEXT_BOX))
        if pit > 5:
            counts.append(computer_masks.index(ink))
            continue
        if human_masks.index(ink) == list(human).index(m[5] + m[24]):
            counts.append(0)
            continue
        # The count box's text, inside its frame: 32 x 16 from the mouse's point.
        x, y = corner
        box = (x + 1, y + 1, x + 31, y + 15)
        image = g.wait_for("the count box of pit %d" % pit, lambda im, box=box: im.ink(box) in digit_masks,
                           timeout=30.0)
        counts.append(digit_masks.index(image.ink(box)) + 1)
    rest(g)
    g.wait_for("the hover help off the pits", g.human_to_move, timeout=30.0)
    return counts


def engine_successors(engine, position):
    """Every board the engine reaches from `position` (12 pit counts and 2 stores) by one move of
    the human and one reply of the computer (or its pass), as pit counts."""
    def moves(side, full):
        out = []
        for pit in range(6):
            result = subprocess.run([engine, "move", "--rules", "standard", "--side", str(side), "--pit", str(pit)] +
                                    [str(n) for n in full], stdout=subprocess.PIPE, check=True, timeout=60)
            answer = json.loads(result.stdout)
            if answer["legal"]:
                out.append(answer["board"])
        return out
    reached = []
    for after in moves(0, position):
        replies = moves(1, after)
        reached += [b[:12] for b in replies] if replies else [after[:12]]
    return reached


def human_turn_after(g, before, what):
    """The next human turn whose board differs from `before`'s."""
    return g.wait_for(what, lambda im: g.human_to_move(im) and board(im) != board(before), timeout=120.0)


def undo(args):
    g = Game(args, "undo", " 1 1 0 0 1 0 0")
    keys = KEYS["english"]
    try:
        g.answer_language("english")
        rest(g)
        g.command_key(keys["new game"], "the who-starts dialog", lambda im: g.dialog_up(im, "who-starts"))
        g.click(centre(item_box("who-starts", WHO_STARTS_ITEMS["you"])))  # the draw still decides
        rest(g)
        turns = [g.wait_for("the human's first turn", g.human_to_move, timeout=120.0)]
        counts = [read_counts(g)]
        for k in range(3):
            g.key("space")
            turns.append(human_turn_after(g, turns[-1], "the human's turn after hint %d" % (k + 1)))
            counts.append(read_counts(g))
        print("     boards read: %s" % counts, flush=True)
        check(all(sum(c) <= 48 for c in counts), "three moves played with the hint, the counts read")
        if args.engine:
            # The moves do not depend on how the captured stones are split between the stores.
            for k in (1, 2):
                before = counts[k] + [48 - sum(counts[k]), 0]
                check(counts[k + 1] in engine_successors(args.engine, before),
                      "the board after move %d is one the engine reaches from the one before" % (k + 1))

        # Ctrl+Z twice: each shows the counts of one turn earlier, and says so.
        undone = []
        for k, want in ((1, 2), (2, 1)):
            shown = g.command_key("z", "undo %d" % k, lambda im: g.message_is(im, UNDONE["english"]))
            undone.append(shown)
            got = read_counts(g)
            check(got == counts[want], "undo %d: the board of one turn earlier (%s, want %s)" % (k, got, counts[want]))
        # The Game menu offers both now.
        image, _ = g.open_menu("game")
        found = [g.find_item(image, text, 20) is not None for text in UNDO_ITEMS["english"]]
        g.let_go_of_menu(UNDO_ITEMS["english"][0])
        rest(g)
        check(found == [True, True], "after two undos the Game menu's Undo Move and Redo Move are enabled (%s)" % found)
        # Ctrl+Y once: the moves come back, played again, the stones exactly where the first undo showed them.
        g.wait_for("the hover help off the pits", g.human_to_move, timeout=30.0)
        redone = g.command_key("y", "the redo", lambda im: g.human_to_move(im) and board(im) == board(undone[0]),
                               timeout=120.0)
        check(g.any_dialog(redone) is None, "redo: the board exactly as the first undo showed it")
        got = read_counts(g)
        check(got == counts[2], "redo: the counts of the turn the first undo went back from (%s)" % got)
        # A new move after the redo is played as usual.
        g.key("space")
        human_turn_after(g, redone, "the human's turn after the move following the redo")
        check(True, "the game goes on after a redo")
        code = g.quit_abandoning(keys)
        check(code == 0, "Quit and Yes end the program with status 0 (%s)" % code)
    finally:
        report_stderr(g)


def focus_mark_on(image, pit):
    """The focus mark's top edge, three black rows inset 3 in the pit, is drawn over the pit."""
    left, top, right, _ = window_box((35 + 95 * pit, 175, 130 + 95 * pit, 270))
    return image.uniform((left + 3, top + 3, right - 3, top + 6), BLACK)


def hover_texts(language):
    m = MESSAGES[language]
    return [m[10], m[13]] + [m[5] + m[k] for k in (6, 7, 8, 24, 31)]


def keyboard(args):
    g = Game(args, "keyboard", " 1 1 0 0 1 0 0")
    keys = KEYS["french"]
    try:
        g.wait_for("the language question", lambda im: g.dialog_up(im, "language"), timeout=60.0)
        g.confirm_by_key("Return", "language")
        g.language = "french"
        rest(g)  # the mouse stays here from now on
        g.command_key(keys["new game"], "the who-starts dialog", lambda im: g.dialog_up(im, "who-starts"))
        g.key("Left")
        g.wait_for("the game to start", lambda im: not g.dialog_up(im, "who-starts"), timeout=30.0)
        masks = g.text.masks(MESSAGE_FONT, hover_texts("french"))

        def waiting(im):
            return g.any_dialog(im) is None and im.ink(window_box(MESSAGE_TEXT_BOX)) in masks

        moves, marks, deadline = 0, 0, time.monotonic() + 500.0
        image = g.wait_for("the human's first turn", waiting, timeout=120.0)
        while time.monotonic() < deadline:
            if g.dialog_up(image, "end-of-game"):
                break
            g.key("Tab")
            # The mark is on one of the human's pits (it may have been there already, when the pit
            # kept from the last turn is the only one to play).
            try:
                marked = g.wait_for("the focus mark", lambda im: any(focus_mark_on(im, p) for p in range(6))
                                    or g.dialog_up(im, "end-of-game"), timeout=30.0)
                if not g.dialog_up(marked, "end-of-game"):
                    if marks == 0:
                        marked.save(os.path.join(g.work, "focus-mark.ppm"))
                    marks += 1
            except Abort:
                marked = image
            g.key("Return")
            before = marked
            image = g.wait_for("the next turn or the end", lambda im: g.dialog_up(im, "end-of-game") or
                               (waiting(im) and board(im) != board(before)), timeout=120.0)
            moves += 1
        else:
            raise Abort("the keyboard game did not end")
        check(moves > 0 and marks == moves, "the whole game played by Tab and Return: %d moves, the mark seen %d times"
              % (moves, marks))
        read_end_of_game(g, image)
        g.confirm_by_key("Return", "end-of-game")
        g.wait_for("the next who-starts dialog", lambda im: g.dialog_up(im, "who-starts"), timeout=30.0)
        g.key("Escape")
        g.wait_for("no dialog after Escape", lambda im: g.any_dialog(im) is None, timeout=30.0)
        check(True, "Escape cancels the who-starts dialog")
        code = g.quit(keys)
        check(code == 0, "Ctrl+Q ends the program with status 0 (%s)" % code)
    finally:
        report_stderr(g)


def wine_games_folder():
    """Tolka's folder in the Wine user's Documents (the shell's Personal folder, as the registry
    names it, with "Tolka"), as a Unix path; None when Wine does not say."""
    key = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders"
    found = run("wine", "reg", "query", key, "/v", "Personal", timeout=120).stdout.decode("latin-1")
    m = re.search(r"Personal\s+REG_\w+\s+(.+?)\s*$", found, re.M)
    if m is None:
        return None
    # The value names %USERPROFILE%: cmd expands it.
    expanded = run("wine", "cmd", "/c", "echo", m.group(1), timeout=120).stdout.decode("latin-1").strip()
    unix = run("winepath", "-u", expanded + "\\Tolka", timeout=120).stdout.decode("latin-1").strip()
    return unix or None


def ere(text):
    """text as a POSIX extended regular expression matching itself (xdotool's --name)."""
    return "".join("\\" + c if c in ".[]()*+?{}|^$\\" else c for c in text)


def system_box(g, title, timeout=60.0):
    """The system's file box titled `title` (its own X window under Wine), once it is drawn: two
    pictures of it alike and not blank. None when it does not come."""
    deadline = time.monotonic() + timeout
    previous = None
    while time.monotonic() < deadline:
        if g.proc.poll() is not None:
            raise Abort("the program ended (status %s)" % g.proc.returncode)
        ids = run("xdotool", "search", "--onlyvisible", "--name", "^%s$" % ere(title)).stdout.decode().split()
        if ids:
            shot = run("import", "-window", ids[0], "-depth", "8", "ppm:-").stdout
            if shot and shot == previous and len(set(shot[-len(shot) // 2:])) > 1:
                return ids[0], shot
            previous = shot
        else:
            previous = None
        time.sleep(0.2)
    # What there is instead, for the log.
    names = [run("xdotool", "getwindowname", w).stdout.decode("latin-1").strip()
             for w in run("xdotool", "search", "--onlyvisible", "--name", ".").stdout.decode().split()]
    print("     no box titled %r; visible windows: %s" % (title, names), flush=True)
    shot = run("import", "-window", "root", "-depth", "8", "ppm:-").stdout
    if shot:
        with open(os.path.join(g.work, "no-box-%s.ppm" % re.sub(r"\W+", "-", title)), "wb") as f:
            f.write(shot)
    return None, None


def box_gone(box):
    ids = run("xdotool", "search", "--onlyvisible", "--name", ".").stdout.decode().split()
    return box not in ids


def answer_system_box(g, box, keys, done, what, timeout=30.0):
    """Types `keys` (xdotool key names) into the box and waits for done(); typed again only while
    the box is still up after a long wait (a key lost on the way)."""
    for attempt in range(3):
        for k in keys:
            run("xdotool", "key", "--window", box, k)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if done():
                return True
            time.sleep(0.1)
        if box_gone(box):
            return False
        print("     %s: the box stayed up (attempt %d)" % (what, attempt + 1), flush=True)
    return False


def save_by_system_box(g, saved_file):
    """Windows: Save game… shows the system's save box with the prompt as its title; Return alone
    takes the name it proposes in the folder it opened in."""
    m = MESSAGES["french"]
    g.choose_from_menu("game", "Enregistrer la partie\u2026")
    box, shot = system_box(g, m[34])
    if not check(box is not None, "Save game shows the system's save box titled %r" % m[34]):
        raise Abort()
    with open(os.path.join(g.work, "save-box.ppm"), "wb") as f:
        f.write(shot)
    written = answer_system_box(g, box, ["Return"], lambda: os.path.exists(saved_file) and box_gone(box),
                                "the save box")
    check(written, "Return alone in the save box writes the proposed partie.tlk in %s (the box opened there with "
          "the name filled in)" % os.path.dirname(saved_file))


def open_by_system_box(g):
    """Windows: Ctrl+O shows the system's open box, titled by the prompt's first part; the name is
    typed and Return opens it from the folder the box opened in."""
    title = MESSAGES["french"][35].split("|")[0]
    box = None
    for attempt in range(3):
        g.key("ctrl+o")
        box, _ = system_box(g, title, timeout=30.0)
        if box is not None:
            break
        print("     the open box did not come after Ctrl+O (attempt %d)" % (attempt + 1), flush=True)
    if not check(box is not None, "Ctrl+O shows the system's open box titled %r" % title):
        raise Abort()
    run("xdotool", "type", "--window", box, "--delay", "60", "partie.tlk")
    closed = answer_system_box(g, box, ["Return"], lambda: box_gone(box), "the open box")
    check(closed, "the name typed and Return close the open box")


def saved(args):
    g = Game(args, "saved", " 1 1 0 0 1 0 0")
    keys = KEYS["french"]
    if args.wine:
        games = wine_games_folder()
        if not check(games is not None, "Wine names the user's Documents folder"):
            g.finish()
            return
    else:
        games = os.path.join(g.work, "home", ".local", "share", "tolka", "games")
    saved_file = os.path.join(games, "partie.tlk")
    # The prefix's Documents outlive a run: a file left there would bring the box's replace question.
    if os.path.exists(saved_file):
        os.remove(saved_file)
    try:
        g.answer_language("french")
        rest(g)
        g.command_key(keys["new game"], "the who-starts dialog", lambda im: g.dialog_up(im, "who-starts"))
        g.click(centre(item_box("who-starts", WHO_STARTS_ITEMS["you"])))
        rest(g)
        turn = g.wait_for("the human's first turn", g.human_to_move, timeout=120.0)
        for k in range(2):
            g.key("space")
            turn = human_turn_after(g, turn, "the human's turn after hint %d" % (k + 1))
        counts = read_counts(g)

        if args.wine:
            save_by_system_box(g, saved_file)
        else:
            # Save: the layer's save dialog proposes partie.tlk in the saved-games folder; Return takes it.
            before = g.dump()
            g.choose_from_menu("game", "Enregistrer la partie\u2026")
            g.wait_for("the save dialog", lambda im: im.region(DIALOG_AREA) != before.region(DIALOG_AREA),
                       timeout=30.0)
            g.key("Return")
            deadline = time.monotonic() + 30.0
            while time.monotonic() < deadline and not os.path.exists(saved_file):
                time.sleep(0.1)
            check(os.path.exists(saved_file), "Return in the save dialog writes partie.tlk in the saved-games folder")
        if not os.path.exists(saved_file):
            raise Abort("no saved game")
        with open(saved_file) as f:
            text = f.read()
        lines = text.split("\n")
        check(lines[0] == "Tolka saved game" and lines[1] == "version 1" and lines[2] == "rules standard"
              and lines[5] == "match none", "the file starts with its header, version, rules and match: %r" % lines[:6])
        check(lines[8].startswith("board ") and [int(n) for n in lines[8].split()[1:13]] == counts,
              "the file's board is the one on the screen (%s)" % lines[8])
        rest(g)
        g.wait_for("the human's turn after saving", g.human_to_move, timeout=30.0)

        # A new game abandons it (Oui), its who-starts dialog is cancelled (Escape).
        g.command_key(keys["new game"], "the abandon alert", lambda im: g.dialog_up(im, "abandon"))
        g.click(centre(item_box("abandon", ABANDON_YES)))
        rest(g)
        g.wait_for("the who-starts dialog", lambda im: g.dialog_up(im, "who-starts"), timeout=30.0)
        g.key("Escape")
        idle = g.wait_for("no dialog after Escape", lambda im: g.any_dialog(im) is None, timeout=30.0)

        if args.wine:
            open_by_system_box(g)
        else:
            # Open: Ctrl+O, "p" picks partie.tlk, Return opens it; the game goes on from where it was saved.
            g.command_key("o", "the open dialog", lambda im: im.region(DIALOG_AREA) != idle.region(DIALOG_AREA))
            g.key("p")
            time.sleep(0.3)
            g.key("Return")
        rest(g)
        # The human's turn, the message box saying so or that the game was opened (until the
        # mouse next moves over the board).
        g.wait_for("the opened game's turn", lambda im: g.any_dialog(im) is None and board(im) != board(idle)
                   and (g.human_to_move(im) or g.message_is(im, MESSAGES["french"][44])), timeout=60.0)
        got = read_counts(g)
        check(got == counts, "the opened game shows the board it was saved with (%s)" % got)
        opened = g.dump()
        g.key("space")
        human_turn_after(g, opened, "the human's turn after a move in the opened game")
        check(True, "the opened game goes on")
        code = g.quit_abandoning(keys)
        check(code == 0, "Quit and Oui end the program with status 0 (%s)" % code)
    finally:
        report_stderr(g)


STATISTICS_ITEMS = item_rects(12004, "dialogs.yaml")
DIALOG_SIZES["statistics"] = template_size("DLOG", 12004, "dialogs.yaml")


def statistics_up(g, image):
    """The statistics dialog: its content's corners in the dialog grey and its OK button drawn."""
    left, top = dialog_origin("statistics")
    width, height = DIALOG_SIZES["statistics"]
    grey = image.pixel(left + 2, top + 2)
    corners = [(left + 2, top + 2), (left + width - 3, top + 2), (left + 2, top + height - 3),
               (left + width - 3, top + height - 3)]
    if any(image.pixel(x, y) != grey for x, y in corners) or grey[0] != grey[1] or grey[1] != grey[2]:
        return False
    box = item_box("statistics", STATISTICS_ITEMS[1])
    return image.ink(box) != []


def read_statistics(g, image):
    """The counts of items 3 to 32 and the texts of items 33 and 34 as (counts, matches, capture)."""
    number_masks = g.text.masks(STATIC_TEXT_FONT, [str(n) for n in range(100)])
    counts = []
    for item in range(3, 33):
        ink = image.ink(item_box("statistics", STATISTICS_ITEMS[item]))
        counts.append(number_masks.index(ink) if ink in number_masks else None)
    m = MESSAGES["english"]
    matches_masks = g.text.masks(STATIC_TEXT_FONT, [m[45] % n for n in range(10)])
    capture_masks = g.text.masks(STATIC_TEXT_FONT, [m[46] % n for n in range(49)])
    ink = image.ink(item_box("statistics", STATISTICS_ITEMS[33]))
    matches = matches_masks.index(ink) if ink in matches_masks else None
    ink = image.ink(item_box("statistics", STATISTICS_ITEMS[34]))
    capture = capture_masks.index(ink) if ink in capture_masks else None
    return counts, matches, capture


def statistics_file(g):
    path = os.path.join(os.path.dirname(g.cfg), "Tolka.sta")  # beside Tolka.cfg on either host
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return None


def statistics(args):
    g = Game(args, "statistics", " 1 1 0 0 1 0 0")
    keys = KEYS["english"]
    try:
        g.answer_language("english")
        rest(g)
        results = []
        for number in range(2):
            g.command_key(keys["new game"], "the who-starts dialog of game %d" % (number + 1),
                          lambda im: g.dialog_up(im, "who-starts"))
            g.click(centre(item_box("who-starts", WHO_STARTS_ITEMS["you"])))
            rest(g)
            deadline = time.monotonic() + 400.0
            while True:
                image = g.dump()
                if g.dialog_up(image, "end-of-game"):
                    break
                if time.monotonic() > deadline:
                    raise Abort("game %d did not end" % (number + 1))
                if g.human_to_move(image):
                    g.key("space")
                    g.wait_for("the hint's move", lambda im, image=image: board(im) != board(image)
                               or g.dialog_up(im, "end-of-game"), timeout=120.0)
                else:
                    time.sleep(0.05)
            counts = read_end_of_game(g, image)
            results.append((counts[4] > counts[7]) - (counts[4] < counts[7]))
            g.confirm_by_key("Return", "end-of-game")
            g.wait_for("the next who-starts dialog", lambda im: g.dialog_up(im, "who-starts"), timeout=30.0)
            g.key("Escape")
            g.wait_for("no dialog after Escape", lambda im: g.any_dialog(im) is None, timeout=30.0)
        won, lost = results.count(1), results.count(-1)
        drawn = 2 - won - lost

        g.choose_from_menu("game", "Statistics\u2026")
        shown = g.wait_for("the statistics dialog", lambda im: statistics_up(g, im), timeout=30.0)
        shown.save(os.path.join(g.work, "statistics-dialog.ppm"))
        counts, matches, capture = read_statistics(g, shown)
        want = [won, drawn, lost] + [0] * 27
        check(counts == want, "after two games at level 1 the dialog counts %s (%s)" % (want[:3], counts[:6]))
        check(matches == 0 and capture is not None, "no match won; the longest capture is %s stones" % capture)
        text = statistics_file(g)
        check(text is not None and text.split("\n")[1] == "standard 0 %d %d %d" % (won, drawn, lost)
              and ("capture %d" % capture) in text, "Tolka.sta holds the same: %r" % (text or "")[:60])
        # Reset: every count back to zero, on the screen and in the file.
        g.click(centre(item_box("statistics", STATISTICS_ITEMS[2])))
        rest(g)
        reset = g.wait_for("the counts reset", lambda im: read_statistics(g, im) == ([0] * 30, 0, 0), timeout=30.0)
        check(statistics_up(g, reset), "Reset zeros every count and the dialog stays")
        text = statistics_file(g) or ""
        check(text.split("\n")[1:2] == ["standard 0 0 0 0"] and "capture 0" in text, "Tolka.sta is reset too")
        g.click(centre(item_box("statistics", STATISTICS_ITEMS[1])))
        rest(g)
        g.wait_for("the statistics dialog to close", lambda im: not statistics_up(g, im), timeout=30.0)
        code = g.quit(keys)
        check(code == 0, "Ctrl+Q ends the program with status 0 (%s)" % code)
    finally:
        report_stderr(g)


def two_players(args):
    g = Game(args, "two-players", " 1 1 0 0 1 0 0")
    keys = KEYS["french"]
    m = MESSAGES["french"]
    try:
        g.answer_language("french")
        rest(g)
        g.choose_from_menu("game", "Deux joueurs")
        g.command_key(keys["new game"], "the who-starts dialog", lambda im: g.dialog_up(im, "who-starts"))
        g.click(centre(item_box("who-starts", WHO_STARTS_ITEMS["you"])))
        rest(g)
        turn_masks = g.text.masks(MESSAGE_FONT, [m[53], m[54], m[10], m[13]])
        players_seen = set()
        deadline, moves = time.monotonic() + 500.0, 0
        image = g.wait_for("the first turn", lambda im: g.any_dialog(im) is None and
                           im.ink(window_box(MESSAGE_TEXT_BOX)) in turn_masks, timeout=120.0)
        check(g.title_is(image, m[52]), "the window title reads %r" % m[52])
        while not g.dialog_up(image, "end-of-game"):
            if time.monotonic() > deadline:
                raise Abort("the two-player game did not end")
            ink = image.ink(window_box(MESSAGE_TEXT_BOX))
            if ink in turn_masks[:2]:
                players_seen.add(turn_masks.index(ink) + 1)
            g.key("space")  # the hint plays for whoever is to move
            before = image
            image = g.wait_for("the next turn or the end", lambda im: g.dialog_up(im, "end-of-game") or
                               (g.any_dialog(im) is None and board(im) != board(before)
                                and im.ink(window_box(MESSAGE_TEXT_BOX)) in turn_masks), timeout=120.0)
            moves += 1
        check(players_seen == {1, 2}, "the message box names whose turn it is, Joueur 1 and Joueur 2 (%s) over %d moves"
              % (sorted(players_seen), moves))
        # The end-of-game dialog as in a game against the computer, its title naming the winner.
        counts = {}
        for item, rect in END_OF_GAME_COUNTS.items():
            box = item_box("end-of-game", rect)
            text_box = (box[2] - 40, box[1] + 36, box[2], box[3])
            masks = g.text.masks(COUNT_FONT, [str(n) for n in range(49)])
            ink = image.ink(text_box)
            counts[item] = masks.index(ink) if ink in masks else None
        one, two = counts[4], counts[7]
        check(one is not None and two is not None and one + two == 48, "end of game: the totals %s and %s make 48"
              % (one, two))
        title = m[48] if one > two else m[49] if two > one else m[19]
        box = item_box("end-of-game", END_OF_GAME_TITLE)
        ink = image.ink((box[0], box[1], box[2], box[3] + 8))
        check(ink == g.text.mask(TITLE_FONT, title), "end of game: the title reads %r (%s to %s)" % (title, one, two))
        g.confirm_by_key("Return", "end-of-game")
        g.wait_for("the next who-starts dialog", lambda im: g.dialog_up(im, "who-starts"), timeout=30.0)
        g.key("Escape")
        g.wait_for("no dialog after Escape", lambda im: g.any_dialog(im) is None, timeout=30.0)
        text = statistics_file(g)
        check(text is None or "standard 0 0 0 0" in text, "a game of two players is not counted in the statistics")
        code = g.quit(keys)
        check(code == 0, "Ctrl+Q ends the program with status 0 (%s)" % code)
    finally:
        report_stderr(g)


# The move list's window on the 648 x 450 screen: over the board's right part, 260 x 340 from (380, 62).
MOVE_LIST_CONTENT = (380, 62, 640 - 15, 402)


def move_list_rows(g, image, count, row_height):
    """The ink of the list's first rows, black on white, or white on black for the selected row."""
    rows = []
    for r in range(count):
        box = (MOVE_LIST_CONTENT[0], MOVE_LIST_CONTENT[1] + r * row_height, MOVE_LIST_CONTENT[2],
               MOVE_LIST_CONTENT[1] + (r + 1) * row_height)
        black = image.ink(box)
        white = image.ink(box, WHITE)
        rows.append((black, white))
    return rows


def move_list(args):
    g = Game(args, "move-list", " 1 1 0 0 1 0 0")
    keys = KEYS["english"]
    m = MESSAGES["english"]
    try:
        g.answer_language("english")
        rest(g)
        g.command_key(keys["new game"], "the who-starts dialog", lambda im: g.dialog_up(im, "who-starts"))
        g.click(centre(item_box("who-starts", WHO_STARTS_ITEMS["you"])))
        rest(g)
        turn = g.wait_for("the human's first turn", g.human_to_move, timeout=120.0)
        for k in range(2):
            g.key("space")
            turn = human_turn_after(g, turn, "the human's turn after hint %d" % (k + 1))
        g.command_key("l", "the move list", lambda im: im.region(MOVE_LIST_CONTENT) != turn.region(MOVE_LIST_CONTENT))
        shown = g.dump()
        shown.save(os.path.join(g.work, "move-list.ppm"))
        # Every row is one of the texts a move can have: "n. You: pit p (s stones)", maybe with its
        # capture, or the computer's; the rows are numbered in order and the players alternate.
        texts = {}
        for n in range(1, 8):
            for who in (m[56], m[57]):
                for pit in range(1, 7):
                    for stones in range(1, 13):
                        base = "%d. %s" % (n, who) + (m[61] % (pit, stones) if stones == 1 else m[60] % (pit, stones))
                        texts[base] = (n, who)
                        for captured in range(2, 13):
                            texts[base + m[62] % captured] = (n, who)
        names = list(texts)
        masks = g.text.masks(STATIC_TEXT_FONT, names)
        row_height = 15  # the system font's line
        rows = move_list_rows(g, shown, 7, row_height)
        read, selected = [], []
        for black, white in rows:
            for ink, is_selected in ((black, False), (white, True)):
                if ink in masks:
                    read.append(names[masks.index(ink)])
                    selected.append(is_selected)
                    break
        print("     rows read: %s (selected %s)" % (read, selected), flush=True)
        numbers = [texts[t][0] for t in read]
        players = [texts[t][1] for t in read]
        check(len(read) >= 3 and numbers == list(range(1, len(read) + 1)),
              "the move list shows the moves numbered from 1 (%d rows read)" % len(read))
        check(all(a != b for a, b in zip(players, players[1:])), "the rows alternate between You and Computer")
        check(selected[-1:] == [True] and not any(selected[:-1]), "the current (last) move is selected")
        # Closed by its command again; the board is whole.
        g.command_key("l", "the move list to close",
                      lambda im: im.region(MOVE_LIST_CONTENT) != shown.region(MOVE_LIST_CONTENT))
        check(True, "Ctrl+L closes the move list")
        code = g.quit_abandoning(keys)
        check(code == 0, "Quit and Yes end the program with status 0 (%s)" % code)
    finally:
        report_stderr(g)


def main():
    scenarios = {"undo": undo, "keyboard": keyboard, "saved": saved, "statistics": statistics,
                 "two-players": two_players, "move-list": move_list}
    args = game_arguments(scenarios, lambda parser: parser.add_argument(
        "--engine", help="tolka-engine, to check the boards read against the rules"))
    return SKIP if args is None else run_scenario(scenarios[args.scenario], args)


if __name__ == "__main__":
    sys.exit(main())
