"""The layer's 256-colour palette and the conversion of full-colour art to it.

Indexes 11-226 are the 6x6x6 cube, 227-245 the 19 grays, 10 is the transparent
colour; 0-9 and 246-255 are the Windows static colours, which depend on the
display at run time, so no picture uses them.  Pictures reach the palette
through Color2Index, which never answers 0-10 or 246-255 either.
"""

import numpy as np

TRANSPARENT = 10
WHITE = 226
BLACK = 11


def rgb16_to_8(c16):
    v = c16 // 278 + 20 if c16 > 278 else 1
    return 254 if v == 255 else v


def rgb8_to_16(c8):
    return (c8 - 20) * 278 if c8 > 20 else c8 * 278


CUBE_LEVELS = [rgb16_to_8(k * 51 * 257) for k in range(6)]
GRAY_LEVELS = [rgb16_to_8(k * 26214 // 10) for k in range(1, 24) if k % 5]

# Shown for the system entries in the indexed PNG files only (the usual
# twenty static colours of an 8-bit Windows display).
WINDOWS_STATIC = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128),
    (128, 0, 128), (0, 128, 128), (192, 192, 192), (192, 220, 192), (166, 202, 240),
    (255, 251, 240), (160, 160, 164), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def build_palette():
    pal = [None] * 256
    for i in range(10):
        pal[i] = WINDOWS_STATIC[i]
        pal[246 + i] = WINDOWS_STATIC[10 + i]
    pal[TRANSPARENT] = (1, 1, 1)
    for r in range(6):
        for g in range(6):
            for b in range(6):
                pal[11 + 36 * r + 6 * g + b] = (CUBE_LEVELS[r], CUBE_LEVELS[g], CUBE_LEVELS[b])
    for i, v in enumerate(GRAY_LEVELS):
        pal[227 + i] = (v, v, v)
    return pal


PALETTE = build_palette()
USABLE = np.arange(11, 246)
USABLE_RGB = np.array([PALETTE[i] for i in USABLE], dtype=np.float64)


def closest_index16(r, g, b):
    """The layer's colour matcher for one 16-bit colour."""
    r6, g6, b6 = (r + 6400) // 13056, (g + 6400) // 13056, (b + 6400) // 13056
    if r6 == g6 == b6:
        level = ((r + g + b) // 768) * 100 // 981
        if level >= 24:
            level = 25
        if level % 5 == 0:
            return 11 + 43 * (level // 5)
        return 227 + 4 * ((level - 1) // 5) + (level - 1) % 5
    return 11 + 36 * r6 + 6 * g6 + b6


def color2index(r, g, b):
    """Color2Index: the inverse table cell's centre goes through the matcher."""
    def centre(c):
        return min(((c >> 11) * 2 + 1) << 10, 65535)
    return closest_index16(centre(r), centre(g), centre(b))


def _cell_centre(c):
    return min(((c * 2 + 1) << 10), 65535)


def _build_index_rgb16():
    """For every usable index, the inverse-table cell centre nearest to the
    entry's own colour among the cells that map to it.  The plain 8-to-16-bit
    conversion of an entry does not always come back: the gray matcher
    averages the three components, so a few grays are only reached from
    slightly tinted cells."""
    best = {}
    for r in range(32):
        for g in range(32):
            for b in range(32):
                rgb = (_cell_centre(r), _cell_centre(g), _cell_centre(b))
                i = closest_index16(*rgb)
                target = [rgb8_to_16(c) for c in PALETTE[i]]
                d = sum((a - t) ** 2 for a, t in zip(rgb, target))
                if i not in best or d < best[i][0]:
                    best[i] = (d, rgb)
    return {i: v[1] for i, v in best.items()}


_INDEX_RGB16 = None


def index_rgb16(i):
    """The 16-bit colour a colour table should hold so that Color2Index gives i."""
    global _INDEX_RGB16
    if _INDEX_RGB16 is None:
        _INDEX_RGB16 = _build_index_rgb16()
    return _INDEX_RGB16[i]


def check_round_trip():
    bad = [i for i in USABLE if color2index(*index_rgb16(i)) != i]
    if bad:
        raise AssertionError("colour table values do not map back to indexes %s" % bad)


# Luminance-weighted distance: the eye forgives blue errors more than green.
_W = np.array([0.30, 0.59, 0.11]) ** 0.5

BAYER8 = np.array([
    [0, 32, 8, 40, 2, 34, 10, 42], [48, 16, 56, 24, 50, 18, 58, 26],
    [12, 44, 4, 36, 14, 46, 6, 38], [60, 28, 52, 20, 62, 30, 54, 22],
    [3, 35, 11, 43, 1, 33, 9, 41], [51, 19, 59, 27, 49, 17, 57, 25],
    [15, 47, 7, 39, 13, 45, 5, 37], [63, 31, 55, 23, 61, 29, 53, 21]])


def _nearest(rgb):
    """rgb: (N, 3) floats -> positions into USABLE."""
    a = rgb * _W
    p = USABLE_RGB * _W
    d = (a * a).sum(1)[:, None] - 2 * a @ p.T + (p * p).sum(1)[None, :]
    return d.argmin(1)


def quantize(rgb, origin=(0, 0), candidates=16):
    """Ordered pattern dithering (Knoll's method) onto the usable entries.

    rgb: (H, W, 3) floats 0-255.  The 8x8 threshold matrix is anchored at
    `origin` (window coordinates of the picture's corner) so tiles whose sizes
    are multiples of 8 stay seamless.  Flat colours that are palette entries
    come out as that one entry.
    """
    h, w, _ = rgb.shape
    flat = np.clip(rgb.reshape(-1, 3).astype(np.float64), 0, 255)
    err = np.zeros_like(flat)
    cand = np.zeros((flat.shape[0], candidates), dtype=np.int64)
    for k in range(candidates):
        pos = _nearest(flat + err * 0.75)
        cand[:, k] = pos
        err += flat - USABLE_RGB[pos]
    lum = (USABLE_RGB @ np.array([0.30, 0.59, 0.11]))[cand]
    order = np.argsort(lum, axis=1, kind="stable")
    cand = np.take_along_axis(cand, order, axis=1)
    yy, xx = np.mgrid[0:h, 0:w]
    t = BAYER8[(yy + origin[1]) % 8, (xx + origin[0]) % 8].reshape(-1)
    pick = cand[np.arange(flat.shape[0]), t * candidates // 64]
    return USABLE[pick].reshape(h, w).astype(np.uint8)


def exact_index(rgb):
    """Index of colours that are exactly palette entries (UI art drawn in them)."""
    h, w, _ = rgb.shape
    flat = rgb.reshape(-1, 3).astype(np.float64)
    pos = _nearest(flat)
    if np.abs(USABLE_RGB[pos] - flat).max() > 0.5:
        raise ValueError("colour outside the palette in a flat picture")
    return USABLE[pos].reshape(h, w).astype(np.uint8)


def indexed_to_rgb(idx):
    lut = np.array(PALETTE, dtype=np.uint8)
    return lut[idx]
