#!/usr/bin/python3
"""An installed Tolka started as a desktop starts it: the command of its desktop entry's Exec line
(or a program given with --program, for an unpacked archive), with a fresh home and no ZUROR, so
that it finds its resource files where it was installed; it must open its window and reach the
language question. Run inside an X server (xvfb-run -a); exit status 0 when it did."""
import argparse
import os
import shlex
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "game"))
from e2e_support import FAILURES, check, find_window, read_ppm, run  # noqa: E402
from tolka_screen import Game, Image  # noqa: E402


def exec_command(desktop):
    """The Exec line of a desktop entry as a command, its field codes (%f, %U...) left out."""
    in_entry = False
    with open(desktop, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if line.startswith("["):
                in_entry = line == "[Desktop Entry]"
            elif in_entry and line.startswith("Exec="):
                return [w for w in shlex.split(line[len("Exec="):]) if not (len(w) == 2 and w[0] == "%")]
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--desktop", help="the installed desktop entry")
    parser.add_argument("--program", help="a program to start instead of the entry's Exec line")
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    command = [args.program] if args.program else exec_command(args.desktop)
    if not check(command, "a command to start (%s)" % command):
        return 1
    if not args.program:
        check(shutil.which(command[0]) is not None, "the Exec line's program %s is on the PATH" % command[0])
    shutil.rmtree(args.work, ignore_errors=True)
    home, runtime, config = (os.path.join(args.work, d) for d in ("home", "run", "config"))
    for d in (home, runtime, config):
        os.makedirs(d, mode=0o700)
    dump_path = os.path.join(args.work, "dump.ppm")
    env = {k: v for k, v in os.environ.items() if k != "ZUROR"}
    env.update(HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=config, TOLKA_SCREEN_DUMP=dump_path,
               SDL_AUDIODRIVER="dummy")
    stderr_path = os.path.join(args.work, "stderr.txt")
    with open(stderr_path, "wb") as stderr:
        proc = subprocess.Popen(command, cwd=home, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=stderr)
        try:
            wid = find_window()
            if check(wid is not None, "the game opens its window"):
                # F12 writes the screen buffer; it is typed again until the language question shows.
                deadline, asked = time.monotonic() + 90, False
                while time.monotonic() < deadline and not asked and proc.poll() is None:
                    if os.path.exists(dump_path):
                        os.remove(dump_path)
                    run("xdotool", "windowfocus", "--sync", wid)
                    run("xdotool", "key", "F12")
                    until = time.monotonic() + 5
                    while time.monotonic() < until and not os.path.exists(dump_path):
                        time.sleep(0.1)
                    try:
                        with open(dump_path, "rb") as f:
                            image = Image(*read_ppm(f.read()))
                        asked = Game.dialog_up(None, image, "language")
                    except (ValueError, IndexError, OSError):
                        pass
                    if not asked:
                        time.sleep(0.5)
                check(asked, "the game asks for its language")
        finally:
            if proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(timeout=15)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
    with open(stderr_path, "rb") as f:
        err = f.read().decode("utf-8", "replace").strip()
    if err:
        print("     the game's standard error: %s" % err[-2000:])
    print("%d failure(s)" % len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
