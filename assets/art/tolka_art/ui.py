"""The layer's own look, in the manner of Windows 3.1: caption buttons, grow
box, scroll-bar arrows and thumbs, check-box and radio marks, the default
window icons and the small icons of the file dialogs.

These are drawn pixel by pixel in palette colours only, so they convert
without any dithering.
"""

import numpy as np

from . import palette as pal
from .output import Picture, masked
from .raster import Canvas, coverage, dome_height, lit, mix, normals, sd_box, sd_circle

BLACK = np.array(pal.PALETTE[pal.BLACK], dtype=np.float64)
WHITE = np.array(pal.PALETTE[pal.WHITE], dtype=np.float64)
FACE = np.array(pal.PALETTE[242], dtype=np.float64)     # the frame face, 0xC000 gray
SHADOW = np.array(pal.PALETTE[236], dtype=np.float64)   # button shadow gray
NAVY = np.array(pal.PALETTE[13], dtype=np.float64)      # active title bar


def _img(w, h, colour=FACE):
    return np.tile(colour, (h, w, 1)).astype(np.float64)


def _bevel(img, pressed, outline=True):
    h, w, _ = img.shape
    o = 1 if outline else 0
    if outline:
        img[0, :] = img[-1, :] = BLACK
        img[:, 0] = img[:, -1] = BLACK
    if pressed:
        img[o, o:w - o] = SHADOW
        img[o:h - o, o] = SHADOW
    else:
        img[o, o:w - o - 1] = WHITE
        img[o:h - o - 1, o] = WHITE
        img[h - o - 1, o:w - o] = SHADOW
        img[o:h - o, w - o - 1] = SHADOW
        img[h - o - 2, o + 1:w - o - 1] = SHADOW
        img[o + 1:h - o - 1, w - o - 2] = SHADOW
    return img


def _triangle(img, cx, cy, size, direction, colour=BLACK):
    """Solid triangle of `size` rows pointing up/down/left/right, apex at the
    far side from (cx, cy) the base centre line."""
    for k in range(size):
        half = size - 1 - k
        if direction == "up":
            img[cy - k, cx - half:cx + half + 1] = colour
        elif direction == "down":
            img[cy + k, cx - half:cx + half + 1] = colour
        elif direction == "left":
            img[cy - half:cy + half + 1, cx - k] = colour
        else:
            img[cy - half:cy + half + 1, cx + k] = colour


def caption_button(kind, pressed):
    img = _bevel(_img(16, 14), pressed)
    s = 1 if pressed else 0
    if kind == "minimize":
        _triangle(img, 7 + s, 5 + s, 4, "down")
    elif kind == "maximize":
        _triangle(img, 7 + s, 8 + s, 4, "up")
    elif kind == "restore":
        _triangle(img, 7 + s, 5 + s, 3, "up")
        _triangle(img, 7 + s, 8 + s, 3, "down")
    elif kind == "close":
        for k in range(7):
            for dx in (0, 1):
                img[3 + s + k, 4 + s + k + dx] = BLACK
                img[3 + s + k, 10 + s - k + dx] = BLACK
    return Picture("caption_%s%s" % (kind, "_pressed" if pressed else ""), img, exact=True)


def grow_box():
    """Three diagonal ridges in the corner, lit from the top left."""
    img = _img(15, 15)
    yy, xx = np.mgrid[0:15, 0:15]
    for c in (13, 17, 21):
        img[xx + yy == c] = WHITE
        img[(xx + yy == c + 1) | (xx + yy == c + 2)] = SHADOW
    return Picture("grow_box", img, exact=True)


def scroll_arrow(direction, pressed):
    img = _bevel(_img(16, 16), pressed)
    s = 1 if pressed else 0
    pos = {"up": (7 + s, 9 + s), "down": (7 + s, 6 + s), "left": (9 + s, 7 + s), "right": (6 + s, 7 + s)}
    base = {"up": "up", "down": "down", "left": "left", "right": "right"}
    cx, cy = pos[direction]
    if direction in ("up", "down"):
        _triangle(img, cx, cy, 4, base[direction])
        # a stem, as the arrows of Windows 3.1 have
        img[cy + (1 if direction == "up" else -3):cy + (4 if direction == "up" else 0), cx - 1:cx + 2] = BLACK
    else:
        _triangle(img, cx, cy, 4, base[direction])
        if direction == "left":
            img[cy - 1:cy + 2, cx + 1:cx + 4] = BLACK
        else:
            img[cy - 1:cy + 2, cx - 3:cx] = BLACK
    return Picture("scroll_%s%s" % (direction, "_pressed" if pressed else ""), img, exact=True)


