"""What the game end-to-end tests share: starting Tolka on either host, the player's clicks and keys,
the screen buffer dumped with F12, and reading the game's dialogs, message box and menus from it.

Places come from the game's templates (assets/tolka/*.yaml): the screen is 648 x 450 (the game
window's 640-pixel content with its 4-pixel frame on either side), the menu bar 20 high, the game window's content at (4, 42), dialogs centred in the screen below the menu bar.
Texts are read by drawing the expected string with the layer's own text routines on the same host
(text-ink, built beside this script) and comparing its ink with the black pixels in the item's box."""
import argparse
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from e2e_support import FAILURES, check, find_window, read_ppm, run, windows_path  # noqa: E402,F401
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_templates import item_rects, item_text, messages, template_size  # noqa: E402

SKIP = 77

# The command-line arguments that name files or folders, made absolute (the game runs elsewhere).
PATH_ARGUMENTS = ("program", "text_ink", "system", "wing32", "work", "engine")


def game_arguments(scenarios, extra=None):
    """The command line the game's end-to-end scripts share (a scenario among scenarios, unless that
    is None); extra(parser) adds a script's own. None, after saying so, for a Wine run outside
    scripts/test-windows.sh."""
    parser = argparse.ArgumentParser()
    if scenarios is not None:
        parser.add_argument("scenario", choices=list(scenarios))
    parser.add_argument("--program", required=True, help="tolka, or Tolka.exe with --wine")
    parser.add_argument("--text-ink", required=True, help="the text-ink program of the same host")
    parser.add_argument("--system", required=True, help="the folder of the compiled resource files")
    parser.add_argument("--wing32", help="WING32.DLL, with --wine")
    parser.add_argument("--work", required=True)
    parser.add_argument("--wine", action="store_true")
    if extra is not None:
        extra(parser)
    args = parser.parse_args()
    if args.wine and not (os.environ.get("DISPLAY") and os.environ.get("WINEPREFIX")):
        print("skipped: run through scripts/test-windows.sh (needs DISPLAY and WINEPREFIX)")
        return None
    for name in PATH_ARGUMENTS:
        if getattr(args, name, None):
            setattr(args, name, os.path.abspath(getattr(args, name)))
    os.makedirs(args.work, exist_ok=True)
    return args


def run_scenario(scenario, args):
    """Runs one scenario, an Abort counting as a failure, and gives the script's exit status."""
    started = time.monotonic()
    try:
        scenario(args)
    except Abort as e:
        check(False, "stopped: %s" % (e.args[0] if e.args else "see above"))
    print("%d failure(s) in %.1f s" % (len(FAILURES), time.monotonic() - started))
    return 1 if FAILURES else 0
SCREEN = (648, 450)
MENU_BAR_HEIGHT = 20
WINDOW_ORIGIN = (4, 42)
BLACK = (1, 1, 1)  # the palette's black
WHITE = (254, 254, 254)
# The game window's title bar, between its close box and its right edge.
TITLE_BAR_TEXT_BOX = (30, 22, 610, 42)
# The message box, (64, 326) - (572, 386) in the window, its text inset by 4.
MESSAGE_TEXT_BOX = (64 + 4 + 1, 326 + 4 + 1, 572 - 4 - 1, 386 - 4 - 1)
# Off every pit and store: where the mouse waits so that the hover help shows message 10.
PARKING = (320, 50)

# Dialog content sizes (width, height) and item rectangles from the DLOG, ALRT and DITL sources.
DIALOG_SIZES = {"language": template_size("ALRT", 133, "alerts.yaml"),
                "who-starts": template_size("DLOG", 2003, "dialogs.yaml"),
                "end-of-game": template_size("DLOG", 2002, "dialogs.yaml"),
                "score-sheet": template_size("DLOG", 2000, "dialogs.yaml"),
                "abandon": template_size("ALRT", 128, "alerts.yaml"),
                "about": template_size("ALRT", 1000, "alerts.yaml")}
_language = item_rects(133, "alerts.yaml")
LANGUAGE_ITEMS = {"french": _language[1], "english": _language[2]}
_who_starts = item_rects(2003, "dialogs.yaml")
WHO_STARTS_ITEMS = {"cancel": _who_starts[1], "you": _who_starts[3], "computer": _who_starts[4]}
WHO_STARTS_RESULT = _who_starts[2]
_end_of_game = item_rects(2002, "dialogs.yaml")
END_OF_GAME_OK = _end_of_game[1]
END_OF_GAME_COUNTS = {k: _end_of_game[k] for k in range(2, 8)}
END_OF_GAME_TITLE = _end_of_game[8]
SCORE_SHEET_OK = item_rects(2000, "dialogs.yaml")[1]
ABANDON_YES = item_rects(128, "alerts.yaml")[1]
ABOUT_OK = item_rects(1000, "alerts.yaml")[1]

