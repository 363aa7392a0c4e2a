#!/usr/bin/python3
"""INSTALL.EXE under Wine on Xvfb, run from a distribution disk folder as a user would: the
language from WIN.INI, the path dialog (the default C:\\TOLKA, a typed path with a trailing
backslash and two new levels, a path without a drive refused with text 107), the status line
while copying, the group question answered yes (the group and its item that Wine's Program Manager
DDE server makes) and no, the final box; every installed file byte-identical to its source with the
source's date; TOLKA.EXE started from the target directory reaching its language question; and a
disk with one file removed stopping at that file, the files before it installed; and a target file
that cannot be made stopping the copy with its box.

The windows' texts are read with window-texts.exe (WM_GETTEXT on each control); clicks go through
xdotool at the controls' screen positions. Runs inside scripts/test-windows.sh, which provides
DISPLAY, WINEPREFIX and a warm wineserver; exits 77 (skipped) without them."""
import argparse
import filecmp
import os
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "game"))
from e2e_support import FAILURES, check, find_window, read_ppm, run  # noqa: E402
import tolka_screen  # noqa: E402

SKIP = 77

# The disk's names and what they install as, in the installer's order.
GAME_FILES = [("TOLKA.EX_", "TOLKA.EXE"), ("TOLKA.RS_", "TOLKA.RSR"), ("TOLKA.HL_", "TOLKA.HLP"),
              ("TOLKA_GB.HL_", "TOLKA_GB.HLP"), ("WINIT.RS_", "WINIT.RSR"), ("WLANG.RS_", "WLANG.RSR"),
              ("ZUROR.IN_", "ZUROR.INI"), ("LISEZMOI.TXT", "LISEZMOI.TXT"), ("README.TXT", "README.TXT"),
              ("WING32.DL_", "WING32.DLL")]

TEXTS = {
    "french": {106: "Entrez le chemin de destination", 101: "Je cr\xe9e %s",
               102: "Impossible de copier '%s'", 107: "Impossible de cr\xe9er le chemin de destination",
               108: "L'installation est incompl\xe8te", 109: "L'installation est termin\xe9e sans erreur.",
               201: "Voulez-vous cr\xe9er un groupe pour cette application ?", 100: "Erreur",
               "status": "En cours ...", "cancel": "Annuler"},
    "english": {106: "Enter the target path name", 101: "Creating %s", 102: "Copy of '%s' failed.",
                107: "Can't create the target path", 108: "Installation is not complete",
                109: "Installation has been successfully completed ",
                201: "Do you want to create a group for this application ?", 100: "Error",
                "status": "Processing ...", "cancel": "Cancel"},
}


class Abort(Exception):
    pass


class Window:
    def __init__(self, title, cls, rect):
        self.title, self.cls, self.rect, self.items = title, cls, rect, []

    def item(self, number):
        for item in self.items:
            if item["id"] == number:
                return item
        return None

    def text(self, number):
        item = self.item(number)
        return item["text"] if item else None

    def statics(self):
        return [i["text"] for i in self.items if i["class"].lower() == "static" and i["text"]]