def thumb(vertical):
    w, h = (14, 16) if vertical else (16, 14)
    img = _bevel(_img(w, h), False, outline=True)
    return Picture("thumb_%s" % ("vertical" if vertical else "horizontal"), img, exact=True)


def check_box(on):
    img = _img(12, 12, WHITE)
    img[0, :] = img[-1, :] = BLACK
    img[:, 0] = img[:, -1] = BLACK
    if on:
        for k in range(1, 11):
            img[k, k] = BLACK
            img[k, 11 - k] = BLACK
    return Picture("check_%s" % ("on" if on else "off"), img, exact=True)


RADIO_RING = [
    "....####....",
    "..##....##..",
    ".#........#.",
    ".#........#.",
    "#..........#",
    "#..........#",
    "#..........#",
    "#..........#",
    ".#........#.",
    ".#........#.",
    "..##....##..",
    "....####....",
]


def radio(on):
    img = _img(12, 12)
    inside = np.zeros((12, 12), bool)
    for y, row in enumerate(RADIO_RING):
        xs = [x for x, ch in enumerate(row) if ch == "#"]
        inside[y, min(xs):max(xs) + 1] = True
    img[inside] = WHITE
    for y, row in enumerate(RADIO_RING):
        for x, ch in enumerate(row):
            if ch == "#":
                img[y, x] = BLACK
    if on:
        img[4:8, 4:8] = BLACK
        img[3, 5:7] = img[8, 5:7] = BLACK
        img[5:7, 3] = img[5:7, 8] = BLACK
    return Picture("radio_%s" % ("on" if on else "off"), img, exact=True)


def small_window_icon():
    """cicn -9999, 16 x 14: the control-menu box with its bar."""
    img = _img(16, 14)
    img[6:9, 2:14] = BLACK      # bar outline
    img[7, 3:13] = WHITE
    img[9, 3:15] = SHADOW       # its shadow
    img[7:10, 14] = SHADOW
    return Picture("window_icon_small", img, mask=np.ones((14, 16), bool), exact=True)


def large_window_icon(size=32):
    """cicn -9997, 32 x 32: a small carved board with stones (also drawn at
    16 x 16 for the Windows icon file)."""
    rgb, a = _board_icon(size)
    return masked("window_icon_large" if size == 32 else "window_icon_%d" % size, rgb, a,
                  edge_tone=(160, 120, 90))


def desktop_icon(size):
    """The program's icon for a Linux desktop at size x size, drawn at that
    size from the board icon's shapes, with its soft edges kept in the alpha
    channel: an RGBA image."""
    from PIL import Image
    rgb, a = _board_icon(size)
    out = np.dstack([rgb, a[..., None] * 255.0])
    return Image.fromarray(np.clip(np.rint(out), 0, 255).astype(np.uint8), "RGBA")


