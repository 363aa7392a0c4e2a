"""What the demo programs' end-to-end scripts share beyond e2e_support: the environment each host
runs a demo in, the settings file it writes, pictures of the window and of the screen buffer,
keys and the Ctrl+right click, and quitting."""
import argparse
import atexit
import os
import shutil
import subprocess
import time

from e2e_support import read_ppm, run, windows_path

SKIP = 77  # CTest's SKIP_RETURN_CODE for the Wine tests

# The speed test's kinds, as its result window labels them (each followed by its figure).
SPEED_TEST_LABELS = ["10000 boucles a vide:", "1000 lignes simples:", " 100 lignes epaisses :", "1000 rectangles :",
                     " 1000 rectangles pleins :", " 200 chaines :", "1000 ovales  :", " 1000 ovales pleins :",
                     " 100 polygones pleins :", " 1000 scrollings :"]


def demo_arguments(wine=False):
    """The arguments every demo script takes: the program, the folder of its system files and a
    work folder (made anew by fresh_folder); with wine, --wine to run the Windows program under
    Wine. Scripts add their own before parsing."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--demo", required=True)
    parser.add_argument("--system", required=True)
    parser.add_argument("--work", required=True)
    if wine:
        parser.add_argument("--wine", action="store_true", help="run the Windows program under Wine")
    return parser


def fresh_folder(path):
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)


class Ini:
    """ZUROR.INI as the profile functions write it, whatever case the file name has (Windows
    names are case-insensitive, Unix ones not)."""

    def __init__(self, directory, name="zuror.ini"):
        self.directory = directory
        self.name = name

    def path(self):
        if os.path.isdir(self.directory):
            for name in os.listdir(self.directory):
                if name.lower() == self.name:
                    return os.path.join(self.directory, name)
        return None

    def value(self, section, key):
        path = self.path()
        if path is None:
            return None
        current = None
        with open(path, "rb") as f:
            for raw in f.read().decode("latin-1").splitlines():
                line = raw.strip()
                if line.startswith("[") and line.endswith("]"):
                    current = line[1:-1].strip().lower()
                elif current == section.lower() and "=" in line:
                    k, v = line.split("=", 1)
                    if k.strip().lower() == key.lower():
                        return v.strip()
        return None


def sdl_environment(work, system, dump, audio="dummy"):
    """The SDL host's environment: a fresh home, runtime and configuration folder below work (the
    settings file is Ini(<work>/config/tolka)), ALSA's null device as the default, the system files
    in system and the screen-buffer dumps to dump."""
    home, runtime, config = (os.path.join(work, d) for d in ("home", "run", "config"))
    for d in (home, runtime, config):
        os.makedirs(d, mode=0o700)
    with open(os.path.join(home, ".asoundrc"), "w") as f:
        f.write("pcm.!default { type null }\n")
    return dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=config, ZUROR=system,
                TOLKA_DEMO_DUMP=dump, SDL_AUDIODRIVER=audio,
                # System libraries (D-Bus, the GL driver) keep blocks until exit.
                ASAN_OPTIONS="detect_leaks=0")


def remove_settings_file(windows_dir):
    for name in os.listdir(windows_dir):
        if name.lower() == "zuror.ini":
            os.remove(os.path.join(windows_dir, name))


def wine_environment(system, dump, wing="wing32=n,b"):
    """The environment under Wine and the settings file in the prefix's Windows directory, which is
    removed first so that the layer starts from its default settings. wing is the WinG entry of
    WINEDLLOVERRIDES (our WING32.DLL beside the program before Wine's own by default). None outside
    scripts/test-windows.sh, which provides DISPLAY, WINEPREFIX and a warm wineserver."""
    prefix = os.environ.get("WINEPREFIX")
    if not os.environ.get("DISPLAY") or not prefix or not os.path.isdir(prefix):
        return None
    windows_dir = os.path.join(prefix, "drive_c", "windows")
    remove_settings_file(windows_dir)
    # Removed again at the end: the prefix is shared, and a colour or sound a demo chose would
    # otherwise reach the game runs that follow (a list's selection drawn in the demo's colour).
    atexit.register(remove_settings_file, windows_dir)
    env = dict(os.environ, ZUROR=windows_path(system), TOLKA_DEMO_DUMP=windows_path(dump),
               WINEDLLOVERRIDES="mscoree,mshtml=;" + wing, WINEDEBUG="-all")
    return env, Ini(windows_dir)


def skipped_without_wine():
    print("skipped: run through scripts/test-windows.sh (needs DISPLAY and WINEPREFIX)")
    return SKIP


def find_window_named(name, tries=150):
    """A visible X window whose title matches name (a regular expression), or None."""
    for _ in range(tries):
        ids = run("xdotool", "search", "--onlyvisible", "--name", name).stdout.decode().split()
        if ids:
            return ids[0]
        time.sleep(0.1)
    return None


def screenshot(wid):
    """The X window's picture as (width, height, RGB bytes), or None."""
    shot = run("import", "-window", wid, "-depth", "8", "ppm:-")
    try:
        return read_ppm(shot.stdout)
    except (ValueError, IndexError):
        return None


def window_and_dump(wid, dump):
    """The X window's picture and the screen-buffer dump, each as (width, height, RGB bytes);
    raises ValueError, IndexError or OSError when either cannot be read."""
    shot = run("import", "-window", wid, "-depth", "8", "ppm:-")
    picture = read_ppm(shot.stdout)
    with open(dump, "rb") as f:
        return picture, read_ppm(f.read())


def read_dump(path):
    """A screen-buffer dump as (width, height, RGB bytes), or None."""
    try:
        with open(path, "rb") as f:
            return read_ppm(f.read())
    except (ValueError, IndexError, OSError):
        return None


def save_ppm(image, path):
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % image[:2] + image[2])