class Session:
    def __init__(self, args):
        self.args = args
        self.prefix = os.environ["WINEPREFIX"]
        self.drive_c = os.path.join(self.prefix, "drive_c")
        self.env = dict(os.environ, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=;wing32=n,b")
        self.status_texts = []

    def windows(self):
        out = subprocess.run(["wine", self.args.window_texts], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             stdin=subprocess.DEVNULL, env=self.env, timeout=60, check=False).stdout
        found, current = [], None
        for line in out.decode("cp1252", "replace").splitlines():
            if line.startswith("window "):
                title, cls, rect = (p.strip() for p in line[len("window "):].split(" | ")[:3])
                current = Window(title, cls, [int(v) for v in rect.split()])
                found.append(current)
            elif line.startswith("item ") and current is not None:
                parts = line[len("item "):].split(" | ", 3)
                if len(parts) == 4:
                    current.items.append({"id": int(parts[0]), "class": parts[1],
                                          "rect": [int(v) for v in parts[2].split()], "text": parts[3]})
        return found

    def wait(self, what, test, timeout=90.0, proc=None):
        """Polls the windows until test(window) holds for one; returns it."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for w in self.windows():
                if test(w):
                    return w
            if proc is not None and proc.poll() is not None:
                raise Abort("the installer ended (status %s) before %s" % (proc.returncode, what))
            time.sleep(0.2)
        raise Abort("%s did not come within %.0f s" % (what, timeout))

    def click_item(self, window, number):
        item = window.item(number)
        if item is None:
            raise Abort("no control %d in the window %r" % (number, window.title))
        left, top, right, bottom = item["rect"]
        x, y = (left + right) // 2, (top + bottom) // 2
        run("xdotool", "mousemove", "--sync", str(x), str(y))
        time.sleep(0.1)
        run("xdotool", "click", "1")

    def click_button(self, window, label):
        for item in window.items:
            if item["class"].lower() == "button" and item["text"].replace("&", "") == label:
                return self.click_item(window, item["id"])
        raise Abort("no button %r in %r" % (label, window.title))

    def wine_helper(self, *arguments):
        return subprocess.run(["wine", self.args.window_texts] + list(arguments), stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL, env=self.env, timeout=60,
                              check=False).stdout.decode("cp1252").strip()

    def set_language(self, value):
        """[intl] sLanguage of WIN.INI (removed when value is None), written as a Windows program
        writes it (Windows keeps that section in the registry) and read back."""
        self.wine_helper("--set-profile", "intl", "sLanguage", *([value] if value is not None else []))
        want = "(none)" if value is None else value
        got = self.wine_helper("--profile", "intl", "sLanguage")
        if got != want:
            raise Abort("WIN.INI [intl] sLanguage is %r instead of %r" % (got, want))

    def start(self, disk):
        return subprocess.Popen(["wine", "INSTALL.EXE"], cwd=disk, env=self.env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def unix(self, windows_path):
        assert windows_path[:3].upper() == "C:\\"
        return os.path.join(self.drive_c, *windows_path[3:].split("\\"))


def path_dialog(s, proc, texts):
    return s.wait("the path dialog", lambda w: w.title == "Installation" and w.item(102) is not None, proc=proc)


def check_main_window(work, language):
    """The "Fenetre" window behind the dialogs: blue, with the title in yellow over a black shadow."""
    ids = run("xdotool", "search", "--onlyvisible", "--name", "^Installation Tolka$").stdout.decode().split()
    if not check(bool(ids), "the window 'Installation Tolka' is shown"):
        return
    shot = run("import", "-window", ids[0], "-depth", "8", "ppm:-")
    try:
        width, height, pixels = read_ppm(shot.stdout)
    except (ValueError, IndexError):
        check(False, "the window's picture can be read")
        return
    with open(os.path.join(work, "main-window-%s.ppm" % language), "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height) + pixels)
    colours = {}
    # The headline's band, left of where any dialog sits.
    for y in range(60, min(height, 140)):
        for x in range(0, min(width, 160)):
            k = 3 * (y * width + x)
            c = pixels[k:k + 3]
            colours[c] = colours.get(c, 0) + 1
    blue, yellow, black = colours.get(b"\x00\x00\xff", 0), colours.get(b"\xff\xff\x00", 0), colours.get(b"\x00\x00\x00", 0)
    check(blue > 0 and yellow > 200 and black > 50,
          "the window is blue with a yellow headline and its black shadow (%d blue, %d yellow, %d black)"
          % (blue, yellow, black))
    top_left = pixels[0:3]
    check(top_left == b"\x00\x00\xff", "its client area is pure blue (%r)" % top_left)


def type_path(s, dialog, text):
    s.click_item(dialog, 102)
    run("xdotool", "key", "End", "shift+Home", "BackSpace")
    run("xdotool", "type", "--delay", "40", text)


def final_box(s, proc, caption, text):
    box = s.wait("the box %r" % text, lambda w: w.title == caption and text in w.statics(), proc=proc)
    check(True, "the box %r says %r" % (caption, text))
    s.click_button(box, "OK")
    return box


def finished(proc, what):
    try:
        code = proc.wait(timeout=60)
    except subprocess.TimeoutExpired:
        proc.kill()
        code = None
    check(code == 0, "the installer ends with 0 after %s (got %s)" % (what, code))


def watch_status(s, proc, texts, target, until):
    """Polls the status window while copying until a window matching until appears; every status
    text seen is kept."""
    seen = []
    deadline = time.monotonic() + 120
    while time.monotonic() < deadline:
        ws = s.windows()
        for w in ws:
            if w.title == texts["status"] and w.text(101):
                if not seen or seen[-1] != w.text(101):
                    seen.append(w.text(101))
        for w in ws:
            if until(w):
                return seen, w
        if proc.poll() is not None:
            raise Abort("the installer ended (status %s) while copying" % proc.returncode)
        time.sleep(0.05)
    raise Abort("the copy did not end within 120 s")


def check_installed(s, disk, target, files):
    for source, name in files:
        installed = os.path.join(s.unix(target), name)
        same = os.path.exists(installed) and filecmp.cmp(os.path.join(disk, source), installed, shallow=False)
        check(same, "%s\\%s is byte for byte %s" % (target, name, source))
        if same:
            a, b = os.stat(os.path.join(disk, source)).st_mtime, os.stat(installed).st_mtime
            check(abs(a - b) < 1.0, "%s has the date of %s (%s, %s)" % (name, source, time.ctime(b), time.ctime(a)))


def install(s, disk, language, win_ini, target, typed, group):
    texts = TEXTS[language]
    s.set_language(win_ini)
    shutil.rmtree(s.unix(target.split("\\")[0] + "\\" + target.split("\\")[1]), ignore_errors=True)
    proc = s.start(disk)
    try:
        dialog = path_dialog(s, proc, texts)
        check(dialog.text(100) == texts[106], "%s: the path dialog's prompt is %r (got %r)" % (language, texts[106], dialog.text(100)))
        check(dialog.text(102) == "C:\\TOLKA", "the path proposed is C:\\TOLKA (got %r)" % dialog.text(102))
        check(any(i["text"] == texts["cancel"] for i in dialog.items), "its cancel button says %r" % texts["cancel"])
        check_main_window(s.args.work, language)
        if typed is not None:
            type_path(s, dialog, typed)
            s.wait("the typed path", lambda w: w.title == "Installation" and w.text(102) == typed, proc=proc)
        s.click_item(dialog, 1)
        seen, question = watch_status(s, proc, texts, target,
                                      lambda w: w.title == "Confirmation" and w.text(101) == texts[201])
        last = texts[101] % (target + "\\WING32.DLL")
        check(bool(seen) and seen[-1] == last, "the status window %r showed %r last (saw %s)" % (texts["status"], last, seen))
        check(all(re.match(re.escape(texts[101] % (target + "\\")) + r"[A-Z_0-9]+\.[A-Z0-9]+$", t) for t in seen),
              "every status line names a file of %s" % target)
        check(question.text(101) == texts[201], "the group question is asked")
        s.click_button(question, "Oui" if group else "Non")
        final_box(s, proc, "", texts[109])
        finished(proc, "the installation into " + target)
    finally:
        if proc.poll() is None:
            proc.kill()
    check_installed(s, disk, target, GAME_FILES)


def start_menu_group():
    """The folder of the group that Wine's Program Manager server made, or None."""
    users = os.path.join(os.environ["WINEPREFIX"], "drive_c", "users")
    for user in os.listdir(users):
        for base in (("AppData", "Roaming"), ("Application Data",)):
            group = os.path.join(users, user, *base, "Microsoft", "Windows", "Start Menu", "Programs", "Tolka Shareware")
            if os.path.isdir(group):
                return group
    return None


def close_group_window():
    """ShowGroup opens the group's folder in Wine's explorer; it is closed again."""
    for _ in range(30):
        ids = run("xdotool", "search", "--onlyvisible", "--name", "Tolka Shareware").stdout.decode().split()
        if ids:
            for wid in ids:
                run("xdotool", "windowclose", wid)
            return
        time.sleep(0.2)


def refused_path(s, disk, language):
    texts = TEXTS[language]
    s.set_language("FRA" if language == "french" else "eng")
    proc = s.start(disk)
    try:
        dialog = path_dialog(s, proc, texts)
        type_path(s, dialog, "\\JEUX")
        s.wait("the typed path", lambda w: w.title == "Installation" and w.text(102) == "\\JEUX", proc=proc)
        s.click_item(dialog, 1)
        final_box(s, proc, texts[100], texts[107])
        final_box(s, proc, texts[100], texts[108])
        finished(proc, "the refused path")
    finally:
        if proc.poll() is None:
            proc.kill()


def missing_file(s, disk, work):
    texts = TEXTS["french"]
    broken = os.path.join(work, "disk-without-winit")
    shutil.rmtree(broken, ignore_errors=True)
    shutil.copytree(disk, broken)
    os.remove(os.path.join(broken, "WINIT.RS_"))
    s.set_language("fra")
    target = "C:\\TOLKA2"
    shutil.rmtree(s.unix(target), ignore_errors=True)
    proc = s.start(broken)
    try:
        dialog = path_dialog(s, proc, texts)
        type_path(s, dialog, target)
        s.wait("the typed path", lambda w: w.title == "Installation" and w.text(102) == target, proc=proc)
        s.click_item(dialog, 1)
        source = "Z:" + os.path.join(broken, "WINIT.RS_").replace("/", "\\")
        final_box(s, proc, texts[100], texts[102] % source)
        final_box(s, proc, texts[100], texts[108])
        finished(proc, "the missing file")
    finally:
        if proc.poll() is None:
            proc.kill()
    check_installed(s, broken, target, GAME_FILES[:4])
    check(not os.path.exists(os.path.join(s.unix(target), "WINIT.RSR")), "nothing is installed for the missing file")
    check(not os.path.exists(os.path.join(s.unix(target), "WLANG.RSR")), "the copy stopped at the missing file")


def unwritable_target(s, disk):
    """A target file that cannot be made (a folder holds its name): the copy stops with text 102's
    box for that file, and nothing is written through it."""
    texts = TEXTS["english"]
    s.set_language("eng")
    target = "C:\\TOLKA3"
    shutil.rmtree(s.unix(target), ignore_errors=True)
    os.makedirs(os.path.join(s.unix(target), "TOLKA.RSR"))
    proc = s.start(disk)
    try:
        dialog = path_dialog(s, proc, texts)
        type_path(s, dialog, target)
        s.wait("the typed path", lambda w: w.title == "Installation" and w.text(102) == target, proc=proc)
        s.click_item(dialog, 1)
        final_box(s, proc, texts[100], texts[102] % (target + "\\TOLKA.RSR"))
        final_box(s, proc, texts[100], texts[108])
        finished(proc, "the target file that cannot be made")
    finally:
        if proc.poll() is None:
            proc.kill()
    check_installed(s, disk, target, GAME_FILES[:1])
    check(os.path.isdir(os.path.join(s.unix(target), "TOLKA.RSR")), "the folder in the file's place is left alone")
    check(not os.path.exists(os.path.join(s.unix(target), "TOLKA.HLP")), "the copy stopped at that file")


def installed_game_reaches_language_question(s, work, target):
    folder = s.unix(target)
    dump = os.path.join(work, "tolka-dump.ppm")
    env = dict(s.env, TOLKA_SCREEN_DUMP="Z:" + dump.replace("/", "\\"))
    env.pop("ZUROR", None)
    windows_dir = os.path.join(s.drive_c, "windows")
    for name in os.listdir(windows_dir):
        if name.lower() == "zuror.ini":
            os.remove(os.path.join(windows_dir, name))
    proc = subprocess.Popen(["wine", target + "\\TOLKA.EXE"], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wid = find_window()
        if not check(wid is not None, "TOLKA.EXE started from %s opens its window" % target):
            return
        deadline, image = time.monotonic() + 90, None
        while time.monotonic() < deadline and proc.poll() is None:
            if os.path.exists(dump):
                os.remove(dump)
            run("xdotool", "windowfocus", "--sync", wid)
            run("xdotool", "key", "F12")
            for _ in range(50):
                if os.path.exists(dump):
                    break
                time.sleep(0.1)
            try:
                with open(dump, "rb") as f:
                    image = tolka_screen.Image(*read_ppm(f.read()))
            except (ValueError, IndexError, OSError):
                continue
            if tolka_screen.Game.dialog_up(None, image, "language"):
                break
            image = None
            time.sleep(0.5)
        check(image is not None, "the installed game asks the language")
    finally:
        proc.kill()
        proc.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--disk-script", required=True)
    parser.add_argument("--window-texts", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("entries", nargs="+", help="the disk's entries, as the distribution target gives them")
    args = parser.parse_args()
    if not (os.environ.get("DISPLAY") and os.environ.get("WINEPREFIX")):
        print("skipped: run through scripts/test-windows.sh (needs DISPLAY and WINEPREFIX)")
        return SKIP

    work = args.work
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    # The WinHelp files: the build's when it has them, otherwise stand-ins of the same names (the
    # installer copies bytes; what they hold does not matter here).
    entries = []
    for entry in args.entries:
        name, _, source = entry.partition("=")
        if name.endswith(".HL_") and not os.path.exists(source):
            source = os.path.join(work, "stand-in-" + name)
            with open(source, "wb") as f:
                f.write(b"?_\x03\x00 stand-in for %s\r\n" % name.encode() + bytes(range(256)) * 40)
        entries.append(name + "=" + source)
    disk = os.path.join(work, "disk")
    made = subprocess.run([sys.executable, args.disk_script, "--disk", disk] + entries, check=False)
    if not check(made.returncode == 0, "the disk folder is laid out"):
        return 1
    # Distinct old dates, so that a copy that does not carry its source's date shows.
    for k, name in enumerate(sorted(os.listdir(disk))):
        stamp = time.mktime((2001, 2, 3, 4, 5, 6 + 2 * k, 0, 0, -1))
        os.utime(os.path.join(disk, name), (stamp, stamp))

    s = Session(args)
    # The prefix is shared with the other tests under Wine: what this test changes there (the
    # language, the layer's settings file the installed game provisions, the installed folders) is
    # put back as it was.
    language_before = s.wine_helper("--profile", "intl", "sLanguage")
    settings = os.path.join(s.drive_c, "windows", "zuror.ini")
    settings_before = None
    if os.path.exists(settings):
        with open(settings, "rb") as f:
            settings_before = f.read()
    try:
        group = start_menu_group()
        if group:
            shutil.rmtree(group)
        install(s, disk, "french", "FRA", "C:\\TOLKA", None, group=True)
        group = start_menu_group()
        check(group is not None, "the group 'Tolka Shareware' is made")
        if group:
            items = os.listdir(group)
            check(any(i.lower().startswith("tolka") for i in items), "the group holds the item Tolka (%s)" % items)
            shutil.rmtree(group)
        close_group_window()
        installed_game_reaches_language_question(s, work, "C:\\TOLKA")

        install(s, disk, "english", "eng", "C:\\JEUX\\NEW", "C:\\JEUX\\NEW\\", group=False)
        check(start_menu_group() is None, "no group is made when the answer is no")
        refused_path(s, disk, "english")
        refused_path(s, disk, "french")
        missing_file(s, disk, work)
        unwritable_target(s, disk)
    except Abort as e:
        check(False, str(e))
    finally:
        try:
            s.set_language(None if language_before == "(none)" else language_before)
        except Abort as e:
            check(False, str(e))
        for name in os.listdir(os.path.join(s.drive_c, "windows")):
            if name.lower() == "zuror.ini":
                os.remove(os.path.join(s.drive_c, "windows", name))
        if settings_before is not None:
            with open(settings, "wb") as f:
                f.write(settings_before)
        for folder in ("TOLKA", "TOLKA2", "TOLKA3", "JEUX"):
            shutil.rmtree(os.path.join(s.drive_c, folder), ignore_errors=True)
    if FAILURES:
        print("%d check(s) failed" % len(FAILURES))
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
