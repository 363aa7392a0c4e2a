#!/usr/bin/python3
"""shell-demo.exe under Wine on Xvfb: injected input read back as toolbox events, the window's
picture against the screen buffer, a second copy ending at once, the system-error box dismissed,
synchronous sound, the clipboard through Wine's X clipboard, the close path with its exit routines
and statistics, and a killed run counted as a crash. --wing chooses our WING32.DLL (beside the
program) or Wine's own.

Runs inside scripts/test-windows.sh, which provides DISPLAY, WINEPREFIX, a warm wineserver and the
sound capture file (TOLKA_SOUND_CAPTURE). Exits 77 (skipped) without them."""
import argparse
import os
import queue
import re
import shutil
import subprocess
import sys
import threading
import time

FAILURES = []
SKIP = 77


def check(condition, message):
    print(("ok   " if condition else "FAIL ") + message, flush=True)
    if not condition:
        FAILURES.append(message)
    return condition


def windows_path(path):
    """Wine maps the Unix root to drive Z:."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Demo:
    def __init__(self, program, env):
        self.proc = subprocess.Popen(["wine", program], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     stdin=subprocess.DEVNULL, env=env, cwd=os.path.dirname(program))
        self.lines = queue.Queue()
        self.seen = []
        self.stderr = []
        threading.Thread(target=self._read, daemon=True).start()
        threading.Thread(target=self._drain, daemon=True).start()

    def _read(self):
        for raw in self.proc.stdout:
            self.lines.put(raw.decode("latin-1").rstrip("\r\n"))
        self.lines.put(None)

    def _drain(self):
        for raw in self.proc.stderr:
            self.stderr.append(raw.decode("latin-1").rstrip("\r\n"))

    def expect(self, pattern, timeout=15.0):
        deadline = time.monotonic() + timeout
        regex = re.compile(pattern)
        while time.monotonic() < deadline:
            try:
                line = self.lines.get(timeout=max(0.01, deadline - time.monotonic()))
            except queue.Empty:
                break
            if line is None:
                break
            self.seen.append(line)
            m = regex.fullmatch(line)
            if m:
                return m
        print("     expected /%s/; lines read: %s; stderr: %s" % (pattern, self.seen[-8:], self.stderr[-4:]))
        return None

    def wait(self, timeout=15.0):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            return None


def run(*command, timeout=20):
    return subprocess.run(list(command), stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False,
                          timeout=timeout)


def find_window(name, tries=150):
    for _ in range(tries):
        ids = run("xdotool", "search", "--onlyvisible", "--name", name).stdout.decode().split()
        if ids:
            return ids[0]
        time.sleep(0.1)
    return None


def window_gone(wid, tries=100):
    for _ in range(tries):
        visible = run("xdotool", "search", "--onlyvisible", "--name", ".").stdout.decode().split()
        if wid not in visible:
            return True
        time.sleep(0.1)
    return False


def read_ppm(data):
    fields, i = [], 0
    while len(fields) < 4:
        while data[i:i + 1].isspace():
            i += 1
        j = i
        while not data[j:j + 1].isspace():
            j += 1
        fields.append(data[i:j])
        i = j
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError("not an 8-bit P6 image")
    return int(fields[1]), int(fields[2]), data[i + 1:]


def key(wid, *names):
    run("xdotool", "windowfocus", "--sync", wid)
    run("xdotool", "key", "--delay", "40", *names)


class IniFile:
    """zuror.ini in the Windows directory, whatever case the layer created it in."""

    def __init__(self, directory):
        self.directory = directory

    def path(self):
        for name in os.listdir(self.directory):
            if name.lower() == "zuror.ini":
                return os.path.join(self.directory, name)
        return os.path.join(self.directory, "ZUROR.INI")


def ini_value(ini, section, key_name):
    current = None
    try:
        with open(ini.path(), encoding="latin-1") as f:
            for line in f:
                line = line.strip()
                if line.startswith("["):
                    current = line[1:line.find("]")].strip().lower()
                elif "=" in line and current == section.lower():
                    k, v = line.split("=", 1)
                    if k.strip().lower() == key_name.lower():
                        return v.strip()
    except OSError:
        pass
    return None


def first_run(args, env, ini, dump, capture):
    demo = Demo(args.demo, env)
    check(demo.expect(r"dumped 640x450") is not None, "the demo drew its 640x450 screen")
    check(demo.expect(r"ready") is not None, "the demo is ready")
    wid = find_window("^Tolka$")
    if not check(wid is not None, "a window titled Tolka exists"):
        demo.proc.kill()
        return
    time.sleep(0.5)

    # Without a window manager Wine's X window is the client area: it must show the buffer.
    shot = run("import", "-window", wid, "-depth", "8", "ppm:-")
    try:
        w, h, pixels = read_ppm(shot.stdout)
        with open(dump, "rb") as f:
            dw, dh, expected = read_ppm(f.read())
        check((w, h) == (dw, dh), "the window is %dx%d like the screen buffer (%dx%d)" % (w, h, dw, dh))
        differing = sum(1 for k in range(0, min(len(pixels), len(expected)), 3)
                        if pixels[k:k + 3] != expected[k:k + 3])
        check(differing == 0 and len(pixels) == len(expected),
              "the window shows the screen buffer pixel for pixel (%d differ)" % differing)
    except (ValueError, IndexError, OSError) as e:
        check(False, "screenshot readable: %s" % e)

    run("xdotool", "mousemove", "--window", wid, "100", "120")
    run("xdotool", "click", "1")
    check(demo.expect(r"mouseDown h=100 v=120 modifiers=0x0081") is not None, "a left click posts mouseDown")
    check(demo.expect(r"mouseUp h=100 v=120 modifiers=0x0001") is not None, "and mouseUp")
    run("xdotool", "mousemove", "--window", wid, "300", "200")
    run("xdotool", "click", "3")
    check(demo.expect(r"mouseDown h=300 v=200 modifiers=0x0081") is not None, "a right click posts mouseDown")
    check(demo.expect(r"mouseUp h=300 v=200 modifiers=0x0001") is not None, "and mouseUp")

    cases = [
        (["a"], 0x61, 0x0001, "a letter"),
        (["shift+a"], 0x41, 0x0201, "Shift with a letter"),
        (["ctrl+b"], 0x42, 0x0101, "Ctrl+B as the capital with cmdKey"),
        (["Left"], 0x1C, 0x0001, "the left arrow"),
        (["Home"], 0x01, 0x0001, "Home"),
        (["F1"], 0x10, 0x0001, "F1"),
        (["Return"], 0x0D, 0x0001, "Return"),
    ]
    for names, char, modifiers, what in cases:
        key(wid, *names)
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
    key(wid, "e")
    check(demo.expect(r"keyDown char=0x65 modifiers=0x0001") is not None, "'e' asks for a system error")
    box = find_window("^Erreur systeme W-ORVA$")
    if check(box is not None, "the box titled 'Erreur systeme W-ORVA' is shown"):
        run("xdotool", "windowfocus", "--sync", box)
        run("xdotool", "key", "Return")
        check(window_gone(box), "Return dismisses it")
    key(wid, "z")
    check(demo.expect(r"keyDown char=0x7a modifiers=0x0001") is not None, "input arrives again after the box")

    # Sound: SndPlay returns once the half second of samples has reached the device.
    if capture:
        try:
            os.remove(capture)
        except OSError:
            pass
    key(wid, "s")
    m = demo.expect(r"sound result=(-?\d+) ms=(\d+)")
    if check(m is not None and m.group(1) == "0", "SndPlay of a format-2 sound returns 0"):
        if capture:
            size = os.path.getsize(capture) if os.path.exists(capture) else -1
            check(size >= 11025 // 2, "every sample was delivered before it returned (%d bytes)" % size)

    # The clipboard through Wine's X clipboard: the scrap goes out in code page 1252 with CR LF (X
    # sees UTF-8), and comes back through the character table.
    if shutil.which("xclip"):
        key(wid, "c")
        check(demo.expect(r"scrap exported") is not None, "the scrap is handed to the clipboard")
        utf8 = dict(os.environ, LC_ALL="C.UTF-8")
        out = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"], env=utf8,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=10, check=False)
        text = out.stdout.replace(b"\r\n", b"\n")  # Wine may or may not keep Windows line ends
        check(text == "Café\nB".encode("utf-8"), "the clipboard holds Café, a line end and B (%r)" % out.stdout)
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input="x\r\ny\u00e9\u20ac".encode("utf-8"),
                       env=utf8, timeout=10, check=False)
        key(wid, "v")
        # The line end becomes CR; é is 0x8E and € has no Macintosh character here ('?').
        check(demo.expect(r"scrap 780d798e3f") is not None, "the clipboard comes back into the scrap")

    # Closing the window (Alt+F4) runs the exit routines; the statistics record a clean end.
    key(wid, "alt+F4")
    check(demo.expect(r"exit routines ran") is not None, "closing the window runs the exit routines")
    check(demo.wait() == 0, "the program ends with 0")
    check(ini_value(ini, "Tolka", "NbExec") == "1 (executions de l'application)", "NbExec is 1 after the first run")
    check((ini_value(ini, "Tolka", "Crash") or "").startswith("0"), "Crash is back to 0")
    check(ini_value(ini, "Tolka", "Aire") == "32 32 672 482",
          "Aire is the default content rectangle (%s)" % ini_value(ini, "Tolka", "Aire"))
    check(ini_value(ini, "Tolka", "NbCrash") is None, "NbCrash is not written")


def killed_run(args, env, ini):
    demo = Demo(args.demo, env)
    check(demo.expect(r"ready") is not None, "a second run starts")
    check((ini_value(ini, "Tolka", "Crash") or "").startswith("1"), "Crash is 1 while it runs")
    demo.proc.kill()  # as a crash would: no exit routine runs
    demo.wait()
    time.sleep(1)

    demo = Demo(args.demo, env)
    check(demo.expect(r"ready") is not None, "a third run starts")
    check(ini_value(ini, "Tolka", "NbCrash") == "1 (arrets illegaux de l'application)",
          "the killed run is counted in NbCrash")
    check(ini_value(ini, "Tolka", "NbExec") == "3 (executions de l'application)", "NbExec is 3")
    wid = find_window("^Tolka$")
    if wid is not None:
        key(wid, "q")
    check(demo.expect(r"exit routines ran") is not None, "'q' ends through the exit routines")
    check(demo.wait() == 0, "and with 0")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--demo", required=True)
    parser.add_argument("--system", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--wing", choices=["ours", "wine"], required=True)
    args = parser.parse_args()
    prefix = os.environ.get("WINEPREFIX")
    if not os.environ.get("DISPLAY") or not prefix or not os.path.isdir(prefix):
        print("skipped: run through scripts/test-windows.sh (needs DISPLAY and WINEPREFIX)")
        return SKIP

    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    # The settings file in the Windows directory; Windows names are case-insensitive, Unix ones not.
    windows_dir = os.path.join(prefix, "drive_c", "windows")
    for name in os.listdir(windows_dir):
        if name.lower() == "zuror.ini":
            os.remove(os.path.join(windows_dir, name))
    ini = IniFile(windows_dir)
    dump = os.path.join(args.work, "dump.ppm")
    overrides = "mscoree,mshtml=;" + ("wing32=n,b" if args.wing == "ours" else "wing32=b")
    env = dict(os.environ, ZUROR=windows_path(args.system), TOLKA_DEMO_DUMP=windows_path(dump),
               WINEDLLOVERRIDES=overrides, WINEDEBUG="-all")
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
