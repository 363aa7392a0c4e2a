#!/usr/bin/python3
"""tolka on the SDL host under Xvfb: the language question answered, a game started from the
keyboard, the first move drawn for the human, the human's pits clicked until the game ends, the
end-of-game dialog seen and closed, the next who-starts dialog cancelled, a level chosen, and
Tolka.cfg read back after quitting."""
import argparse
import os
import shutil
import subprocess
import sys
import time

FAILURES = []
DIALOG_GREY = (199, 199, 199)


def check(condition, message):
    print(("ok   " if condition else "FAIL ") + message, flush=True)
    if not condition:
        FAILURES.append(message)
    return condition


def run(*command, timeout=20):
    return subprocess.run(list(command), stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False, timeout=timeout)


def find_window():
    for _ in range(200):
        ids = run("xdotool", "search", "--onlyvisible", "--name", "^Tolka").stdout.decode().split()
        if ids:
            return ids[0]
        time.sleep(0.1)
    return None


def window_pixels(wid):
    data = run("import", "-window", wid, "-depth", "8", "ppm:-").stdout
    fields, i = [], 0
    while len(fields) < 4:
        while data[i:i + 1].isspace():
            i += 1
        j = i
        while not data[j:j + 1].isspace():
            j += 1
        fields.append(data[i:j])
        i = j
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[i + 1:]


def pixel(image, x, y):
    width, height, pixels = image
    if not (0 <= x < width and 0 <= y < height):
        return None
    k = 3 * (y * width + x)
    return tuple(pixels[k:k + 3])


SHOTS = []


def shot(wid, name):
    """Keeps a picture of the window in the work folder, for a failure to be looked at."""
    if SHOTS:
        run("import", "-window", wid, os.path.join(SHOTS[0], name + ".png"))


def click(wid, x, y):
    run("xdotool", "mousemove", "--window", wid, str(x), str(y))
    time.sleep(0.15)
    run("xdotool", "mousedown", "1")
    time.sleep(0.1)
    run("xdotool", "mouseup", "1")
    time.sleep(0.15)


def key(wid, name):
    run("xdotool", "windowfocus", "--sync", wid)
    run("xdotool", "key", name)


def grey_at(wid, points):
    image = window_pixels(wid)
    return all(pixel(image, x, y) == DIALOG_GREY for x, y in points)


# Screen places (the 640 x 450 screen, the game window at (4, 42), dialogs centred below the menu bar).
LANGUAGE_FRENCH = (260, 264)
WHO_STARTS_YOU = (258, 213)      # icon 134 of the who-starts dialog
WHO_STARTS_CANCEL = (320, 304)
WHO_STARTS_ONLY = [(170, 140), (470, 300)]        # inside the who-starts dialog
END_OF_GAME_ONLY = [(50, 115), (590, 355), (50, 355)]  # inside the end-of-game dialog, outside the other
END_OF_GAME_OK = (540, 340)


def human_pit(pit):
    # The game window's content starts at (4, 42); the bottom row's pits are 95 x 95 from (35, 175).
    return (4 + 35 + 95 * pit + 47, 42 + 175 + 47)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--system", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()

    shutil.rmtree(args.work, ignore_errors=True)
    SHOTS.append(args.work)
    home, runtime, config, cwd = (os.path.join(args.work, d) for d in ("home", "runtime", "config", "cwd"))
    for d in (home, runtime, config, cwd):
        os.makedirs(d)
    os.chmod(runtime, 0o700)
    for name in os.listdir(args.system):
        if name.upper().endswith(".RSR") or name.endswith(".html"):
            shutil.copy(os.path.join(args.system, name), cwd)
    # Sounds and the hand off, so that the game is played quickly.
    os.makedirs(os.path.join(config, "tolka"), exist_ok=True)
    with open(os.path.join(config, "tolka", "Tolka.cfg"), "w") as f:
        f.write("TOLKA_1_0\n_\n_\n 1 1 0 0 1 0 0\n")
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=config, ZUROR=args.system,
               SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")
    proc = subprocess.Popen([args.program, "--scale", "1"], cwd=cwd, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wid = find_window()
        if not check(wid is not None, "a window titled Tolka exists"):
            return 1
        # The signature screen, then the language question.
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and not grey_at(wid, [(200, 230), (440, 230)]):
            time.sleep(0.3)
        time.sleep(1.0)
        shot(wid, "1-language")
        click(wid, *LANGUAGE_FRENCH)
        time.sleep(1.0)
        key(wid, "ctrl+n")
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and not grey_at(wid, WHO_STARTS_ONLY):
            time.sleep(0.2)
        shot(wid, "2-who-starts")
        check(grey_at(wid, WHO_STARTS_ONLY), "New game opens the who-starts dialog")
        click(wid, *WHO_STARTS_YOU)
        # Play: click the human's pits in turn until the end-of-game dialog shows.
        ended = False
        deadline = time.monotonic() + 150
        pit = 0
        while time.monotonic() < deadline:
            if grey_at(wid, END_OF_GAME_ONLY):
                ended = True
                break
            click(wid, *human_pit(pit))
            pit = (pit + 1) % 6
            time.sleep(0.2)
        shot(wid, "3-end-of-game")
        if not check(ended, "the game was played to its end-of-game dialog"):
            return 1
        time.sleep(0.5)
        click(wid, *END_OF_GAME_OK)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and not grey_at(wid, WHO_STARTS_ONLY):
            time.sleep(0.2)
        check(grey_at(wid, WHO_STARTS_ONLY), "after the game the who-starts dialog opens again")
        click(wid, *WHO_STARTS_CANCEL)
        time.sleep(1.0)
        check(not grey_at(wid, WHO_STARTS_ONLY), "cancelling it leaves no dialog")
        key(wid, "ctrl+c")  # level 3, "confirmé": depth 8, messages off
        time.sleep(0.5)
        key(wid, "ctrl+q")
        try:
            code = proc.wait(timeout=15)
        except subprocess.TimeoutExpired:
            code = None
        check(code == 0, "Quit ends the program with status 0 (%s)" % code)
        with open(os.path.join(config, "tolka", "Tolka.cfg")) as f:
            text = f.read()
        check(text == "TOLKA_1_0\n_\n_\n 1 1 0 0 0 2 0\n", "Tolka.cfg holds the level and options: %r" % text)
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
