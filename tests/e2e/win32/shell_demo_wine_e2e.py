#!/usr/bin/python3
"""shell-demo.exe under Wine on Xvfb: injected input read back as toolbox events, the window's
picture against the screen buffer, a second copy ending at once, the system-error box dismissed,
synchronous sound, the clipboard through Wine's X clipboard, the close path with its exit routines
and statistics, and a killed run counted as a crash. --wing chooses our WING32.DLL (beside the
program) or Wine's own.

Runs inside scripts/test-windows.sh, which provides DISPLAY, WINEPREFIX, a warm wineserver and the
sound capture file (TOLKA_SOUND_CAPTURE). Exits 77 (skipped) without them."""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from e2e_support import Demo, FAILURES, check, find_window, run  # noqa: E402
from demo_support import (demo_arguments, find_window_named, fresh_folder, key, skipped_without_wine,  # noqa: E402
                          window_and_dump, wine_environment)
from shell_demo_checks import KEY_CASES, check_clicks  # noqa: E402


def launch(program, env):
    """shell-demo.exe under Wine, started from its own folder (WING32.DLL lies beside it)."""
    return Demo(["wine", program], env, os.path.dirname(program))


def window_gone(wid, tries=100):
    for _ in range(tries):
        visible = run("xdotool", "search", "--onlyvisible", "--name", ".").stdout.decode().split()
        if wid not in visible:
            return True
        time.sleep(0.1)
    return False


def first_run(args, env, ini, dump, capture):
    demo = launch(args.demo, env)
    check(demo.expect(r"dumped 648x450") is not None, "the demo drew its 648x450 screen")
    check(demo.expect(r"ready") is not None, "the demo is ready")
    wid = find_window()
    if not check(wid is not None, "a window titled Tolka exists"):
        demo.proc.kill()
        return
    time.sleep(0.5)

    # Without a window manager Wine's X window is the client area: it must show the buffer.
    try:
        (w, h, pixels), (dw, dh, expected) = window_and_dump(wid, dump)
        check((w, h) == (dw, dh), "the window is %dx%d like the screen buffer (%dx%d)" % (w, h, dw, dh))
        differing = sum(1 for k in range(0, min(len(pixels), len(expected)), 3)
                        if pixels[k:k + 3] != expected[k:k + 3])
        check(differing == 0 and len(pixels) == len(expected),
              "the window shows the screen buffer pixel for pixel (%d differ)" % differing)
    except (ValueError, IndexError, OSError) as e:
        check(False, "screenshot readable: %s" % e)

    check_clicks(demo, wid)
    check(demo.expect(r"mouseUp h=300 v=200 modifiers=0x0001") is not None, "and mouseUp")

    for names, char, modifiers, what in KEY_CASES:
        key(wid, *names, delay=40)
        check(demo.expect(r"keyDown char=0x%02x modifiers=0x%04x" % (char, modifiers)) is not None,
              "%s arrives as keyDown 0x%02x" % (what, char))

    # A second copy finds this one, brings it to the front and ends with 0 before drawing anything.
    second = subprocess.run(["wine", args.demo], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            stdin=subprocess.DEVNULL, env=env, timeout=60, check=False)
    check(second.returncode == 0, "a second copy ends with 0 (got %s)" % second.returncode)
    check(b"ready" not in second.stdout, "the second copy never started the layer")
    check(demo.proc.poll() is None, "the first copy still runs")
    # (That the first copy comes back restored is checked by the host's unit tests: without a window
    # manager Wine does not move the X focus on SetForegroundWindow, so it cannot be seen from here.)

    # The system-error box: titled, dismissed with Return, and the program goes on.
    key(wid, "e", delay=40)
    check(demo.expect(r"keyDown char=0x65 modifiers=0x0001") is not None, "'e' asks for a system error")
    box = find_window_named("^Erreur systeme W-ORVA$")
    if check(box is not None, "the box titled 'Erreur systeme W-ORVA' is shown"):
        run("xdotool", "windowfocus", "--sync", box)
        run("xdotool", "key", "Return")
        check(window_gone(box), "Return dismisses it")
    key(wid, "z", delay=40)
    check(demo.expect(r"keyDown char=0x7a modifiers=0x0001") is not None, "input arrives again after the box")

    # Sound: SndPlay returns once the half second of samples has reached the device.
    if capture:
        try:
            os.remove(capture)
        except OSError:
            pass
    key(wid, "s", delay=40)
    m = demo.expect(r"sound result=(-?\d+) ms=(\d+)")
    if check(m is not None and m.group(1) == "0", "SndPlay of a format-2 sound returns 0"):
        if capture:
            size = os.path.getsize(capture) if os.path.exists(capture) else -1
            check(size >= 11025 // 2, "every sample was delivered before it returned (%d bytes)" % size)

    # The clipboard through Wine's X clipboard: the scrap goes out in code page 1252 with CR LF (X
    # sees UTF-8), and comes back through the character table.
    if shutil.which("xclip"):
        key(wid, "c", delay=40)
        check(demo.expect(r"scrap exported") is not None, "the scrap is handed to the clipboard")
        utf8 = dict(os.environ, LC_ALL="C.UTF-8")
        out = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"], env=utf8,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=10, check=False)
        text = out.stdout.replace(b"\r\n", b"\n")  # Wine may or may not keep Windows line ends
        check(text == "Café\nB".encode("utf-8"), "the clipboard holds Café, a line end and B (%r)" % out.stdout)
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input="x\r\ny\u00e9\u20ac".encode("utf-8"),
                       env=utf8, timeout=10, check=False)
        key(wid, "v", delay=40)
        # The line end becomes CR; é is 0x8E and € has no Macintosh character here ('?').
        check(demo.expect(r"scrap 780d798e3f") is not None, "the clipboard comes back into the scrap")

    # Closing the window (Alt+F4) runs the exit routines; the statistics record a clean end.
    key(wid, "alt+F4", delay=40)
    check(demo.expect(r"exit routines ran") is not None, "closing the window runs the exit routines")
    check(demo.wait() == 0, "the program ends with 0")
    check(ini.value("Tolka", "NbExec") == "1 (executions de l'application)", "NbExec is 1 after the first run")
    check((ini.value("Tolka", "Crash") or "").startswith("0"), "Crash is back to 0")
    check(ini.value("Tolka", "Aire") == "32 32 680 482",
          "Aire is the default content rectangle, 648 x 450 (%s)" % ini.value("Tolka", "Aire"))
    check(ini.value("Tolka", "NbCrash") is None, "NbCrash is not written")


