"""A few capital letters as strokes, so titles need no font file."""

import numpy as np

from .raster import sd_capsule

# Strokes in a box 0..1 wide (per letter width below) and 0..1 high, y down.
# An arc is ("arc", cx, cy, rx, ry, a0, a1) in degrees, drawn as segments.
GLYPHS = {
    "A": (0.9, [(0.0, 1.0, 0.45, 0.0), (0.45, 0.0, 0.9, 1.0), (0.18, 0.62, 0.72, 0.62)]),
    "K": (0.75, [(0.0, 0.0, 0.0, 1.0), (0.72, 0.0, 0.05, 0.6), (0.28, 0.4, 0.75, 1.0)]),
    "L": (0.62, [(0.0, 0.0, 0.0, 1.0), (0.0, 1.0, 0.62, 1.0)]),
    "O": (0.95, [("arc", 0.475, 0.5, 0.475, 0.5, 0, 360)]),
    "T": (0.8, [(0.0, 0.0, 0.8, 0.0), (0.4, 0.0, 0.4, 1.0)]),
    " ": (0.45, []),
}


def _segments(strokes):
    for s in strokes:
        if s[0] == "arc":
            _, cx, cy, rx, ry, a0, a1 = s
            n = max(8, int(abs(a1 - a0) / 12))
            t = np.radians(np.linspace(a0, a1, n + 1))
            px, py = cx + rx * np.cos(t), cy + ry * np.sin(t)
            for i in range(n):
                yield px[i], py[i], px[i + 1], py[i + 1]
        else:
            yield s


def text_width(text, size, spacing):
    return sum(GLYPHS[ch][0] * size for ch in text) + spacing * (len(text) - 1)


def text_sdf(text, x, y, cx, cy, size, stroke, spacing=None):
    """Distance to the strokes of `text` centred on (cx, cy), cap height `size`."""
    if spacing is None:
        spacing = size * 0.25
    width = text_width(text, size, spacing)
    pen = cx - width / 2
    top = cy - size / 2
    d = np.full_like(x, 1e9, dtype=np.float64)
    for ch in text:
        w, strokes = GLYPHS[ch]
        for ax, ay, bx, by in _segments(strokes):
            d = np.minimum(d, sd_capsule(x, y, pen + ax * size, top + ay * size,
                                         pen + bx * size + 1e-6, top + by * size, stroke / 2))
        pen += w * size + spacing
    return d
