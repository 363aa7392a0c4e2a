#!/usr/bin/python3
"""layer-demo under Xvfb, on the SDL host or (--wine) as layer-demo.exe under Wine: the layer's own
start-up and settings as a player meets them.

- The start-up shows the signature screen: the X window's picture equals the screen buffer, differs
  from the plain desktop, and a click ends the wait before its own time is up.
- A right click on the desktop pops up the settings menu (its picture against the screen buffer).
- Each of the four dialogs is opened from the menu (a click on the item, its access letter, the
  arrow keys and Return) and driven with clicks and keys; its effect is read back in ZUROR.INI
  and on the screen: another desktop picture (key Bureau/PICT, the desktop repainted), the special
  colour (Couleurs/CouleurInvert written at every change, the sample in palette entry 10), the
  sound (Audio/Volume) and the print mode (Impression/ModeFonteSysteme); Cancel restores the old
  value in each kind of dialog that changes things at once, and leaves the file alone in the
  others.
- Ctrl+right click runs the drawing speed test, whose result window lists figures.

ZUROR.INI is the SDL host's ($XDG_CONFIG_HOME/tolka/zuror.ini, XDG_CONFIG_HOME a fresh folder) or
the one in the Wine prefix's Windows directory. --wine runs inside scripts/test-windows.sh, which
provides DISPLAY, WINEPREFIX and a warm wineserver; without them it exits 77 (skipped)."""
import os
import re
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from e2e_support import Demo, FAILURES, check, find_window, run  # noqa: E402
from demo_support import (SPEED_TEST_LABELS, Ini, ctrl_right_click, demo_arguments, differing,  # noqa: E402
                          fresh_folder, key, move, quit_demo, read_dump, save_ppm, screenshot, sdl_environment,
                          skipped_without_wine, wine_environment)

SIGNATURE_WAIT_TICKS = 140 * 3  # the signature's own wait: 140 passes of at least 3 ticks

# Item boxes (left, top, right, bottom) local to each dialog's content, from WLANG.RSR's DITLs.
DESKTOP = {"ok": (250, 165, 320, 185), "cancel": (160, 165, 230, 185), "first": (20, 165, 140, 185),
           "picture": (20, 12, 320, 132), "bar": (20, 140, 320, 156)}
COLOUR = {"ok": (250, 145, 320, 165), "cancel": (160, 145, 230, 165), "zero": (20, 145, 140, 165),
          "sample": (240, 12, 320, 92), "red": (20, 20, 220, 36), "green": (20, 52, 220, 68),
          "blue": (20, 84, 220, 100)}
SOUND = {"ok": (170, 75, 240, 95), "cancel": (80, 75, 150, 95), "box": (20, 40, 240, 58)}
PRINTING = {"ok": (210, 135, 280, 155), "cancel": (120, 135, 190, 155), "mode0": (30, 34, 280, 52),
            "mode1": (30, 58, 280, 76), "mode2": (30, 82, 280, 100)}
# Each dialog's content in global coordinates (DLOG bounds), as the demo logs the front window.
DIALOG_PLACES = {"desktop": (150, 90, 490, 290), "colour": (150, 90, 490, 270), "sound": (190, 110, 450, 220),
                 "printing": (170, 100, 470, 270)}


class Abort(Exception):
    """A step after which the rest cannot go on (a dialog that did not open or close)."""


def pixel(image, x, y):
    w, _, p = image
    k = (y * w + x) * 3
    return tuple(p[k:k + 3])


def same_as_buffer(shot, dump):
    return shot is not None and dump is not None and shot[:2] == dump[:2] and differing(shot, dump) == 0


def compare(demo, wid, dump, what, tries=3):
    """Asks the demo for its screen buffer and compares the window's picture with it; the picture is
    taken again when the window has not caught up yet. Returns the screenshot."""
    shot = None
    for attempt in range(tries):
        run("xdotool", "windowfocus", "--sync", wid)
        run("xdotool", "key", "d")
        if not demo.expect(r"dumped \d+x\d+", timeout=10.0, quiet=attempt + 1 < tries):
            continue
        time.sleep(0.3)
        shot, expected = screenshot(wid), read_dump(dump)
        if shot is not None:
            save_ppm(shot, os.path.join(os.path.dirname(dump), "%02d-%s.ppm" % (next(SHOT_NUMBERS), re.sub(r"\W+", "-", what))))
        if same_as_buffer(shot, expected):
            check(True, "the window shows the screen buffer (%s)" % what)
            return shot
        time.sleep(0.5)
    got = "no picture" if shot is None else "%d pixels differ" % (
        differing(shot, expected) if expected is not None and shot[:2] == expected[:2] else -1)
    check(False, "the window shows the screen buffer (%s; %s)" % (what, got))
    return shot