def _board_icon(size):
    """The board icon's colour and coverage at size x size."""
    from .wood import BOARD, grain
    k = size / 32.0
    c = Canvas(size, size, 4 if size >= 32 else 8)
    x, y = c.x / k, c.y / k   # draw in 32-pixel units
    d = sd_box(x, y, 1, 7, 31, 27, 5.0) * k
    wood = grain(x, y, 64, 32, seed=9997, colours=BOARD, rings=2, warp=0.6)
    h = dome_height(d, 3.0 * k)
    pits = np.full_like(d, 1e9)
    for row in (0, 1):
        for col in range(3):
            pits = np.minimum(pits, sd_circle(x, y, 7.5 + 8.5 * col, 12.5 + 9 * row, 3.6))
    h = h - 2.0 * k * np.clip(-pits / 3.6, 0, 1) ** 0.5 * (pits < 0)
    n = normals(h, c.ss)
    col = lit(wood, n, ambient=0.55, diffuse=0.6, spec=0.1)
    col = mix(col, col * 0.55, (pits < 0) * 0.6)
    c.put(coverage(d, c.ss), col)
    # a few stones, as coloured dots lit from the top left
    dots = [((7.5, 12.5), (214, 40, 28)), ((16.0, 12.0), (30, 70, 190)), ((17.0, 22.0), (60, 168, 96)),
            ((24.5, 21.0), (232, 150, 24)), ((8.0, 21.5), (238, 232, 218)), ((25.0, 12.5), (150, 62, 170))]
    for (x0, y0), rgb in dots:
        ds = sd_circle(x, y, x0, y0, 2.4) * k
        hs = dome_height(ds, 2.4 * k)
        cs = lit(np.asarray(rgb, float), normals(hs, c.ss), ambient=0.45, diffuse=0.7, spec=0.6, shininess=20)
        c.put(coverage(ds, c.ss), cs)
    return c.resolve()


def ico_file(pictures):
    """A Windows icon file of palettized pictures (classic DIB entries with
    an AND mask, which every Windows version reads)."""
    import struct
    head = struct.pack("<HHH", 0, 1, len(pictures))
    images = []
    for p in pictures:
        w, h = p.size
        idx = p.indexed
        xor_stride = (w + 3) // 4 * 4
        and_stride = ((w + 31) // 32) * 4
        bmp = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 8, 0, xor_stride * h + and_stride * h, 0, 0, 256, 0)
        bmp += b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in pal.PALETTE)
        for row in range(h - 1, -1, -1):   # bottom-up rows
            line = np.where(idx[row] == pal.TRANSPARENT, 0, idx[row]).astype(np.uint8).tobytes()
            bmp += line + b"\0" * (xor_stride - w)
        for row in range(h - 1, -1, -1):
            bits = np.packbits(idx[row] == pal.TRANSPARENT).tobytes()
            bmp += bits + b"\0" * (and_stride - len(bits))
        images.append((w, h, bmp))
    offset = 6 + 16 * len(images)
    dirs, blobs = b"", b""
    for w, h, bmp in images:
        dirs += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 8, len(bmp), offset)
        offset += len(bmp)
        blobs += bmp
    return head + dirs + blobs


# --- small icons of the file dialogs ('SICN', 16 x 16, one bit) ---

SICN_ART = {
    "file": [
        "................",
        "...#######......",
        "...#.....##.....",
        "...#.....#.#....",
        "...#.....####...",
        "...#........#...",
        "...#.######.#...",
        "...#........#...",
        "...#.######.#...",
        "...#........#...",
        "...#.######.#...",
        "...#........#...",
        "...#.######.#...",
        "...#........#...",
        "...##########...",
        "................",
    ],
    "folder": [
        "................",
        "................",
        "................",
        "..#####.........",
        ".#.....#........",
        ".#######.######.",
        ".#............#.",
        ".#............#.",
        ".#............#.",
        ".#............#.",
        ".#............#.",
        ".#............#.",
        ".##############.",
        "................",
        "................",
        "................",
    ],
    "floppy": [
        "................",
        ".##############.",
        ".#..#######.#.#.",
        ".#..#######...#.",
        ".#..#######...#.",
        ".#..#######...#.",
        ".#............#.",
        ".#............#.",
        ".#.##########.#.",
        ".#.#........#.#.",
        ".#.#.######.#.#.",
        ".#.#........#.#.",
        ".#.#.######.#.#.",
        ".#.#........#.#.",
        "..#############.",
        "................",
    ],
    "open_folder": [
        "................",
        "................",
        "................",
        "..#####.........",
        ".#.....#........",
        ".#.....#######..",
        ".#...........#..",
        ".#..###########.",
        ".#.#..........#.",
        ".#.#.........#..",
        ".##.........#...",
        ".##........#....",
        ".###########....",
        "................",
        "................",
        "................",
    ],
    "program": [
        "................",
        "################",
        "#..............#",
        "################",
        "#..............#",
        "#..##..........#",
        "#..##..######..#",
        "#..............#",
        "#..##..######..#",
        "#..##..........#",
        "#..............#",
        "#..##..######..#",
        "#..##..........#",
        "#..............#",
        "################",
        "................",
    ],
    "disk": [
        "................",
        "................",
        "................",
        "................",
        "..############..",
        ".#............#.",
        ".#............#.",
        "################",
        "#..............#",
        "#.........##.#.#",
        "#.........##.#.#",
        "#..............#",
        "################",
        "................",
        "................",
        "................",
    ],
}