# The game's messages (string lists 100 and 10100), and the score sheet's result before any score.
MESSAGES = {"french": messages(100), "english": messages(10100)}
MESSAGES["french"]["no match"] = item_text(2000, 84, "dialogs.yaml")
MESSAGES["english"]["no match"] = item_text(12000, 84, "dialogs.yaml")
# Menu titles and items as the menus show them, and the command keys (assets/tolka/menus.yaml).
MENUS = {
    "french": {"apple": ("?", ["\u00c0 propos de Tolka\u2026", "Aide (F1)"]),
               "game": ("Partie", ["Règles classiques", "Règles du relais", None, "Nouvelle partie",
                                    "Nouveau match", "Arrêter le match", "Feuille de match", None, "Quitter"]),
               "options": ("Options", ["Nombre de pierres", "Case d'arrivée", None, "Sons", "Main animée",
                                       "Messages", None, "Niveau 1 : débutant", "Niveau 2 : amateur",
                                       "Niveau 3 : confirmé", "Niveau 4 : expert", "Niveau 5 : grand maître"])},
    "english": {"apple": ("?", ["About Tolka\u2026", "Help (F1)"]),
                "game": ("Game", ["Standard Rules", "Relay Rules", None, "New Game", "New Match",
                                  "Stop Match", "Score Sheet", None, "Quit"]),
                "options": ("Options", ["Stone Counts", "Landing Mark", None, "Sounds", "Animated Hand",
                                        "Messages", None, "Level 1: Beginner", "Level 2: Amateur",
                                        "Level 3: Skilled", "Level 4: Expert", "Level 5: Grand Master"])},
}
KEYS = {"french": {"new game": "n", "new match": "m", "score sheet": "f", "quit": "q",
                   "levels": ["d", "a", "c", "e", "g"]},
        "english": {"new game": "n", "new match": "m", "score sheet": "s", "quit": "q",
                    "levels": ["b", "a", "k", "e", "g"]}}
MESSAGE_FONT = (3, 12)     # the message box
STATIC_TEXT_FONT = (1, 12) # static text items of dialogs (the dialog font serves only TextEdit items)
COUNT_FONT = (3, 12)       # the end-of-game counts
TITLE_FONT = (20, 20)      # the end-of-game title
MENU_FONT = (0, 12)        # the menu bar and menus


def grey_box_up(image, left, top, width, height):
    """A dialog's content at (left, top): its corners in one grey, and the grey ending just outside
    its edges (inside a larger dialog the grey would go on)."""
    grey = image.pixel(left + 2, top + 2)
    corners = [(left + 2, top + 2), (left + width - 3, top + 2), (left + 2, top + height - 3),
               (left + width - 3, top + height - 3)]
    if any(image.pixel(x, y) != grey for x, y in corners) or grey[0] != grey[1] or grey[1] != grey[2]:
        return False
    middle = top + height // 2
    return image.pixel(left - 1, middle) != grey and image.pixel(left + width, middle) != grey


class Abort(Exception):
    """A step after which the rest cannot go on."""


