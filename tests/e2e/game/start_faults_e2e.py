#!/usr/bin/python3
"""Tolka started as a user would in situations that stop it or keep its settings from being saved,
under a virtual X server. Where the desktop cannot show SDL's message box (no helper program, as
here), the message comes in a window of our own, which a key dismisses.

missing-winit, damaged-wlang: a fatal start-up error. The message window shows the layer's text
  (read by its ink: not blank, the text's dark pixels on the light face), the program waits for
  the user, Return dismisses it, and the program ends with a non-zero status; standard error holds
  the message in UTF-8.
no-settings-folder: a file in the way of ~/.config. The user is told once that nothing will be
  saved, the game starts all the same, Quit ends it with status 0, and nothing was written into
  the current directory or the home folder.
settings-pipes: named pipes at zuror.ini, Tolka.cfg and Tolka.sta. The game never waits on one: the
  user is told once about the layer's file (the message window) and once about the options (the
  game's alert), the game plays, Quit ends it promptly with status 0, and the pipes are still there.
read-only-settings: a settings folder that keeps nothing (a read-only file system as root, else the
  folder's mode). The user is told once at start that nothing will be saved, the game plays, Quit
  ends it with status 0, and the folder and its files are as they were.

Each waits for what the user would see before acting (the message window, the game's window, the
language question in its screen dumps) rather than repeating blind input."""
import argparse
import os
import shutil
import stat
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from e2e_support import FAILURES, check, read_ppm, run  # noqa: E402
from game_templates import template_size  # noqa: E402
from tolka_screen import (LANGUAGE_ITEMS, MENU_BAR_HEIGHT, SCREEN, Abort, Game, centre,  # noqa: E402
                          grey_box_up, item_box)

TITLE = "Erreur systeme W-ORVA"


def find_named(name, deadline):
    while time.monotonic() < deadline:
        ids = run("xdotool", "search", "--onlyvisible", "--name", "^%s$" % name).stdout.decode().split()
        if ids:
            return ids[0]
        time.sleep(0.1)
    return None


def window_pixels(wid, path):
    """The window's picture as (width, height, RGB bytes), through ImageMagick's import; a PNG copy
    is kept beside the test's other files."""
    ppm = path + ".ppm"
    if run("import", "-window", wid, "-depth", "8", "ppm:" + ppm, timeout=60).returncode != 0:
        return None
    run("convert", ppm, path, timeout=60)
    with open(ppm, "rb") as f:
        return read_ppm(f.read())


# The OK button's band at the window's foot (its height and the margin below it).
BUTTON_BAND = 16 + 24


def face_and_ink(shot):
    """Pixels of the light face, and dark pixels above the button: the message's text."""
    width, height, rgb = shot
    face = ink = 0
    for i in range(0, width * height * 3, 3):
        r, g, b = rgb[i], rgb[i + 1], rgb[i + 2]
        if r == g == b == 0xE0:
            face += 1
        elif r < 0x40 and g < 0x40 and b < 0x40 and i // 3 < width * (height - BUTTON_BAND):
            ink += 1
    return face, ink


def check_message_window(wid, work, what, seconds):
    """Photographs the window until it has been drawn (a light face over most of it). A desktop
    that can show SDL's own box (zenity installed) shows that instead: then only its title counts."""
    if b"message box cannot be shown" not in stderr_of(work):
        print("skip %s: the desktop showed its own message box, not ours" % what)
        return
    deadline = time.monotonic() + seconds
    shot, face, ink = None, 0, 0
    while time.monotonic() < deadline:
        shot = window_pixels(wid, os.path.join(work, what + ".png"))
        if shot is not None:
            face, ink = face_and_ink(shot)
            if face > shot[0] * shot[1] // 2:
                break
        time.sleep(0.2)
    if not check(shot is not None, what + ": the message window can be photographed"):
        return
    width, height = shot[0], shot[1]
    check(face > width * height // 2, "%s: the window shows its light face (%d of %d pixels)" % (what, face, width * height))
    # A line of text at 14 pixels leaves several hundred dark pixels.
    check(ink > 200, "%s: the window holds text (%d dark pixels above its button)" % (what, ink))


def start(program, system, work, name, home_setup):
    case = os.path.join(work, name)
    unmount_leftover(case)
    shutil.rmtree(case, ignore_errors=True)
    cwd, home, runtime = (os.path.join(case, d) for d in ("cwd", "home", "run"))
    for d in (cwd, home, runtime):
        os.makedirs(d, mode=0o700)
    home_setup(home)
    suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
    # The screen dumps go beside the case, outside the home folder the checks look at.
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, ZUROR=system, SDL_AUDIODRIVER="dummy",
               TOLKA_SCREEN_DUMP=os.path.join(case, "dump.ppm"),
               ASAN_OPTIONS="detect_leaks=1", LSAN_OPTIONS="suppressions=" + suppressions)
    # Both folders the game may make derive from the fake home, so that its checks see every one.
    env.pop("XDG_CONFIG_HOME", None)
    env.pop("XDG_DATA_HOME", None)
    err = open(os.path.join(case, "stderr.txt"), "wb")
    proc = subprocess.Popen([program, "--scale", "1"], cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=err)
    return proc, case, cwd, home