SHOT_NUMBERS = iter(range(100))


def near(colour, expected, slack=2):
    """The palette keeps each component to within a step of what was asked."""
    return colour is not None and all(abs(a - b) <= slack for a, b in zip(colour, expected))


def press(wid, point, hold=0.3, button="1"):
    """A click as a person makes it: the button stays down a moment, long enough for the program to
    start tracking before the release comes."""
    move(wid, point)
    time.sleep(0.05)
    run("xdotool", "mousedown", button)
    time.sleep(hold)
    run("xdotool", "mouseup", button)


def drag(wid, start, end, steps=8):
    move(wid, start)
    time.sleep(0.05)
    run("xdotool", "mousedown", "1")
    time.sleep(0.3)
    for k in range(1, steps + 1):
        move(wid, (start[0] + (end[0] - start[0]) * k // steps, start[1] + (end[1] - start[1]) * k // steps))
        time.sleep(0.05)
    time.sleep(0.3)
    run("xdotool", "mouseup", "1")


def centre(box, origin):
    return (origin[0] + (box[0] + box[2]) // 2, origin[1] + (box[1] + box[3]) // 2)


def global_box(box, origin):
    return (origin[0] + box[0], origin[1] + box[1], origin[0] + box[2], origin[1] + box[3])


def thumb_at_min(bar, origin):
    """The thumb of a horizontal bar at its minimum: just right of the 16-pixel left arrow."""
    return (origin[0] + bar[0] + 16 + 8, origin[1] + (bar[1] + bar[3]) // 2)


def beyond_max(bar, origin):
    """A point over the right arrow: dragging the thumb there takes it to the maximum."""
    return (origin[0] + bar[2] - 8, origin[1] + (bar[1] + bar[3]) // 2)


class Session:
    def __init__(self, demo, wid, dump, ini, wine):
        self.demo, self.wid, self.dump, self.ini, self.wine = demo, wid, dump, ini, wine
        self.desktop_point = (60, 60)

    def open_menu(self):
        """Right press on the desktop, held until the pop-up is there (the layer opens it only while
        the right button is down), then released where it was pressed, which keeps the menu open.
        Returns the items' boxes, or None. A press that did not open it is made once more."""
        for attempt in range(2):
            move(self.wid, self.desktop_point)
            time.sleep(0.05)
            run("xdotool", "mousedown", "3")
            items = {}
            shown = False
            deadline = time.monotonic() + (30.0 if self.wine else 15.0)
            while time.monotonic() < deadline:
                m = self.demo.expect(r"popup item (\d+) (-?\d+) (-?\d+) (-?\d+) (-?\d+)|popup shown|"
                                     r"system click done.*", timeout=max(0.1, deadline - time.monotonic()))
                if m is None or m.group(0).startswith("system click done"):
                    break
                if m.group(0) == "popup shown":
                    shown = True
                    break
                items[int(m.group(1))] = tuple(int(v) for v in m.group(2, 3, 4, 5))
            time.sleep(0.2)
            run("xdotool", "mouseup", "3")
            if shown and sorted(items) == [1, 2, 3, 4]:
                return items
            print("     the settings menu did not open (attempt %d); pressing again" % (attempt + 1))
            time.sleep(0.5)
        check(False, "a right press on the desktop opens the settings menu")
        raise Abort()

    def open_dialog(self, name, how):
        """Opens one of the four dialogs from the menu; returns its content's top-left corner."""
        items = self.open_menu()
        if items is None:
            return None
        index = {"desktop": 1, "colour": 2, "sound": 3, "printing": 4}[name]
        if how == "click":
            # Released away from the press point (a release there keeps the pop-up open).
            left, top, right, bottom = items[index]
            point = (left + (right - left) * 3 // 4, (top + bottom) // 2)
            if abs(point[0] - self.desktop_point[0]) <= 4 and abs(point[1] - self.desktop_point[1]) <= 4:
                point = (right - 6, point[1])
            press(self.wid, point, hold=0.15)
        elif how == "letter":
            key(self.wid, {"desktop": "i", "colour": "c", "sound": "s", "printing": "p"}[name])
        else:  # the arrow keys from the first item, then Return
            for _ in range(index - 1):
                key(self.wid, "Down")
                time.sleep(0.1)
            key(self.wid, "Return")
        place = DIALOG_PLACES[name]
        m = self.demo.expect(r"front (-?\d+) (-?\d+) (-?\d+) (-?\d+)", timeout=20.0)
        got = tuple(int(v) for v in m.groups()) if m else None
        if not check(got == place, "the menu opens the %s dialog (%s: front window %s)" % (name, how, got)):
            raise Abort()
        time.sleep(0.3)
        return place[:2]

    def close(self, name, point=None, key_name=None):
        """Ends the dialog with a click on a button or a key, and waits for it to go; the demo then
        reports the settings in memory. A click or key that left the dialog up (a release that came
        before the tracking started, a key lost) is made once more, as a person would."""
        for attempt in range(2):
            if point is not None:
                press(self.wid, point, hold=0.5)
            else:
                key(self.wid, key_name)
            if self.demo.expect(r"front none", timeout=10.0, quiet=attempt == 0) is not None:
                break
            print("     the %s dialog is still up (attempt %d); again" % (name, attempt + 1))
        else:
            check(False, "the %s dialog closes" % name)
            raise Abort()
        m = self.demo.expect(r"system click done desktop (-?\d+) colour (\d+) (\d+) (\d+) volume (-?\d+)",
                             timeout=15.0)
        return tuple(int(v) for v in m.groups()) if m else None

    def press_until(self, point, done, what):
        """Clicks and, when done() says nothing happened (the release came before the tracking
        started), clicks once more, as a person would."""
        for attempt in range(2):
            press(self.wid, point, hold=0.5)
            time.sleep(0.6)
            if done():
                return True
            print("     %s: nothing changed (attempt %d); clicking again" % (what, attempt + 1))
        return False

    def drag_until(self, start, end, done, what):
        """Drags (a scroll bar's thumb) and, when done() says nothing happened, drags once more."""
        for attempt in range(2):
            drag(self.wid, start, end)
            time.sleep(0.6)
            if done():
                return True
            print("     %s: nothing changed (attempt %d); dragging again" % (what, attempt + 1))
        return False


def environment(args, dump):
    """The program's command, environment, directory and settings file on either host; None when
    Wine is asked for outside scripts/test-windows.sh."""
    cwd = args.work
    if args.wine:
        wine = wine_environment(args.system, dump)
        if wine is None:
            return None
        env, ini = wine
        return ["wine", args.demo], env, cwd, ini
    env = sdl_environment(args.work, args.system, dump)
    return [args.demo, "--scale", "1"], env, cwd, Ini(os.path.join(args.work, "config", "tolka"))


def signature_and_desktop(s, args):
    """The signature screen, the click that ends it, and the desktop after it. Returns the
    desktop's picture, or None."""
    demo, wid = s.demo, s.wid
    m = demo.expect(r"signature shown (\d+)", timeout=30.0)
    if not check(m is not None, "the start-up shows the signature screen"):
        return None
    shown_ticks = int(m.group(1))
    signature = read_dump(s.dump)
    shot = None
    for _ in range(4):
        time.sleep(0.4)
        shot = screenshot(wid)
        if same_as_buffer(shot, signature):
            break
    check(same_as_buffer(shot, signature), "the window shows the signature screen's buffer")
    if shot is not None:
        save_ppm(shot, os.path.join(args.work, "signature.ppm"))
    early = demo.expect(r"signature closed \d+", timeout=0.05, quiet=True)
    check(early is None, "the signature screen is still up when the click comes")
    press(wid, s.desktop_point, hold=0.2)
    m = demo.expect(r"signature closed (\d+)", timeout=15.0)
    if check(m is not None, "the signature screen closes"):
        waited = int(m.group(1)) - shown_ticks
        check(waited < SIGNATURE_WAIT_TICKS - 20,
              "the click ended the signature's wait (%d ticks, its own wait %d)" % (waited, SIGNATURE_WAIT_TICKS))
    check(demo.expect(r"ready", timeout=30.0) is not None, "the start-up goes on to the desktop")
    time.sleep(0.5)
    desktop_shot = compare(demo, wid, s.dump, "the desktop")
    desktop = read_dump(s.dump)
    if signature is not None and desktop is not None and signature[:2] == desktop[:2]:
        changed = differing(signature, desktop)
        dialog = (170, 120, 470, 160)  # the signature dialog's text line
        check(changed > 10000 and differing(signature, desktop, dialog) > 500,
              "the signature screen differs from the plain desktop (%d pixels)" % changed)
    check(demo.expect(r"click part.*", timeout=0.5, quiet=True) is None,
          "the click on the signature does not reach the desktop")
    return desktop_shot


def settings_menu_picture(s, desktop):
    items = s.open_menu()
    if not check(items is not None, "a right click on the desktop opens the settings menu"):
        return
    left, top = items[1][0], items[1][1]
    right, bottom = items[4][2], items[4][3]
    check(left <= s.desktop_point[0] < right and top <= s.desktop_point[1] < items[1][3],
          "the pop-up opens with its first item under the mouse (%s)" % (items[1],))
    shot = compare(s.demo, s.wid, s.dump, "the settings menu")
    if shot is not None and desktop is not None:
        box = (left, top, right, bottom)
        check(differing(shot, desktop, box) > (right - left) * (bottom - top) // 4,
              "the menu is drawn over the desktop")
    # Escape closes the pop-up without a choice.
    key(s.wid, "Escape")
    state = s.demo.expect(r"system click done.*", timeout=15.0)
    check(state is not None, "Escape closes the settings menu")
    time.sleep(0.3)
    after = compare(s.demo, s.wid, s.dump, "the menu closed")
    if after is not None and desktop is not None:
        check(differing(after, desktop) == 0, "the desktop is as it was under the menu")


def desktop_picture(s, desktop):
    origin = s.open_dialog("desktop", "click")
    before = compare(s.demo, s.wid, s.dump, "the desktop-picture dialog")
    # The thumb dragged to the end: the last desktop picture.
    picture_box = global_box(DESKTOP["picture"], origin)

    def picture_changed():
        now = screenshot(s.wid)
        return before is not None and now is not None and differing(before, now, picture_box) > 1000

    s.drag_until(thumb_at_min(DESKTOP["bar"], origin), beyond_max(DESKTOP["bar"], origin), picture_changed,
                 "the desktop-picture bar")
    chosen = compare(s.demo, s.wid, s.dump, "another picture chosen")
    if before is not None and chosen is not None:
        check(differing(before, chosen, picture_box) > 1000, "the dialog shows another picture")
    state = s.close("desktop-picture", point=centre(DESKTOP["ok"], origin))
    ini = s.ini.value("Bureau", "PICT")
    check(state is not None and state[0] == -9993, "OK applies the last picture (-9993; got %s)" % (state,))
    check(ini == "-9993", "ZUROR.INI's Bureau/PICT is -9993 (%s)" % ini)
    time.sleep(0.5)
    after = compare(s.demo, s.wid, s.dump, "the new desktop picture")
    if after is not None and desktop is not None:
        changed = differing(after, desktop)
        check(changed > after[0] * after[1] // 2, "the desktop is repainted with the new picture (%d pixels)" % changed)

    # Again: the first picture applied at once by a click on it, then Cancel brings back -9993.
    origin = s.open_dialog("desktop", "letter")
    toggle(s, centre(DESKTOP["first"], origin), global_box(DESKTOP["picture"], origin), "'Premiere image'")
    s.press_until(centre(DESKTOP["picture"], origin), lambda: s.ini.value("Bureau", "PICT") == "-9996",
                  "the shown picture")
    time.sleep(0.3)
    ini = s.ini.value("Bureau", "PICT")
    check(ini == "-9996", "a click on the shown picture writes it at once (%s)" % ini)
    now = compare(s.demo, s.wid, s.dump, "the first picture applied")
    if now is not None and desktop is not None:
        outside = (0, 0, now[0], origin[1] - 30)  # the desktop above the dialog and its frame
        check(differing(now, desktop, outside) == 0, "the desktop shows the first picture again at once")
    state = s.close("desktop-picture", point=centre(DESKTOP["cancel"], origin))
    ini = s.ini.value("Bureau", "PICT")
    check(state is not None and state[0] == -9993 and ini == "-9993",
          "Cancel applies the picture the desktop had before (%s, ZUROR.INI %s)" % (state, ini))
    time.sleep(0.5)
    compare(s.demo, s.wid, s.dump, "the picture restored")


def special_colour(s):
    origin = s.open_dialog("colour", "letter")
    compare(s.demo, s.wid, s.dump, "the special-colour dialog")
    s.drag_until(thumb_at_min(COLOUR["red"], origin), beyond_max(COLOUR["red"], origin),
                 lambda: s.ini.value("Couleurs", "CouleurInvert") == "255 0 0", "the red bar")
    s.drag_until(thumb_at_min(COLOUR["blue"], origin), beyond_max(COLOUR["blue"], origin),
                 lambda: s.ini.value("Couleurs", "CouleurInvert") == "255 0 255", "the blue bar")
    ini = s.ini.value("Couleurs", "CouleurInvert")
    check(ini == "255 0 255", "each change is written to Couleurs/CouleurInvert at once (%s)" % ini)
    shot = compare(s.demo, s.wid, s.dump, "red and blue at their maximum")
    if shot is not None:
        sample = centre(COLOUR["sample"], origin)
        check(near(pixel(shot, *sample), (255, 0, 255)),
              "the sample shows palette entry 10 as (255, 0, 255) (%s)" % (pixel(shot, *sample),))
    state = s.close("special-colour", point=centre(COLOUR["ok"], origin))
    check(state is not None and near(state[1:4], (255, 0, 255)),
          "OK keeps palette entry 10 at (255, 0, 255) (%s)" % (state,))
    check(s.ini.value("Couleurs", "CouleurInvert") == "255 0 255", "and the file keeps it")

    # Again: all to zero (written at once), then Escape (Cancel) writes back the starting colour.
    origin = s.open_dialog("colour", "arrows")
    s.press_until(centre(COLOUR["zero"], origin), lambda: s.ini.value("Couleurs", "CouleurInvert") == "0 0 0",
                  "'Tout a zero'")
    ini = s.ini.value("Couleurs", "CouleurInvert")
    check(ini == "0 0 0", "'Tout a zero' writes 0 0 0 at once (%s)" % ini)
    shot = compare(s.demo, s.wid, s.dump, "the colour set to black")
    if shot is not None:
        sample = centre(COLOUR["sample"], origin)
        check(near(pixel(shot, *sample), (0, 0, 0)), "the sample turns black (%s)" % (pixel(shot, *sample),))
    state = s.close("special-colour", key_name="Escape")
    ini = s.ini.value("Couleurs", "CouleurInvert")
    check(state is not None and near(state[1:4], (255, 0, 255)) and ini == "255 0 255",
          "Cancel writes back the colour the dialog started with (%s, ZUROR.INI %s)" % (state, ini))


def toggle(s, point, box, what):
    """Clicks a control and checks that its picture changed."""
    before = screenshot(s.wid)

    def changed():
        after = screenshot(s.wid)
        return before is not None and after is not None and differing(before, after, box) > 0

    return check(s.press_until(point, changed, what), "a click on %s changes it" % what)


def sound(s):
    origin = s.open_dialog("sound", "arrows")
    box = SOUND["box"]
    check_point = (origin[0] + box[0] + 8, origin[1] + (box[1] + box[3]) // 2)
    shown = compare(s.demo, s.wid, s.dump, "the sound dialog, sound on")
    toggle(s, check_point, global_box(box, origin), "the volume check box")
    off = compare(s.demo, s.wid, s.dump, "the sound check box cleared")
    if shown is not None and off is not None:
        check(differing(shown, off, global_box(box, origin)) > 0, "the check box is drawn cleared")
    state = s.close("sound", point=centre(SOUND["ok"], origin))
    check(state is not None and state[4] == 0, "OK sets the volume to 0 (%s)" % (state,))
    check(s.ini.value("Audio", "Volume") == "0", "ZUROR.INI's Audio/Volume is 0 (%s)" % s.ini.value("Audio", "Volume"))

    # Again: the box shown cleared, checked, then Escape leaves the volume at 0.
    origin = s.open_dialog("sound", "click")
    again = compare(s.demo, s.wid, s.dump, "the sound dialog, sound off")
    if again is not None and off is not None:
        check(differing(again, off, global_box(box, origin)) == 0, "the dialog shows the volume as 0")
    toggle(s, check_point, global_box(box, origin), "the volume check box")
    state = s.close("sound", key_name="Escape")
    check(state is not None and state[4] == 0 and s.ini.value("Audio", "Volume") == "0",
          "Cancel leaves the volume at 0 (%s, ZUROR.INI %s)" % (state, s.ini.value("Audio", "Volume")))


def printing(s):
    check(s.ini.value("Impression", "ModeFonteSysteme") is None, "no print mode written before the dialog")
    origin = s.open_dialog("printing", "click")
    compare(s.demo, s.wid, s.dump, "the printing dialog, mode 0")
    box = PRINTING["mode2"]
    toggle(s, (origin[0] + box[0] + 40, origin[1] + (box[1] + box[3]) // 2), global_box(box, origin),
           "the third print mode")
    chosen = compare(s.demo, s.wid, s.dump, "the third mode chosen")
    s.close("printing", point=centre(PRINTING["ok"], origin))
    mode = s.ini.value("Impression", "ModeFonteSysteme")
    check(mode == "2", "OK writes Impression/ModeFonteSysteme 2 (%s)" % mode)

    # Again: shown at mode 2; the second mode clicked, then Annuler leaves 2.
    origin = s.open_dialog("printing", "letter")
    again = compare(s.demo, s.wid, s.dump, "the printing dialog, mode 2")
    if again is not None and chosen is not None:
        radios = global_box((30, 34, 280, 100), origin)
        check(differing(again, chosen, radios) == 0, "the dialog shows the mode read from the file")
    box = PRINTING["mode1"]
    toggle(s, (origin[0] + box[0] + 40, origin[1] + (box[1] + box[3]) // 2), global_box(box, origin),
           "the second print mode")
    s.close("printing", point=centre(PRINTING["cancel"], origin))
    mode = s.ini.value("Impression", "ModeFonteSysteme")
    check(mode == "2", "Cancel leaves the print mode at 2 (%s)" % mode)


def speed_test(s):
    ctrl_right_click(s.wid, s.desktop_point)
    m = s.demo.expect(r"click part 2 modifiers (\d+)")
    check(m is not None and int(m.group(1)) & 256 != 0, "the desktop click arrives with Ctrl (cmdKey) held")
    time.sleep(6.0)
    press(s.wid, (320, 400))
    check(s.demo.expect(r"result Test de vitesse d'ORVA V 1\.0 Novembre 1991", timeout=40.0) is not None,
          "the speed test's result window opens with its title line")
    figures = 0
    for label in SPEED_TEST_LABELS:
        if s.demo.expect(r"result " + re.escape(label) + r" \d+ ticks\.", timeout=5.0):
            figures += 1
    check(figures == len(SPEED_TEST_LABELS), "its window shows a figure for each of the %d kinds (%d)"
          % (len(SPEED_TEST_LABELS), figures))
    check(s.demo.expect(r"result            \d+ ticks\.", timeout=5.0) is not None, "and the total")
    check(s.demo.expect(r"results end", timeout=5.0) is not None, "all lines logged")
    check(s.demo.expect(r"system click done.*", timeout=20.0) is not None, "the speed test ends")


def main():
    args = demo_arguments(wine=True).parse_args()
    fresh_folder(args.work)
    dump = os.path.join(args.work, "dump.ppm")
    launch = environment(args, dump)
    if launch is None:
        return skipped_without_wine()
    command, env, cwd, ini = launch
    started = time.monotonic()

    demo = Demo(command, env, cwd)
    wid = find_window()
    if not check(wid is not None, "a window titled Tolka exists"):
        demo.proc.kill()
        return 1
    s = Session(demo, wid, dump, ini, args.wine)
    try:
        desktop = signature_and_desktop(s, args)
        settings_menu_picture(s, desktop)
        desktop_picture(s, desktop)
        special_colour(s)
        sound(s)
        printing(s)
        speed_test(s)
    except Abort:
        demo.proc.kill()
        demo.wait()
        print("stopped after the step above; %d failure(s) in %.1f s" % (len(FAILURES), time.monotonic() - started))
        return 1

    code = quit_demo(demo, wid, timeout=10.0)
    check(code == 0, "the demo quits with status 0 (got %s)" % code)
    crash = ini.value("Tolka", "Crash")
    check(crash is not None and crash.startswith("0"), "the run is recorded as complete (Crash=%s)" % crash)
    print("%d failure(s) in %.1f s" % (len(FAILURES), time.monotonic() - started))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
