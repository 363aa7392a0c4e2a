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
  the current directory or the home folder."""
import argparse
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from e2e_support import FAILURES, check, read_ppm, run  # noqa: E402
from tolka_screen import LANGUAGE_ITEMS, centre, item_box  # noqa: E402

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
    shutil.rmtree(case, ignore_errors=True)
    cwd, home, runtime = (os.path.join(case, d) for d in ("cwd", "home", "run"))
    for d in (cwd, home, runtime):
        os.makedirs(d, mode=0o700)
    home_setup(home)
    suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, ZUROR=system, SDL_AUDIODRIVER="dummy",
               ASAN_OPTIONS="detect_leaks=1", LSAN_OPTIONS="suppressions=" + suppressions)
    env.pop("XDG_CONFIG_HOME", None)
    err = open(os.path.join(case, "stderr.txt"), "wb")
    proc = subprocess.Popen([program, "--scale", "1"], cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=err)
    return proc, case, cwd, home


def stderr_of(case):
    with open(os.path.join(case, "stderr.txt"), "rb") as f:
        return f.read()


def wait(proc, seconds):
    try:
        return proc.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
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


def no_settings_folder(args):
    def file_in_the_way(home):
        with open(os.path.join(home, ".config"), "w") as f:
            f.write("a file, not a folder\n")
    proc, case, cwd, home = start(args.program, args.system, args.work, "no-settings-folder", file_in_the_way)
    wid = find_named(TITLE, time.monotonic() + args.timeout)
    if not check(wid is not None, "no settings folder: the user is told"):
        proc.kill()
        proc.wait()
        return
    check_message_window(wid, case, "no-settings-folder", args.timeout)
    run("xdotool", "windowfocus", "--sync", wid)
    run("xdotool", "key", "--window", wid, "Return")
    game = find_named("Tolka", time.monotonic() + args.timeout)
    check(game is not None, "no settings folder: the game starts all the same")
    # The language question answered by a click on French, then Quit by Ctrl+Q; both again until the
    # program has gone, so that a slow start only makes the test slower.
    french = centre(item_box("language", LANGUAGE_ITEMS["french"]))
    deadline = time.monotonic() + args.timeout
    while game is not None and proc.poll() is None and time.monotonic() < deadline:
        run("xdotool", "mousemove", "--window", game, str(french[0]), str(french[1]))
        run("xdotool", "click", "1")
        time.sleep(0.5)
        run("xdotool", "windowfocus", "--sync", game)
        run("xdotool", "key", "ctrl+q")
        time.sleep(1.0)
    status = wait(proc, args.timeout)
    check(status == 0, "no settings folder: Quit ends the game with status 0 (%s)" % status)
    check(os.listdir(cwd) == [], "no settings folder: nothing was written into the current directory (%s)"
          % os.listdir(cwd))
    check(sorted(os.listdir(home)) == [".config"] and os.path.isfile(os.path.join(home, ".config")),
          "no settings folder: the home folder is as it was (%s)" % sorted(os.listdir(home)))
    err = stderr_of(case)
    check(err.count("ne seront pas enregistrés".encode("utf-8")) == 1, "no settings folder: standard error says so once")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario", choices=["missing-winit", "damaged-wlang", "no-settings-folder"])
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
    else:
        no_settings_folder(args)
    print("%d passed, %d failed" % (0 if FAILURES else 1, 1 if FAILURES else 0))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