def stderr_of(case):
    with open(os.path.join(case, "stderr.txt"), "rb") as f:
        return f.read()


def wait(proc, seconds, kill=True):
    try:
        return proc.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        if kill:
            proc.kill()
            proc.wait()
        return None


def fatal(args, name, damage, message):
    system = os.path.join(args.work, name + "-system")
    shutil.rmtree(system, ignore_errors=True)
    os.makedirs(system)
    for f in os.listdir(args.system):
        if f.upper().endswith(".RSR"):
            shutil.copy(os.path.join(args.system, f), system)
    damage(system)
    proc, case, _, _ = start(args.program, system, args.work, name, lambda home: None)
    wid = find_named(TITLE, time.monotonic() + args.timeout)
    if not check(wid is not None, name + ": a window titled '%s' shows the message" % TITLE):
        proc.kill()
        proc.wait()
        return
    check_message_window(wid, case, name, args.timeout)
    check(proc.poll() is None, name + ": the program waits while the message is shown")
    # Every message shown (a damaged file gives two) is dismissed by its Return key.
    deadline = time.monotonic() + args.timeout
    while proc.poll() is None and time.monotonic() < deadline:
        shown = find_named(TITLE, time.monotonic() + 1.0)
        if shown is not None:
            run("xdotool", "windowfocus", "--sync", shown)
            run("xdotool", "key", "--window", shown, "Return")
        time.sleep(0.3)
    status = wait(proc, args.timeout)
    check(status is not None and status != 0, name + ": the program ends with a non-zero status (%s)" % status)
    err = stderr_of(case)
    check(message.encode("utf-8") in err, name + ": standard error holds the message in UTF-8")
    check(b"ERROR: AddressSanitizer" not in err and b"ERROR: LeakSanitizer" not in err and b"runtime error:" not in err,
          name + ": no sanitizer report")


class StartedGame(Game):
    """The game window of a run started by start(), with the screen dumps, keys and clicks of Game."""

    def __init__(self, proc, case, wid):
        self.proc, self.work, self.wid = proc, case, wid
        self.dump_path = os.path.join(case, "dump.ppm")


# The game's message alert (the options file's note), centred below the menu bar as every alert.
MESSAGE_ALERT_SIZE = template_size("ALRT", 1001, "alerts.yaml")


def message_alert_up(image):
    """The message alert's content, centred below the menu bar."""
    width, height = MESSAGE_ALERT_SIZE
    left = (SCREEN[0] - width) // 2
    top = MENU_BAR_HEIGHT + (SCREEN[1] - MENU_BAR_HEIGHT - height) // 2
    return grey_box_up(image, left, top, width, height)


def dismiss_message(proc, case, what, timeout, photograph=True):
    """Waits for the layer's message window, checks it, and dismisses it by Return, typed again only
    while the window is still there. True when it came and went."""
    wid = find_named(TITLE, time.monotonic() + timeout)
    if not check(wid is not None, what + ": the user is told"):
        describe_failure(proc, case)
        return False
    if photograph:
        check_message_window(wid, case, what.replace(" ", "-"), timeout)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and proc.poll() is None:
        run("xdotool", "windowfocus", "--sync", wid)
        run("xdotool", "key", "--window", wid, "Return")
        if find_gone(wid, time.monotonic() + 5.0):
            return True
    return check(False, what + ": Return dismisses the message")


def describe_failure(proc, case):
    """What a failed wait leaves for the log: whether the program runs, the windows there are, and
    the end of its standard error."""
    names = run("xdotool", "search", "--onlyvisible", "--name", ".").stdout.decode().split()
    titles = [run("xdotool", "getwindowname", w).stdout.decode().strip() for w in names[:10]]
    print("     the program %s; visible windows: %s" % (
        "runs" if proc.poll() is None else "ended with status %s" % proc.returncode, titles))
    print("     its standard error ends: %r" % stderr_of(case)[-600:])


def find_gone(wid, deadline):
    while time.monotonic() < deadline:
        if wid not in run("xdotool", "search", "--onlyvisible", "--name", "^%s$" % TITLE).stdout.decode().split():
            return True
        time.sleep(0.1)
    return False