def differing(a, b, box=None):
    """How many pixels differ between two images of one size, within box when given."""
    w, h, pa = a
    _, _, pb = b
    left, top, right, bottom = box if box else (0, 0, w, h)
    count = 0
    for y in range(max(0, top), min(h, bottom)):
        row = y * w * 3
        start, end = row + max(0, left) * 3, row + min(w, right) * 3
        if pa[start:end] == pb[start:end]:
            continue
        for k in range(start, end, 3):
            if pa[k:k + 3] != pb[k:k + 3]:
                count += 1
    return count


def move(wid, point):
    run("xdotool", "mousemove", "--window", wid, str(point[0]), str(point[1]))


def key(wid, *names, delay=None):
    """Keys typed into the window (focused first); delay is xdotool's pause between keystrokes in
    milliseconds, its own default when None."""
    run("xdotool", "windowfocus", "--sync", wid)
    run("xdotool", "key", *(["--delay", str(delay)] if delay is not None else []), *names)


def ctrl_right_click(wid, point, shift=False):
    """Ctrl (and Shift) held around a right press on the desktop, the press held long enough for
    the program to see the button down when it handles the click."""
    move(wid, point)
    keys = ["ctrl"] + (["shift"] if shift else [])
    for k in keys:
        run("xdotool", "keydown", k)
    time.sleep(0.2)
    run("xdotool", "mousedown", "3")
    time.sleep(0.5)
    run("xdotool", "mouseup", "3")
    time.sleep(0.1)
    for k in reversed(keys):
        run("xdotool", "keyup", k)


def quit_demo(demo, wid, timeout):
    """Types 'q' and returns the demo's exit status. A key typed by xdotool is now and then lost to
    its momentary key remapping: typed again when the demo has not ended within timeout."""
    code = None
    for _ in range(3):
        key(wid, "q")
        try:
            code = demo.proc.wait(timeout=timeout)
            break
        except subprocess.TimeoutExpired:
            print("     no exit after 'q'; typing it again")
    if code is None:
        code = demo.wait(timeout=1.0)
    return code