# Order inside SICN -15744: the digit a list cell or a menu item carries.
SICN_ORDER = ["file", "folder", "floppy", "open_folder", "program", "disk"]


def sicn(name):
    art = SICN_ART[name]
    bits = np.array([[ch == "#" for ch in row] for row in art])
    assert bits.shape == (16, 16), name
    img = np.where(bits[..., None], BLACK, WHITE)
    return Picture(name, img, exact=True), bits


# --- cursors ('CURS', 16 x 16: '#' black, 'o' white, '.' transparent) ---
# Only cursor 3 is shown with its own image; 0, 1, 2 and 4 stand for the
# Windows standard cursors, but still carry a fitting image.

CURSOR_ART = {
    "arrow": ((0, 0), [
        "#...............",
        "##..............",
        "#o#.............",
        "#oo#............",
        "#ooo#...........",
        "#oooo#..........",
        "#ooooo#.........",
        "#oooooo#........",
        "#ooooooo#.......",
        "#oooo#####......",
        "#oo#oo#.........",
        "#o#.#oo#........",
        "##..#oo#........",
        "#....#oo#.......",
        ".....#oo#.......",
        "......##........",
    ]),
    "ibeam": ((8, 7), [
        "................",
        "....###.###.....",
        ".......#........",
        ".......#........",
        ".......#........",
        ".......#........",
        ".......#........",
        ".......#........",
        ".......#........",
        ".......#........",
        ".......#........",
        ".......#........",
        ".......#........",
        ".......#........",
        "....###.###.....",
        "................",
    ]),
    "cross": ((7, 7), [
        ".......#........",
        ".......#........",
        ".......#........",
        ".......#........",
        ".......#........",
        ".......#........",
        "................",
        "######...######.",
        "................",
        ".......#........",
        ".......#........",
        ".......#........",
        ".......#........",
        ".......#........",
        ".......#........",
        "................",
    ]),
    "plus": ((7, 7), [
        "................",
        ".....#####......",
        ".....#ooo#......",
        ".....#ooo#......",
        ".....#ooo#......",
        ".#####ooo#####..",
        ".#ooooooooooo#..",
        ".#ooooooooooo#..",
        ".#ooooooooooo#..",
        ".#####ooo#####..",
        ".....#ooo#......",
        ".....#ooo#......",
        ".....#ooo#......",
        ".....#####......",
        "................",
        "................",
    ]),
    "watch": ((8, 8), [
        ".....######.....",
        ".....######.....",
        "....########....",
        "...##oooooo##...",
        "..##oooo#oooo#..",
        "..#ooooo#ooooo#.",
        ".#oooooo#oooooo#",
        ".#oooooo####ooo#",
        ".#ooooooooooooo#",
        "..#ooooooooooo#.",
        "..##ooooooooo##.",
        "...##ooooooo##..",
        "....#########...",
        ".....######.....",
        ".....######.....",
        "................",
    ]),
}

# resource number -> cursor name
CURSOR_IDS = {0: "arrow", 1: "ibeam", 2: "cross", 3: "plus", 4: "watch"}


def cursor(name):
    """(Picture, hot spot (h, v)).  Black and white in palette colours; the
    transparent pixels are index 10 / alpha 0."""
    hot, art = CURSOR_ART[name]
    assert len(art) == 16 and all(len(r) == 16 for r in art), name
    chars = np.array([list(r) for r in art])
    img = np.where((chars == "#")[..., None], BLACK, WHITE)
    return Picture(name, img, mask=chars != ".", exact=True), hot