def play_until_quit(proc, case, what, timeout, options_alert=False):
    """The game's window, its language question answered French once the question is drawn, the
    options alert dismissed when one is expected, then Quit by Ctrl+Q once the board is up. Gives
    the exit status and the seconds from the Quit to the end, or (None, None)."""
    wid = find_named("Tolka", time.monotonic() + timeout)
    if not check(wid is not None, what + ": the game starts all the same"):
        return None, None
    game = StartedGame(proc, case, wid)
    try:
        game.wait_for("the language question", lambda im: game.dialog_up(im, "language"), timeout=timeout)
        # Clicked again only while the question stays: under load a click now and then does not reach
        # the question, and one that reaches the board before a game is asked for does nothing.
        for attempt in range(5):
            game.click(centre(item_box("language", LANGUAGE_ITEMS["french"])))
            try:
                game.wait_for("the answer to the language question", lambda im: not game.dialog_up(im, "language"),
                              timeout=timeout / 6)
                break
            except Abort as failure:
                print("     %s (attempt %d)" % (failure, attempt + 1))
                if attempt == 4 or proc.poll() is not None:
                    raise
        if options_alert:
            game.wait_for("the options alert", message_alert_up, timeout=timeout)
            check(True, what + ": the game's alert tells about the options file")
            # Typed again only while the alert stays: a key can be lost on the way (xdotool's momentary
            # key remapping), and a Return that reaches the board with no pit chosen does nothing.
            for attempt in range(5):
                game.key("Return")
                try:
                    game.wait_for("the board after the alert", lambda im: not message_alert_up(im), timeout=timeout / 6)
                    break
                except Abort as failure:
                    print("     %s (attempt %d)" % (failure, attempt + 1))
                    if attempt == 4 or proc.poll() is not None:
                        raise
        game.wait_for("the board", lambda im: not game.dialog_up(im, "language") and not message_alert_up(im),
                      timeout=timeout)
        # A key now and then lost by xdotool is typed again, but only after a wait the exit never needs.
        for _ in range(3):
            asked = time.monotonic()
            game.key("ctrl+q")
            status = wait(proc, timeout / 3, kill=False)
            if status is not None:
                return status, time.monotonic() - asked
            print("     no exit after Quit; typing it again")
        return None, None
    except Abort as failure:
        check(False, "%s: %s" % (what, failure))
        return None, None


def finish(proc):
    if proc.poll() is None:
        proc.kill()
        proc.wait()


def no_settings_folder(args):
    def file_in_the_way(home):
        with open(os.path.join(home, ".config"), "w") as f:
            f.write("a file, not a folder\n")
    proc, case, cwd, home = start(args.program, args.system, args.work, "no-settings-folder", file_in_the_way)
    if not dismiss_message(proc, case, "no settings folder", args.timeout):
        finish(proc)
        return
    status, _ = play_until_quit(proc, case, "no settings folder", args.timeout)
    finish(proc)
    check(status == 0, "no settings folder: Quit ends the game with status 0 (%s)" % status)
    check(os.listdir(cwd) == [], "no settings folder: nothing was written into the current directory (%s)"
          % os.listdir(cwd))
    check(sorted(os.listdir(home)) == [".config"] and os.path.isfile(os.path.join(home, ".config")),
          "no settings folder: the home folder is as it was (%s)" % sorted(os.listdir(home)))
    err = stderr_of(case)
    check(err.count("ne seront pas enregistrés".encode("utf-8")) == 1, "no settings folder: standard error says so once")


SETTINGS_FILES = ("zuror.ini", "Tolka.cfg", "Tolka.sta")


def settings_pipes(args):
    def pipes(home):
        folder = os.path.join(home, ".config", "tolka")
        os.makedirs(folder)
        for name in SETTINGS_FILES:
            os.mkfifo(os.path.join(folder, name))
    proc, case, cwd, home = start(args.program, args.system, args.work, "settings-pipes", pipes)
    folder = os.path.join(home, ".config", "tolka")
    if not dismiss_message(proc, case, "settings pipes", args.timeout):
        finish(proc)
        return
    status, seconds = play_until_quit(proc, case, "settings pipes", args.timeout, options_alert=True)
    finish(proc)
    check(status == 0, "settings pipes: Quit ends the game with status 0 (%s)" % status)
    # An exit that waited on a pipe would never come; one that does not takes a moment.
    check(seconds is not None and seconds < 15.0, "settings pipes: the game ends promptly after Quit (%s s)"
          % (None if seconds is None else round(seconds, 1)))
    for name in SETTINGS_FILES:
        path = os.path.join(folder, name)
        check(os.path.exists(path) and stat.S_ISFIFO(os.lstat(path).st_mode), "settings pipes: %s is still a pipe" % name)
    check(sorted(os.listdir(folder)) == sorted(SETTINGS_FILES), "settings pipes: nothing else was made beside them (%s)"
          % sorted(os.listdir(folder)))
    check(os.listdir(cwd) == [], "settings pipes: nothing was written into the current directory")
    err = stderr_of(case)
    check(err.count("zuror.ini n'est pas un fichier ordinaire".encode("utf-8")) == 1,
          "settings pipes: standard error tells about zuror.ini once")
    check(err.count(b"Tolka.cfg: cannot be read") == 1, "settings pipes: standard error tells about Tolka.cfg once")
    check(err.count(b"Tolka.sta cannot be read or is not a regular file") == 1,
          "settings pipes: standard error tells about Tolka.sta once")
    check(b"ERROR: AddressSanitizer" not in err and b"ERROR: LeakSanitizer" not in err and b"runtime error:" not in err,
          "settings pipes: no sanitizer report")