def dialog_origin(name):
    """The top-left corner of a dialog's content: centred below the menu bar."""
    width, height = DIALOG_SIZES[name]
    area_height = SCREEN[1] - MENU_BAR_HEIGHT
    return ((SCREEN[0] - width) // 2, MENU_BAR_HEIGHT + (area_height - height) // 2)


def item_box(name, rect):
    """An item's (left, top, right, bottom) on the screen from its template rectangle (top, left,
    bottom, right) local to the dialog."""
    left, top = dialog_origin(name)
    return (left + rect[1], top + rect[0], left + rect[3], top + rect[2])


def centre(box):
    return ((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)


def window_point(point):
    return (WINDOW_ORIGIN[0] + point[0], WINDOW_ORIGIN[1] + point[1])


def window_box(box):
    return (WINDOW_ORIGIN[0] + box[0], WINDOW_ORIGIN[1] + box[1],
            min(SCREEN[0], WINDOW_ORIGIN[0] + box[2]), WINDOW_ORIGIN[1] + box[3])


def human_pit(pit):
    """The middle of one of the human's pits (bottom row, 95 x 95 from (35, 175))."""
    return window_point((35 + 95 * pit + 47, 175 + 47))


def human_pit_box(pit):
    return window_box((35 + 95 * pit, 175, 130 + 95 * pit, 270))


def mac_roman_hex(text):
    return text.encode("mac_roman").hex()


# ---- images ----

class Image:
    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def pixel(self, x, y):
        k = 3 * (y * self.width + x)
        return tuple(self.pixels[k:k + 3])

    def rows(self, box):
        left, top, right, bottom = box
        return [self.pixels[3 * (y * self.width + left):3 * (y * self.width + right)] for y in range(top, bottom)]

    def region(self, box):
        return b"".join(self.rows(box))

    def uniform(self, box, colour):
        left, top, right, bottom = box
        row = bytes(colour) * (right - left)
        return all(r == row for r in self.rows(box))

    def ink(self, box, colour=BLACK):
        """The pixels of one colour in a box as a mask cropped to their bounding box."""
        c = bytes(colour)
        mask = []
        for r in self.rows(box):
            mask.append("".join("#" if r[k:k + 3] == c else "." for k in range(0, len(r), 3)))
        return crop(mask)

    def differing(self, other, ignore=None):
        """Pixels that differ, outside the box ignore (x0, y0, x1, y1) when given."""
        if (self.width, self.height) != (other.width, other.height):
            return -1
        if self.pixels == other.pixels:
            return 0
        count = 0
        for k in range(0, len(self.pixels), 3):
            if self.pixels[k:k + 3] != other.pixels[k:k + 3]:
                if ignore is not None:
                    x, y = (k // 3) % self.width, (k // 3) // self.width
                    if ignore[0] <= x < ignore[2] and ignore[1] <= y < ignore[3]:
                        continue
                count += 1
        return count

    def save(self, path):
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.width, self.height) + self.pixels)


def crop(mask):
    rows = [i for i, r in enumerate(mask) if "#" in r]
    if not rows:
        return []
    cols = [j for r in mask for j, c in enumerate(r) if c == "#"]
    left, right = min(cols), max(cols) + 1
    return [r[left:right] for r in mask[rows[0]:rows[-1] + 1]]


def find_mask(image_mask_rows, mask):
    """Where a cropped mask occurs exactly in an uncropped mask (list of rows), or None."""
    if not mask:
        return None
    height = len(mask)
    for y in range(len(image_mask_rows) - height + 1):
        start = 0
        while True:
            x = image_mask_rows[y].find(mask[0], start)
            if x < 0:
                break
            if all(image_mask_rows[y + k][x:x + len(mask[k])] == mask[k] for k in range(1, height)):
                return (x, y)
            start = x + 1
    return None


def full_mask(image, box, colour=BLACK):
    c = bytes(colour)
    return ["".join("#" if r[k:k + 3] == c else "." for k in range(0, len(r), 3)) for r in image.rows(box)]


# ---- texts drawn by the layer ----

class TextInk:
    """Masks of strings drawn by the layer's text routines on the host under test (text-ink)."""

    def __init__(self, command, cwd, fonts_file="WINIT.RSR"):
        self.command, self.cwd, self.fonts_file, self.cache = command, cwd, fonts_file, {}

    # The longest command line that all hosts take (Windows' is 32767 characters), with room to spare.
    COMMAND_LINE = 24000

    def masks(self, font, texts):
        wanted = [t for t in texts if (font, t) not in self.cache and t != ""]
        # Many texts go in several runs, each within the command line's limit.
        batch, length = [], 0
        for t in wanted:
            size = len(mac_roman_hex(t)) + 1
            if batch and length + size > self.COMMAND_LINE:
                self._draw(font, batch)
                batch, length = [], 0
            batch.append(t)
            length += size
        if batch:
            self._draw(font, batch)
        return [self.cache.get((font, t), []) for t in texts]

    def _draw(self, font, wanted):
        if wanted:
            out = subprocess.run(self.command + [self.fonts_file, str(font[0]), str(font[1])] +
                                 [mac_roman_hex(t) for t in wanted], cwd=self.cwd, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, timeout=120, check=False)
            lines = out.stdout.decode("latin-1").splitlines()
            if out.returncode != 0 or not lines:
                raise Abort("text-ink failed (%s): %s" % (out.returncode, out.stderr.decode("latin-1")[-400:]))
            k = 0
            for t in wanted:
                _, w, h = lines[k].split()
                self.cache[(font, t)] = [line.strip() for line in lines[k + 1:k + 1 + int(h)]]
                k += 1 + int(h)

    def mask(self, font, text):
        return self.masks(font, [text])[0]


# ---- the program ----

class Game:
    """One run of Tolka (SDL host or Tolka.exe under Wine) with its window, dumps and options file."""

    def __init__(self, args, name, options_line, program_args=("--scale", "1"), dll_overrides=""):
        self.args, self.wine = args, args.wine
        self.work = os.path.join(args.work, name)
        shutil.rmtree(self.work, ignore_errors=True)
        os.makedirs(self.work)
        self.dump_path = os.path.join(self.work, "dump.ppm")
        self.shots = 0
        self.language = "french"
        cwd = os.path.join(self.work, "cwd")
        os.makedirs(cwd)
        for name in os.listdir(args.system):
            if name.upper().endswith(".RSR") or name.endswith(".html"):
                shutil.copy(os.path.join(args.system, name), cwd)
        if self.wine:
            for f in (args.program, args.wing32):
                shutil.copy(f, cwd)
            self.cfg = os.path.join(cwd, "Tolka.cfg")
            env = dict(os.environ, ZUROR=windows_path(cwd), TOLKA_SCREEN_DUMP=windows_path(self.dump_path),
                       WINEDLLOVERRIDES="mscoree,mshtml=;wing32=n,b" + (";" + dll_overrides if dll_overrides else ""),
                       WINEDEBUG="-all")
            command = ["wine", os.path.join(cwd, os.path.basename(args.program))]
            self.text = TextInk(["wine", args.text_ink], cwd)
        else:
            home, runtime, config = (os.path.join(self.work, d) for d in ("home", "run", "config"))
            for d in (home, runtime, config):
                os.makedirs(d, mode=0o700)
            self.cfg = os.path.join(config, "tolka", "Tolka.cfg")
            suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
            env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=config, ZUROR=args.system,
                       TOLKA_SCREEN_DUMP=self.dump_path, SDL_AUDIODRIVER="dummy",
                       ASAN_OPTIONS="detect_leaks=1", LSAN_OPTIONS="suppressions=" + suppressions)
            command = [args.program] + list(program_args)
            self.text = TextInk([args.text_ink], cwd)
        os.makedirs(os.path.dirname(self.cfg), exist_ok=True)
        with open(self.cfg, "w") as f:
            f.write("TOLKA_1_0\n_\n_\n%s\n" % options_line)
        self.stderr_path = os.path.join(self.work, "stderr.txt")
        self.stderr = open(self.stderr_path, "wb")
        self.command, self.cwd, self.env = command, cwd, env
        self.proc = subprocess.Popen(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=self.stderr)
        self.wid = find_window()
        if not check(self.wid is not None, "a window titled Tolka opens"):
            self.finish()
            raise Abort()

    # -- input --

    def focus(self):
        run("xdotool", "windowfocus", "--sync", self.wid)

    def key(self, name):
        self.focus()
        run("xdotool", "key", name)

    def move(self, point):
        run("xdotool", "mousemove", "--window", self.wid, str(point[0]), str(point[1]))

    def click(self, point, hold=0.15):
        self.move(point)
        time.sleep(0.1)
        run("xdotool", "mousedown", "1")
        time.sleep(hold)
        run("xdotool", "mouseup", "1")

    def park(self):
        self.move(window_point(PARKING))

    # -- screen --

    def dump(self, timeout=60.0):
        """The screen buffer, written by the program when it next reads its messages after F12."""
        if os.path.exists(self.dump_path):
            os.remove(self.dump_path)
        deadline = time.monotonic() + timeout
        next_press = 0.0
        while time.monotonic() < deadline:
            if time.monotonic() >= next_press:
                self.key("F12")
                next_press = time.monotonic() + 8.0  # a key lost on the way is typed again
            if os.path.exists(self.dump_path):
                try:
                    with open(self.dump_path, "rb") as f:
                        return Image(*read_ppm(f.read()))
                except (ValueError, IndexError, OSError):
                    pass
            if self.proc.poll() is not None:
                raise Abort("the program ended (status %s)" % self.proc.returncode)
            time.sleep(0.05)
        raise Abort("no screen dump within %.0f s" % timeout)

    def screenshot(self):
        shot = run("import", "-window", self.wid, "-depth", "8", "ppm:-")
        try:
            return Image(*read_ppm(shot.stdout))
        except (ValueError, IndexError):
            return None

    def compare_window(self, what, moving=None):
        """The X window's picture against the screen buffer, taken again while the window lags.
        moving: a box (x0, y0, x1, y1) that changes while it is looked at (a progress bar), left out."""
        dump, shot = self.dump(), None
        for _ in range(5):
            shot = self.screenshot()
            if shot is not None and shot.differing(dump, moving) == 0:
                break
            time.sleep(0.3)
        self.shots += 1
        base = os.path.join(self.work, "%02d-%s" % (self.shots, what.replace(" ", "-")))
        dump.save(base + "-buffer.ppm")
        if shot is not None:
            shot.save(base + "-window.ppm")
        got = "no picture" if shot is None else "%d pixels differ" % shot.differing(dump, moving)
        check(shot is not None and shot.differing(dump, moving) == 0,
              "the window shows the screen buffer (%s; %s)" % (what, got))
        return dump

    def wait_for(self, what, test, timeout=60.0):
        """Dumps until test(image) holds; returns the image."""
        deadline = time.monotonic() + timeout
        image = None
        while time.monotonic() < deadline:
            image = self.dump(timeout=max(1.0, deadline - time.monotonic()))
            if test(image):
                return image
            time.sleep(0.1)
        if image is not None:
            image.save(os.path.join(self.work, "timeout-%s.ppm" % what.replace(" ", "-")))
        raise Abort("%s did not come within %.0f s" % (what, timeout))

    def command_key(self, letter, what, test, timeout=20.0):
        """Ctrl+letter, typed again when its effect does not show (xdotool now and then loses a
        key to its momentary key remapping); returns the image that shows the effect."""
        for attempt in range(3):
            self.key("ctrl+" + letter)
            try:
                return self.wait_for(what, test, timeout=timeout)
            except Abort:
                print("     %s not seen after Ctrl+%s (attempt %d)" % (what, letter.upper(), attempt + 1))
        raise Abort("%s did not come after Ctrl+%s" % (what, letter.upper()))

    def message_box_ink(self, image):
        return image.ink(window_box(MESSAGE_TEXT_BOX))

    # -- the game's screens --

    def dialog_up(self, image, name):
        """A dialog's content: its corners in the dialog grey, and the grey ending at its edges."""
        left, top = dialog_origin(name)
        width, height = DIALOG_SIZES[name]
        if not grey_box_up(image, left, top, width, height):
            return False
        # Item-level marks: an OK or Cancel button's frame is black.
        buttons = {"language": LANGUAGE_ITEMS["french"], "who-starts": WHO_STARTS_ITEMS["cancel"],
                   "end-of-game": END_OF_GAME_OK, "score-sheet": SCORE_SHEET_OK, "abandon": ABANDON_YES,
                   "about": ABOUT_OK}
        box = item_box(name, buttons[name])
        return image.ink((box[0] - 4, box[1] - 4, box[2] + 4, box[3] + 4)) != []

    def any_dialog(self, image):
        for name in ("score-sheet", "end-of-game", "who-starts", "language", "abandon", "about"):
            if self.dialog_up(image, name):
                return name
        return None

    def message_is(self, image, text):
        return image.ink(window_box(MESSAGE_TEXT_BOX)) == self.text.mask(MESSAGE_FONT, text)

    def title_is(self, image, text):
        """The game window's title, white on the active title bar."""
        return image.ink(TITLE_BAR_TEXT_BOX, WHITE) == self.text.mask(MENU_FONT, text)

    def check_title(self, image, number, *values):
        text = MESSAGES[self.language][number] % values if values else MESSAGES[self.language][number]
        return check(self.title_is(image, text), "the window title reads %r" % text)

    def human_to_move(self, image):
        """No dialog, and the message box shows the hover help off the pits (message 10) or that the
        human moves first (message 13): the program waits for the human's move."""
        if self.any_dialog(image):
            return False
        ink = image.ink(window_box(MESSAGE_TEXT_BOX))
        return ink in self.text.masks(MESSAGE_FONT, [MESSAGES[self.language][10], MESSAGES[self.language][13]])

    # -- start and end --

    def answer_language(self, language):
        self.wait_for("the language question", lambda im: self.dialog_up(im, "language"), timeout=60.0)
        self.compare_window("language question")
        self.language = language
        box = item_box("language", LANGUAGE_ITEMS[language])
        self.click(centre(box))
        self.wait_for("the board after the language question", lambda im: not self.dialog_up(im, "language"))

    def quit(self, keys):
        """Quit by its command key; returns the exit status."""
        code = None
        for _ in range(3):
            self.key("ctrl+" + keys["quit"])
            try:
                code = self.proc.wait(timeout=20.0)
                break
            except subprocess.TimeoutExpired:
                print("     no exit after Quit; typing it again")
        return code

    def quit_abandoning(self, keys):
        """Quit by its command key with a game under way, Yes in the abandon alert; the exit status."""
        self.key("ctrl+" + keys["quit"])
        self.wait_for("the abandon alert at Quit", lambda im: self.dialog_up(im, "abandon"), timeout=60.0)
        self.click(centre(item_box("abandon", ABANDON_YES)))
        try:
            return self.proc.wait(timeout=60.0)
        except subprocess.TimeoutExpired:
            return None

    def finish(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.stderr.close()
        with open(self.stderr_path, "rb") as f:
            text = f.read().decode("latin-1")
        return text

    def options_file(self):
        try:
            with open(self.cfg) as f:
                return f.read()
        except OSError:
            return None

    # -- menus --

    def menu_title_box(self, image, title):
        """The menu title's text box in the menu bar, found by its ink."""
        bar = full_mask(image, (0, 0, SCREEN[0], MENU_BAR_HEIGHT))
        mask = self.text.mask(MENU_FONT, title)
        at = find_mask(bar, mask)
        if at is None:
            return None
        return (at[0], at[1], at[0] + len(mask[0]), at[1] + len(mask))

    def open_menu(self, which):
        """Presses on a menu title and keeps the button down; returns (image, item finder)."""
        title, items = MENUS[self.language][which]
        image = self.dump()
        box = self.menu_title_box(image, title)
        if not check(box is not None, "the menu bar shows the title %r" % title):
            raise Abort()
        self.move(centre(box))
        time.sleep(0.1)
        run("xdotool", "mousedown", "1")
        time.sleep(0.3)
        opened = self.dump()
        return opened, box

    def find_item(self, image, text, below):
        """An enabled (black) item's text under the menu title, or None."""
        area = (0, below, SCREEN[0], SCREEN[1])
        mask = self.text.mask(MENU_FONT, text)
        at = find_mask(full_mask(image, area), mask)
        if at is None:
            return None
        return (at[0], below + at[1], at[0] + len(mask[0]), below + at[1] + len(mask))

    def confirm_by_key(self, key, name):
        """Return or Enter typed into a dialog without an edit field; typed again only when the
        dialog is still up long after the first (a key lost on the way), never into the next one."""
        for attempt in range(3):
            self.key(key)
            try:
                return self.wait_for("the %s dialog to close after %s" % (name, key),
                                     lambda im: not self.dialog_up(im, name), timeout=30.0)
            except Abort:
                print("     the %s dialog stayed up after %s (attempt %d)" % (name, key, attempt + 1))
        raise Abort("%s does not close the %s dialog" % (key, name))

    def choose_from_menu(self, which, item_text):
        """A menu command by mouse: press on the title, drag to the item, release."""
        image, title_box = self.open_menu(which)
        self.drag_to_item(image, title_box, which, item_text)

    def drag_to_item(self, image, title_box, which, item_text):
        box = self.find_item(image, item_text, MENU_BAR_HEIGHT)
        if not check(box is not None, "the %s menu shows %r enabled" % (which, item_text)):
            run("xdotool", "mouseup", "1")
            raise Abort()
        start = centre(title_box)
        end = centre(box)
        for k in range(1, 6):
            self.move((start[0] + (end[0] - start[0]) * k // 5, start[1] + (end[1] - start[1]) * k // 5))
            time.sleep(0.05)
        time.sleep(0.3)
        run("xdotool", "mouseup", "1")
        time.sleep(0.2)

    def let_go_of_menu(self, shown_item):
        """Releases the button away from the menu and the menu bar, so that nothing is chosen, and
        makes sure the menu has gone (Escape if it stayed open)."""
        self.move(window_point((600, 380)))
        time.sleep(0.3)
        run("xdotool", "mouseup", "1")
        self.park()
        for attempt in range(3):
            if self.find_item(self.dump(), shown_item, MENU_BAR_HEIGHT) is None:
                return
            self.key("Escape")
            time.sleep(0.3)
        check(False, "the menu closes when the button is released away from it")
        raise Abort()