def killed_run(args, env, ini):
    demo = launch(args.demo, env)
    check(demo.expect(r"ready") is not None, "a second run starts")
    check((ini.value("Tolka", "Crash") or "").startswith("1"), "Crash is 1 while it runs")
    demo.proc.kill()  # as a crash would: no exit routine runs
    demo.wait()
    time.sleep(1)

    demo = launch(args.demo, env)
    check(demo.expect(r"ready") is not None, "a third run starts")
    check(ini.value("Tolka", "NbCrash") == "1 (arrets illegaux de l'application)",
          "the killed run is counted in NbCrash")
    check(ini.value("Tolka", "NbExec") == "3 (executions de l'application)", "NbExec is 3")
    wid = find_window()
    if wid is not None:
        key(wid, "q", delay=40)
    check(demo.expect(r"exit routines ran") is not None, "'q' ends through the exit routines")
    check(demo.wait() == 0, "and with 0")


def main():
    parser = demo_arguments()
    parser.add_argument("--wing", choices=["ours", "wine"], required=True)
    args = parser.parse_args()
    dump = os.path.join(args.work, "dump.ppm")
    wine = wine_environment(args.system, dump, wing="wing32=n,b" if args.wing == "ours" else "wing32=b")
    if wine is None:
        return skipped_without_wine()
    env, ini = wine
    fresh_folder(args.work)
    overrides = env["WINEDLLOVERRIDES"]
    capture = os.environ.get("TOLKA_SOUND_CAPTURE")
    print("WinG: %s (WINEDLLOVERRIDES=%s)" % (args.wing, overrides))

    first_run(args, env, ini, dump, capture)
    killed_run(args, env, ini)

    if FAILURES:
        print("%d check(s) failed" % len(FAILURES))
        return 1
    print("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