def unmount_leftover(case):
    """A read-only file system an interrupted run left mounted in its case."""
    folder = os.path.join(case, "home", ".config", "tolka")
    if os.path.ismount(folder):
        subprocess.run(["umount", "-l", folder], check=False)


OPTIONS = "TOLKA_1_0\n_\n_\n 1 1 0 1 1 2 1\n"


def read_only_settings(args):
    mounted = []

    def read_only(home):
        folder = os.path.join(home, ".config", "tolka")
        os.makedirs(folder)
        if os.geteuid() == 0:
            if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tolka-test", folder]).returncode != 0:
                return
            mounted.append(folder)
        with open(os.path.join(folder, "Tolka.cfg"), "w") as f:
            f.write(OPTIONS)
        with open(os.path.join(folder, "zuror.ini"), "w") as f:
            f.write("[Audio]\nVolume=0\n")
        if mounted:
            subprocess.run(["mount", "-o", "remount,ro", folder], check=True)
        else:
            os.chmod(folder, 0o555)

    case = os.path.join(args.work, "read-only-settings")
    folder = os.path.join(case, "home", ".config", "tolka")
    proc, case, cwd, home = start(args.program, args.system, args.work, "read-only-settings", read_only)
    try:
        if os.access(folder, os.W_OK) and not mounted:
            print("skip read-only settings: this user writes into a folder of mode 555 and cannot mount one")
            finish(proc)
            return
        if dismiss_message(proc, case, "read-only settings", args.timeout, photograph=False):
            status, _ = play_until_quit(proc, case, "read-only settings", args.timeout)
            check(status == 0, "read-only settings: Quit ends the game with status 0 (%s)" % status)
        finish(proc)
        check(sorted(os.listdir(folder)) == ["Tolka.cfg", "zuror.ini"],
              "read-only settings: nothing else was made in the folder (%s)" % sorted(os.listdir(folder)))
        with open(os.path.join(folder, "Tolka.cfg")) as f:
            check(f.read() == OPTIONS, "read-only settings: Tolka.cfg is as it was")
        err = stderr_of(case)
        check(err.count("est en lecture seule".encode("utf-8")) == 1
              and err.count("ne seront pas enregistrés".encode("utf-8")) == 1,
              "read-only settings: standard error says once that nothing will be saved")
    finally:
        finish(proc)
        for m in mounted:
            subprocess.run(["umount", "-l", m], check=False)
        if not mounted and os.path.isdir(folder):
            os.chmod(folder, 0o700)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario", choices=["missing-winit", "damaged-wlang", "no-settings-folder", "settings-pipes",
                                             "read-only-settings"])
    parser.add_argument("--program", required=True)
    parser.add_argument("--system", required=True, help="the folder of the compiled resource files")
    parser.add_argument("--work", required=True)
    parser.add_argument("--timeout", type=float, default=60.0)
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    if args.scenario == "missing-winit":
        fatal(args, "missing-winit", lambda d: os.remove(os.path.join(d, "WINIT.RSR")),
              "Le fichier 'Winit.rsr' est introuvable.")
    elif args.scenario == "damaged-wlang":
        def damage(d):
            with open(os.path.join(d, "WLANG.RSR"), "r+b") as f:
                f.truncate(40)
        fatal(args, "damaged-wlang", damage, "Le fichier 'Wlang.rsr' est introuvable.")
    elif args.scenario == "settings-pipes":
        settings_pipes(args)
    elif args.scenario == "read-only-settings":
        read_only_settings(args)
    else:
        no_settings_folder(args)
    print("%d passed, %d failed" % (0 if FAILURES else 1, 1 if FAILURES else 0))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
