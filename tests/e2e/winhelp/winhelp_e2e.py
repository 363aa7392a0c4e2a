"""F1 in Tolka.exe under Wine, as a player would press it.

french, english: the help opens in Wine's WinHelp viewer (winhlp32) on TOLKA.HLP or TOLKA_GB.HLP,
the language chosen at start-up: the page shows the contents topic, a link to every other topic
and the title of the chosen language's file, pixel for pixel as the viewer shows it when it opens
that file itself (and not as it shows the other language's). A click on the second link opens the
standard rules topic (its title, one link). Quit closes the viewer.
html: the viewer made unavailable (winhlp32.exe disabled), F1 opens tolka_gb.html beside the
program in the browser: Wine's winebrowser, given .html for the run, hands the page to the Unix
xdg-open, here a script that writes down what it was given.

Runs inside scripts/test-windows.sh (DISPLAY, WINEPREFIX, a warm wineserver); else exits 77."""
import argparse
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "game"))
from tolka_screen import FAILURES, SKIP, Abort, Game, Image, check, read_ppm, run, windows_path  # noqa: E402

TITLES = {"french": "Aide de Tolka", "english": "Tolka Help"}
VIEWER = "^(Wine Help|Tolka Help|Aide de Tolka)"  # the viewer's window, by the names it takes
FILES = {"french": "TOLKA.HLP", "english": "TOLKA_GB.HLP"}
PAGES = {"french": "tolka.html", "english": "tolka_gb.html"}
TOPICS = 16                      # topics besides the contents, each with its link on the contents page
TITLE_COLOUR = (0x5A, 0x3A, 0x1A)  # the topic titles' colour in the help files


def find_windows(pattern):
    return run("xdotool", "search", "--onlyvisible", "--name", pattern).stdout.decode().split()


