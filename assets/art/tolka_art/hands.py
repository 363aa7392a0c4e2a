"""The two hands that carry the stones, cupped palm up.

One picture serves every phase of a move: reaching for a pit, carrying the lifted stones and
withdrawing after the last one is dropped. So the palm is drawn as a hollow with no stones in it;
a hand drawn full would be wrong before the lift and after the last drop.

The human's hand reaches up from the bottom of the window, fingers first;
the computer's hand is the same kind of hand turned half a turn, reaching
down from the top.  Each comes as an opaque image and a mask picture of the
same size, the mask white (index 226) where the hand is transparent and black
where it is drawn; the game copies the image through the mask.
"""

import numpy as np

from . import palette as pal
from .output import Picture, fill_holes
from .raster import (Canvas, coverage, dome_height, fbm, lit, mix, normals, sd_box, sd_capsule,
                     sd_ellipse, smooth_union, smoothstep)

WIDTH = 124
HUMAN_HEIGHT = 204
COMPUTER_HEIGHT = 176
HAND_LEN = 150  # fingertips to the cuff; the rest is sleeve

HUMAN = dict(skin=(200, 136, 92), crease=(150, 90, 58), sleeve=(170, 34, 30), stripe=(226, 170, 60),
             seed=130)
COMPUTER = dict(skin=(136, 86, 54), crease=(92, 54, 32), sleeve=(40, 52, 130), stripe=(222, 226, 236),
                seed=128)

# Fingers, little to index (the thumb is on the right of a right hand palm up):
# base (u, v), tip (u, v), radius at base and tip.
FINGERS = [
    ((39, 80), (31, 44), 8.4, 7.2),
    ((54, 75), (50, 27), 8.9, 7.7),
    ((70, 73), (70, 21), 9.1, 7.9),
    ((85, 77), (89, 31), 8.6, 7.4),
]
THUMB = [((88, 122), (103, 100), 11.5, 9.2), ((103, 100), (108, 78), 9.2, 7.6)]


def _layer(c, d, colour, radius, crease=None, spec=0.12, ambient=0.5, diffuse=0.6, edge=1.3):
    h = dome_height(d, radius)
    n = normals(h, c.ss)
    col = lit(colour, n, ambient=ambient, diffuse=diffuse, spec=spec, shininess=14)
    if crease is not None:
        col = mix(col, crease, (1 - smoothstep(0.0, edge, -d)) * 0.8)
    c.put(coverage(d, c.ss), col)


def render(kind):
    p = HUMAN if kind == "human" else COMPUTER
    H = HUMAN_HEIGHT if kind == "human" else COMPUTER_HEIGHT
    c = Canvas(WIDTH, H)
    if kind == "human":
        u, v = c.x, c.y
    else:
        # half a turn: the hand's own coordinates seen from the other side
        u, v = WIDTH - c.x, H - c.y
    rng = np.random.default_rng(p["seed"])
    skin = np.asarray(p["skin"], dtype=np.float64)
    tone = mix(skin, skin * 0.92, fbm(rng, WIDTH, H, c.x, c.y, (6, 10), 2))

    # Sleeve, with woven stripes, from the cuff to the edge of the picture.
    d_sleeve = sd_box(u, v, 30, HAND_LEN - 6, 94, HAND_LEN + 400, 10.0)
    stripes = smoothstep(0.3, 0.5, np.abs(np.sin((v - HAND_LEN) * 0.45)))
    cloth = mix(p["sleeve"], p["stripe"], (1 - stripes) * smoothstep(HAND_LEN + 4, HAND_LEN + 6, v)
                * (1 - smoothstep(HAND_LEN + 16, HAND_LEN + 18, v)))
    _layer(c, d_sleeve, cloth, 14.0, crease=np.asarray(p["sleeve"]) * 0.5, spec=0.05)

    # Wrist and palm, the palm a little hollow where the stones lie.
    d_wrist = sd_box(u, v, 40, 112, 86, HAND_LEN + 2, 12.0)
    _layer(c, d_wrist, tone, 16.0, crease=p["crease"])
    d_palm = smooth_union(sd_box(u, v, 28, 66, 96, 130, 18.0),
                          sd_ellipse(u, v, 84, 112, 15.0, 19.0, -0.3), 6.0)
    hollow = np.exp(-(((u - 58) / 22) ** 2 + ((v - 96) / 17) ** 2))
    hp = dome_height(d_palm, 18.0) - 10.0 * hollow
    n = normals(hp, c.ss)
    col = lit(tone, n, ambient=0.5, diffuse=0.6, spec=0.1, shininess=14)
    col = mix(col, p["crease"], (1 - smoothstep(0.0, 1.3, -d_palm)) * 0.8)
    # the cup's floor in its own shade, so the empty hollow reads as depth
    col = mix(col, p["crease"], smoothstep(0.35, 0.9, hollow) * 0.35)
    c.put(coverage(d_palm, c.ss), col)

    # Fingers, each with two joint creases, then the thumb.
    for (bu, bv), (tu, tv), rb, rt in FINGERS:
        d = sd_capsule(u, v, bu, bv, tu, tv, rb, rt)
        _layer(c, d, tone, 7.0, crease=p["crease"])
        for t in (0.38, 0.7):
            ju, jv = bu + (tu - bu) * t, bv + (tv - bv) * t
            dj = np.abs((u - ju) * (tu - bu) + (v - jv) * (tv - bv)) / np.hypot(tu - bu, tv - bv)
            line = (1 - smoothstep(0.3, 0.9, dj)) * (d < -1.5)
            c.rgb = mix(c.rgb, np.asarray(p["crease"], dtype=np.float64), line * 0.45 * (coverage(d, c.ss)))
        # fingernail near the tip, seen from the palm side: a light pad
        pad = sd_ellipse(u, v, tu + (bu - tu) * 0.12, tv + (bv - tv) * 0.12, rt * 0.7, rt * 0.8)
        c.rgb = mix(c.rgb, np.minimum(tone * 1.12, 255), (1 - smoothstep(-1.0, 1.0, pad)) * 0.5)
    for (bu, bv), (tu, tv), rb, rt in THUMB:
        d = sd_capsule(u, v, bu, bv, tu, tv, rb, rt)
        _layer(c, d, tone, 8.0, crease=p["crease"])
    rgb, a = c.resolve()
    return rgb, a


def hand_pictures(kind):
    """(image, mask) Pictures; 1-bit edge kept at half coverage."""
    rgb, a = render(kind)
    opaque = fill_holes(a >= 0.5)
    edge = (200.0, 140.0, 90.0)
    a3 = a[..., None]
    col = rgb * a3 + np.asarray(edge) * (1 - a3)
    col = np.where(opaque[..., None], col, 254.0)
    q = pal.quantize(col)
    idx = np.where(opaque, q, pal.WHITE).astype(np.uint8)
    image = Picture(kind + "_hand", col, indexed=idx)
    mrgb = np.where(opaque[..., None], 1.0, 254.0) * np.ones(3)
    mask = Picture(kind + "_hand_mask", mrgb, exact=True)
    return image, mask
