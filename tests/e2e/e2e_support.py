"""What the end-to-end scripts share: checks, commands, the program under test and its log, the
X window and the screen-buffer dumps."""
import os
import queue
import re
import subprocess
import threading
import time

FAILURES = []


def check(condition, message):
    print(("ok   " if condition else "FAIL ") + message, flush=True)
    if not condition:
        FAILURES.append(message)
    return condition


def run(*command, timeout=20):
    return subprocess.run(list(command), stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False, timeout=timeout)


def windows_path(path):
    """Wine maps the Unix root to drive Z:."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Demo:
    def __init__(self, command, env, cwd):
        self.proc = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     stdin=subprocess.DEVNULL, env=env, cwd=cwd)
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

    def expect(self, pattern, timeout=15.0, quiet=False):
        """The first line from now on that matches; lines before it are passed over."""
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
        if not quiet:
            print("     expected /%s/; last lines: %s; stderr: %s" % (pattern, self.seen[-8:], self.stderr[-4:]))
        return None

    def wait(self, timeout=15.0):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            return None


def find_window(tries=300):
    for _ in range(tries):
        ids = run("xdotool", "search", "--onlyvisible", "--name", "^Tolka$").stdout.decode().split()
        if ids:
            return ids[0]
        time.sleep(0.1)
    return None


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