def wait_for_window(pattern, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        ids = find_windows(pattern)
        if ids:
            return ids[0]
        time.sleep(0.2)
    return None


def shot(wid):
    out = run("import", "-window", wid, "-depth", "8", "ppm:-")
    try:
        return Image(*read_ppm(out.stdout))
    except (ValueError, IndexError):
        return None


def link_lines(image):
    """The (top, bottom, left x) of each line of link text: the viewer draws links green."""
    rows = []
    for y in range(image.height):
        xs = [x for x in range(image.width)
              if (lambda p: p[1] >= 96 and p[0] < 64 and p[2] < 64)(image.pixel(x, y))]
        rows.append(min(xs) if xs else None)
    # A line's text and its underline are apart by a row or two; lines by more.
    lines, y = [], 0
    while y < image.height:
        if rows[y] is None:
            y += 1
            continue
        top, end = y, y
        while end < image.height and any(r is not None for r in rows[end:end + 3]):
            end += 1
        lines.append((top, end, min(r for r in rows[top:end] if r is not None)))
        y = end
    return lines


def title_rows(image):
    return sum(1 for y in range(image.height)
               if any(image.pixel(x, y) == TITLE_COLOUR for x in range(0, image.width, 1)))


def first_title(image):
    """The pixels of the page's first title, as a set of points from its top-left: the rows of
    title colour from the top, up to the first row without it."""
    points, top, y = set(), None, 0
    while y < image.height:
        xs = [x for x in range(image.width) if image.pixel(x, y) == TITLE_COLOUR]
        if xs and top is None:
            top = y
        if not xs and top is not None:
            break
        for x in xs:
            points.add((x, y))
        y += 1
    if not points:
        return frozenset()
    left = min(x for x, _ in points)
    return frozenset((x - left, y - top) for x, y in points)


def close_viewers():
    """A viewer left by an earlier run would stand for the one this run opens."""
    if find_windows(VIEWER):
        subprocess.run(["wine", "taskkill", "/f", "/im", "winhlp32.exe"], stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60, check=False)
        deadline = time.monotonic() + 30.0
        while time.monotonic() < deadline and find_windows(VIEWER):
            time.sleep(0.2)


def reference_title(path, work, what):
    """The first title of a help file as the viewer shows it when it opens the file itself."""
    proc = subprocess.Popen(["wine", "winhlp32.exe", windows_path(path)], stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wid = wait_for_window(VIEWER, 60.0)
        if wid is None:
            return None
        image = page_shot(wid, what, work, lambda im: title_rows(im) > 0 and len(link_lines(im)) >= TOPICS)
        return first_title(image) if image is not None else None
    finally:
        proc.kill()
        proc.wait()
        deadline = time.monotonic() + 30.0
        while time.monotonic() < deadline and find_windows(VIEWER):
            time.sleep(0.2)


def page_shot(wid, what, work, test, timeout=30.0):
    """The viewer's picture once test accepts it (it draws a moment after it opens)."""
    deadline = time.monotonic() + timeout
    image = None
    while time.monotonic() < deadline:
        image = shot(wid)
        if image is not None and test(image):
            break
        time.sleep(0.3)
    if image is not None:
        image.save(os.path.join(work, what + ".ppm"))
        run("convert", os.path.join(work, what + ".ppm"), os.path.join(work, what + ".png"))
    return image


def copy_help(g, args):
    cwd = os.path.join(g.work, "cwd")
    for name in os.listdir(args.system):
        if name.upper().endswith(".HLP"):
            shutil.copy(os.path.join(args.system, name), cwd)


def viewer(args, language):
    other = "french" if language == "english" else "english"
    references = os.path.join(args.work, "references-" + language)
    shutil.rmtree(references, ignore_errors=True)
    os.makedirs(references)
    close_viewers()
    titles = {l: reference_title(os.path.join(args.system, FILES[l]), references, l) for l in (language, other)}
    if not check(all(titles.values()) and titles[language] != titles[other],
                 "the viewer opens both help files, their titles differ"):
        raise Abort()
    g = Game(args, "help-" + language, " 1 1 1 1 1 0 0")
    try:
        copy_help(g, args)
        g.answer_language(language)
        g.park()
        g.key("F1")
        wid = wait_for_window(VIEWER, 60.0)
        if not check(wid is not None, "F1 opens the viewer's window"):
            run("import", "-window", "root", os.path.join(g.work, "screen-after-F1.png"))
            for w in run("xdotool", "search", "--name", ".").stdout.decode().split():
                print("     window %s: %s" % (w, run("xdotool", "getwindowname", w).stdout.decode().strip()))
            print("     %s" % run("sh", "-c", "ps ax | grep -i [w]inhlp").stdout.decode())
            raise Abort()
        contents = page_shot(wid, "contents", g.work, lambda im: len(link_lines(im)) >= TOPICS)
        if not check(contents is not None, "the viewer's window can be read"):
            raise Abort()
        links = link_lines(contents)
        check(first_title(contents) == titles[language], "the page has the title of %s, the %s help (%d pixels)"
              % (FILES[language], language, len(titles[language])))
        check(len(links) == TOPICS, "the contents topic links to the %d other topics (%d links)" % (TOPICS, len(links)))

        # The second link: the standard rules.
        top, bottom, left = links[1]
        run("xdotool", "mousemove", "--window", wid, str(left + 8), str((top + bottom) // 2))
        time.sleep(0.2)
        run("xdotool", "click", "1")
        rules = page_shot(wid, "rules", g.work, lambda im: len(link_lines(im)) == 1)
        check(rules is not None and len(link_lines(rules)) == 1 and title_rows(rules) > 0,
              "the link opens the standard rules topic: its title and its one link")
        check(rules is not None and rules.differing(contents) > 0, "the page changed")

        # The viewer covers the game's window: raise that and click it (off the board) to give it the keys.
        run("xdotool", "windowraise", g.wid)
        g.click((320, 30))
        code = g.quit({"quit": "q"})
        if not check(code == 0, "Quit ends Tolka (status %s)" % code):
            run("import", "-window", "root", os.path.join(g.work, "screen-after-quit.png"))
        deadline = time.monotonic() + 30.0
        while time.monotonic() < deadline and find_windows(VIEWER):
            time.sleep(0.2)
        check(not find_windows(VIEWER), "Quit closes the viewer")
    finally:
        g.finish()
        close_viewers()


def reg(*arguments):
    return subprocess.run(["wine", "reg"] + list(arguments), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          stdin=subprocess.DEVNULL, timeout=60, check=False)


def html(args):
    work = os.path.join(args.work, "html-browser")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    opened = os.path.join(work, "opened.txt")
    browser = os.path.join(work, "xdg-open")
    with open(browser, "w") as f:
        f.write('#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\n' % opened)
    os.chmod(browser, 0o755)
    os.environ["PATH"] = work + os.pathsep + os.environ.get("PATH", "")

    # .html opened by winebrowser for this run; a prefix that already has an association keeps it.
    classes = "HKLM\\Software\\Classes"
    had = reg("query", classes + "\\.html").returncode == 0
    if not had:
        reg("add", classes + "\\.html", "/ve", "/d", "tolka_e2e_page", "/f")
        reg("add", classes + "\\tolka_e2e_page\\shell\\open\\command", "/ve", "/d", 'winebrowser "%1"', "/f")
    g = Game(args, "help-html", " 1 1 1 1 1 0 0", dll_overrides="winhlp32.exe=d")
    try:
        copy_help(g, args)
        g.answer_language("english")
        g.park()
        g.key("F1")
        deadline = time.monotonic() + 60.0
        while time.monotonic() < deadline and not os.path.exists(opened):
            time.sleep(0.2)
        text = open(opened).read() if os.path.exists(opened) else ""
        check(text.strip().endswith("/cwd/" + PAGES["english"]), "F1 opens the HTML page: %r" % text.strip())
        check(not find_windows(VIEWER), "no viewer window")
        # No help error alert: the board is back without a dialog.
        image = g.dump()
        check(not g.any_dialog(image), "no help error alert")
        code = g.quit({"quit": "q"})
        check(code == 0, "Quit ends Tolka (status %s)" % code)
    finally:
        g.finish()
        close_viewers()
        if not had:
            reg("delete", classes + "\\tolka_e2e_page", "/f")
            reg("delete", classes + "\\.html", "/f")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario", choices=["french", "english", "html"])
    parser.add_argument("--program", required=True)
    parser.add_argument("--text-ink", required=True)
    parser.add_argument("--system", required=True, help="the build's resource and help files")
    parser.add_argument("--wing32", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--wine", action="store_true")
    args = parser.parse_args()
    if not (os.environ.get("DISPLAY") and os.environ.get("WINEPREFIX")):
        print("skipped: run through scripts/test-windows.sh (needs DISPLAY and WINEPREFIX)")
        return SKIP
    for name in ("program", "text_ink", "system", "wing32", "work"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    os.makedirs(args.work, exist_ok=True)
    started = time.monotonic()
    try:
        if args.scenario == "html":
            html(args)
        else:
            viewer(args, args.scenario)
    except Abort as e:
        check(False, "stopped: %s" % (e.args[0] if e.args else "see above"))
    print("%d failure(s) in %.1f s" % (len(FAILURES), time.monotonic() - started))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
