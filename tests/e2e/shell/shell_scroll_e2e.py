#!/usr/bin/python3
"""shell-demo on the SDL host under Xvfb in a window smaller than its virtual screen: scroll bars
appear, their arrows, page areas, thumb and the wheel move the visible part, the window shows the
screen buffer at the scroll offsets, clicks arrive at the offset positions, and a window grown back
to the full size loses its bars and shows the screen from its corner again."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from e2e_support import Demo, FAILURES, check, find_window, run  # noqa: E402
from demo_support import demo_arguments, fresh_folder, key, read_dump, screenshot, sdl_environment  # noqa: E402

# A 400 x 300 window: both bars (16 wide), the visible part 384 x 284 of the smallest virtual
# screen, 640 x 450 (the demo draws its card on it again), so the offsets run 0 .. 255 across and
# 0 .. 165 down.
WINDOW = (400, 300)
VISIBLE = (384, 284)
LAST = (255, 165)
TRACK, FACE, CORNER = (224, 224, 224), (192, 192, 192), (192, 192, 192)


def pixel(image, x, y):
    w, _, data = image
    k = (y * w + x) * 3
    return tuple(data[k:k + 3])


def shows_screen_at(image, dump, offset):
    """How many pixels of the visible part differ from the screen buffer at offset."""
    w, _, data = image
    dw, _, expected = dump
    count = 0
    for y in range(VISIBLE[1]):
        a = y * w * 3
        b = ((y + offset[1]) * dw + offset[0]) * 3
        row, want = data[a:a + VISIBLE[0] * 3], expected[b:b + VISIBLE[0] * 3]
        if row != want:
            count += sum(1 for k in range(0, len(row), 3) if row[k:k + 3] != want[k:k + 3])
    return count


def wait_for_picture(wid, dump, offset, what, timeout=15.0):
    """Polls the window until it shows the screen at offset; reports how many pixels differ."""
    deadline = time.monotonic() + timeout
    differ = None
    while time.monotonic() < deadline:
        image = screenshot(wid)
        if image is not None and image[:2] == WINDOW:
            differ = shows_screen_at(image, dump, offset)
            if differ == 0:
                break
        time.sleep(0.2)
    check(differ == 0, "%s: the window shows the screen at offset %s (%s pixels differ)" % (what, offset, differ))
    return image


def click(wid, x, y, button="1"):
    run("xdotool", "mousemove", "--window", wid, str(x), str(y))
    run("xdotool", "click", button)


def offset_by_click(demo, wid, what):
    """The scroll offsets, read back from where a click at (100, 100) of the window lands."""
    click(wid, 100, 100)
    m = demo.expect(r"mouseDown h=(\d+) v=(\d+) modifiers=0x0081")
    demo.expect(r"mouseUp h=\d+ v=\d+ modifiers=0x0001", quiet=True)
    if not check(m is not None, "%s: a click on the screen arrives" % what):
        return None
    return int(m.group(1)) - 100, int(m.group(2)) - 100


def main():
    args = demo_arguments().parse_args()
    fresh_folder(args.work)
    dump_path = os.path.join(args.work, "dump.ppm")
    env = sdl_environment(args.work, args.system, dump_path)
    demo = Demo([args.demo, "--scale", "1"], env, None)
    check(demo.expect(r"dumped 648x450") is not None, "the demo drew its screen")
    check(demo.expect(r"ready") is not None, "the demo is ready")
    wid = find_window()
    if not check(wid is not None, "a window titled Tolka exists"):
        demo.proc.kill()
        return 1
    dump = read_dump(dump_path)
    if not check(dump is not None and dump[:2] == (648, 450), "the screen buffer's picture is readable"):
        demo.proc.kill()
        return 1

    run("xdotool", "windowsize", "--sync", wid, str(WINDOW[0]), str(WINDOW[1]))
    check(demo.expect(r"dumped 640x450") is not None, "the smaller window's virtual screen is the smallest one")
    dump = read_dump(dump_path)
    if not check(dump is not None and dump[:2] == (640, 450), "its picture is readable"):
        demo.proc.kill()
        return 1
    image = wait_for_picture(wid, dump, (0, 0), "a smaller window")
    if image is not None and image[:2] == WINDOW:
        check(pixel(image, 392, 150) == TRACK, "a vertical bar at the right edge (%s)" % (pixel(image, 392, 150),))
        check(pixel(image, 200, 292) == TRACK, "a horizontal bar at the bottom (%s)" % (pixel(image, 200, 292),))
        check(pixel(image, 392, 292) == CORNER, "the square where they meet (%s)" % (pixel(image, 392, 292),))
        check(pixel(image, 392, 24) == FACE, "the vertical thumb at the top (%s)" % (pixel(image, 392, 24),))
    check(offset_by_click(demo, wid, "before scrolling") == (0, 0), "the offsets start at 0")

    # The down arrow: one line (8 pixels).
    click(wid, 392, VISIBLE[1] - 8)
    wait_for_picture(wid, dump, (0, 8), "the down arrow")
    check(offset_by_click(demo, wid, "after the down arrow") == (0, 8), "a click lands 8 pixels lower")

    # The horizontal page area right of the thumb: one page (32 pixels).
    click(wid, 200, 292)
    wait_for_picture(wid, dump, (32, 8), "the page area")
    check(offset_by_click(demo, wid, "after the page area") == (32, 8), "a click lands a page to the right")

    # A held arrow repeats until the button is released.
    run("xdotool", "mousemove", "--window", wid, "392", str(VISIBLE[1] - 8))
    run("xdotool", "mousedown", "1")
    time.sleep(1.5)
    run("xdotool", "mouseup", "1")
    held = offset_by_click(demo, wid, "after holding the arrow")
    check(held is not None and held[0] == 32 and 24 <= held[1] <= LAST[1] and (held[1] % 8 == 0 or held[1] == LAST[1]),
          "holding the down arrow scrolls on by lines (%s)" % (held,))

    # The wheel: three lines a notch, never above the top.
    for _ in range(10):
        click(wid, 200, 150, button="4")
    wait_for_picture(wid, dump, (32, 0), "the wheel up")
    check(offset_by_click(demo, wid, "after the wheel") == (32, 0), "the wheel brought the top back")
    click(wid, 200, 150, button="5")
    wait_for_picture(wid, dump, (32, 24), "a notch of the wheel down")

    # The thumb dragged past the end of its bar: the largest offset, one short of the range.
    # At offset 24 the thumb (16 long) starts 16 + 236 * 24 / 165 down a bar 284 long.
    run("xdotool", "mousemove", "--window", wid, "392", str(16 + 236 * 24 // 165 + 8))
    run("xdotool", "mousedown", "1")
    for y in range(60, 420, 40):
        run("xdotool", "mousemove", "--window", wid, "392", str(y))
        time.sleep(0.05)
    run("xdotool", "mouseup", "1")
    wait_for_picture(wid, dump, (32, LAST[1]), "the thumb dragged to the bottom")
    check(offset_by_click(demo, wid, "after the thumb") == (32, LAST[1]), "a click lands at the last offset")
    click(wid, 384 - 8, 292)  # the right arrow
    click(wid, 392, 8)  # the up arrow
    wait_for_picture(wid, dump, (40, LAST[1] - 8), "the right and up arrows")

    # Back to the full size: no bars, the screen from its corner.
    run("xdotool", "windowsize", "--sync", wid, "648", "450")
    check(demo.expect(r"dumped 648x450") is not None, "the full-size window's virtual screen follows it")
    dump = read_dump(dump_path)
    deadline, same = time.monotonic() + 15, False
    while time.monotonic() < deadline and not same:
        image = screenshot(wid)
        same = image is not None and image == dump
        time.sleep(0.2)
    check(same, "at the full size the window is the screen buffer again, without bars")
    check(offset_by_click(demo, wid, "at the full size") == (0, 0), "and the offsets are 0")

    key(wid, "q", delay=30)
    check(demo.expect(r"exit routines ran") is not None, "the demo quits")
    check(demo.wait() == 0, "with status 0")
    print("%d failure(s)" % len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
