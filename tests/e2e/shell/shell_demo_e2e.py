#!/usr/bin/python3
"""shell-demo on the SDL host under Xvfb: injected input read back as toolbox events, the
window's picture against the screen buffer, a second start, the close path with its exit
routines and statistics, a killed run counted as a crash, and synchronous sound on an ALSA null
device (and with no device at all)."""
import os
import re
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from e2e_support import Demo, FAILURES, check, find_window, read_ppm, run  # noqa: E402
from demo_support import Ini, demo_arguments, fresh_folder, key, sdl_environment, window_and_dump  # noqa: E402
from shell_demo_checks import KEY_CASES, check_clicks  # noqa: E402


def launch(program, env, scale=1):
    """shell-demo with its screen buffer shown at scale in the window."""
    return Demo([program, "--scale", str(scale)], env, None)


def compare_window(wid, dump, scale):
    """The window's picture against the screen buffer dump, each buffer pixel scale x scale."""
    try:
        (w, h, pixels), (dw, dh, expected) = window_and_dump(wid, dump)
    except (ValueError, IndexError, OSError) as e:
        check(False, "screenshot readable: %s" % e)
        return
    check((w, h) == (dw * scale, dh * scale),
          "the window is %dx%d: the screen buffer (%dx%d) at scale %d" % (w, h, dw, dh, scale))
    if (w, h) != (dw * scale, dh * scale):
        return
    differing = 0
    for y in range(h):
        for x in range(w):
            a = (y * w + x) * 3
            b = ((y // scale) * dw + x // scale) * 3
            if pixels[a:a + 3] != expected[b:b + 3]:
                differing += 1
    check(differing == 0, "the window shows the screen buffer pixel for pixel at scale %d (%d differ)" % (scale, differing))


def main():
    parser = demo_arguments()
    parser.add_argument("--close", required=True)
    args = parser.parse_args()

    fresh_folder(args.work)
    dump = os.path.join(args.work, "dump.ppm")
    # Every sound goes to ALSA's null device.
    env = sdl_environment(args.work, args.system, dump, audio="alsa")
    ini = Ini(os.path.join(args.work, "config", "tolka"))

    # --- First run: input, picture, sound, second copy, close ---------------------------------
    demo = launch(args.demo, env)
    check(demo.expect(r"dumped 648x450") is not None, "the demo drew its screen (the minimum, widened by a frame)")
    check(demo.expect(r"ready") is not None, "the demo is ready")
    wid = find_window()
    if not check(wid is not None, "a window titled Tolka exists"):
        demo.proc.kill()
        return 1

    time.sleep(0.5)
    compare_window(wid, dump, 1)

    check_clicks(demo, wid)

    cases = KEY_CASES + [(["eacute"], 0x8E, 0x0001, "é in the Macintosh character set")]
    for names, char, modifiers, what in cases:
        pattern = r"keyDown char=0x%02x modifiers=0x%04x" % (char, modifiers)
        key(wid, *names, delay=30)
        seen = demo.expect(pattern, timeout=4.0) is not None
        # xdotool types a keysym missing from the keyboard map (é) by remapping a spare key code
        # for a moment; when the program reads the event before the new map, the key is lost.
        # Typing it again is what a person would do, so a lost first try is not a failure.
        for _ in range(2):
            if seen:
                break
            key(wid, *names, delay=30)
            seen = demo.expect(pattern, timeout=4.0) is not None
        check(seen, "%s arrives as keyDown 0x%02x" % (what, char))

    key(wid, "s", delay=30)
    check(demo.expect(r"keyDown char=0x73 modifiers=0x0001") is not None, "s reaches the demo")
    m = demo.expect(r"sound result=(-?\d+) ms=(\d+)", timeout=10)
    if check(m is not None, "SndPlay returned"):
        check(m.group(1) == "0" and int(m.group(2)) >= 480,
              "SndPlay on the null device returned after the half-second sound (%s ms)" % m.group(2))

    if shutil.which("xclip"):
        key(wid, "c", delay=30)
        check(demo.expect(r"scrap exported") is not None, "the scrap is handed to the clipboard")
        # xclip speaks UTF-8 only in a UTF-8 locale.
        utf8 = dict(os.environ, LC_ALL="C.UTF-8")
        out = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"], env=utf8,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=10, check=False)
        got = out.stdout
        if not got:
            print("     xclip: %r" % out.stderr)
        check(got == "Café\nB".encode("utf-8"), "the clipboard holds the text in UTF-8 with LF (%r)" % got)
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input="x\r\ny\u00e9\u20ac".encode("utf-8"),
                       env=utf8, timeout=10, check=False)
        key(wid, "v", delay=30)
        # CR LF becomes CR; é is 0x8E and € has no Macintosh character here ('?').
        check(demo.expect(r"scrap 780d798e3f") is not None, "the clipboard comes back into the scrap")

    start = time.monotonic()
    second = subprocess.run([args.demo, "--scale", "1"], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=20)
    check(second.returncode == 0 and b"ready" not in second.stdout and time.monotonic() - start < 10,
          "a second start finds the first and ends with 0")
    key(wid, "z", delay=30)
    check(demo.expect(r"keyDown char=0x7a modifiers=0x0001") is not None, "the first copy still runs")

    run(args.close, wid)
    check(demo.expect(r"exit routines ran") is not None, "closing the window runs the exit routines")
    check(demo.wait() == 0, "the program ends with status 0")
    check(ini.value("Tolka", "Crash") == "0 (Derniere execution complete)", "the clean-exit mark is written")
    check(ini.value("Tolka", "NbExec") == "1 (executions de l'application)", "one start counted")
    check(ini.value("Tolka", "NbCrash") is None, "no crash counted")
    check(re.fullmatch(r"\d+ \(\d+h \d+mn \d+sec d'utilisation\)", ini.value("Tolka", "Duree") or "") is not None,
          "the time of use is written")
    check(re.fullmatch(r"-?\d+ -?\d+ -?\d+ -?\d+", ini.value("Tolka", "Aire") or "") is not None,
          "the window area is written")

    # --- A killed run is counted at the next start; without an audio device sound returns at once
    killed = launch(args.demo, env)
    check(killed.expect(r"ready") is not None, "a second run starts")
    killed.proc.send_signal(signal.SIGKILL)
    killed.wait()
    silent_env = dict(env, SDL_AUDIODRIVER="no-such-driver")
    demo = launch(args.demo, silent_env, scale=2)
    check(demo.expect(r"ready") is not None, "a third run starts, at scale 2")
    check(ini.value("Tolka", "NbCrash") == "1 (arrets illegaux de l'application)", "the killed run is counted")
    wid = find_window()
    time.sleep(0.5)
    compare_window(wid, dump, 2)
    run("xdotool", "mousemove", "--window", wid, "201", "241")
    run("xdotool", "click", "1")
    check(demo.expect(r"mouseDown h=100 v=120 modifiers=0x0081") is not None,
          "at scale 2 a click lands on the virtual pixel under it")
    # The virtual screen follows the window: 1400 x 1000 at scale 2 is 700 x 500.
    run("xdotool", "windowsize", "--sync", wid, "1400", "1000")
    time.sleep(0.5)
    run("xdotool", "mousemove", "--window", wid, "1390", "990")
    run("xdotool", "click", "1")
    check(demo.expect(r"mouseDown h=695 v=495 modifiers=0x0081") is not None,
          "after a resize the virtual screen follows the window")
    shot = run("import", "-window", wid, "-depth", "8", "ppm:-")
    try:
        w, h, _ = read_ppm(shot.stdout)
        check((w, h) == (1400, 1000), "the resized window shows %dx%d" % (w, h))
    except (ValueError, IndexError) as e:
        check(False, "screenshot after the resize: %s" % e)
    key(wid, "s", delay=30)
    m = demo.expect(r"sound result=(-?\d+) ms=(\d+)", timeout=10)
    if check(m is not None, "SndPlay returned without a device"):
        check(m.group(1) == "0" and int(m.group(2)) < 200, "without a device SndPlay returns at once (%s ms)" % m.group(2))
    key(wid, "q", delay=30)
    check(demo.expect(r"exit routines ran") is not None, "ExitToShell runs the exit routines")
    check(demo.wait() == 0, "and ends with status 0")
    check(ini.value("Tolka", "NbExec") == "3 (executions de l'application)", "three starts counted")

    print("%d failure(s)" % len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
