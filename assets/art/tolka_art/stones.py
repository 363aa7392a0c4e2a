"""The eight stone looks, their shared shadow and the small dialog stone.

Stone bodies sit a little left of the icon's centre: the game draws the
shadow icon moved by (-4, +4), and the shadow blob is placed inside its icon
so that it lands below and to the right of the stone, as the light from the
top left casts it.
"""

import numpy as np

from .output import Picture, dithered_mask, masked
from .raster import (Canvas, coverage, dome_height, fbm, lit, mix, normals, sd_circle,
                     sd_ellipse, smooth_union, smoothstep, tile_noise)

SIZE = 32
CX, CY = 14.5, 15.5


def _render(sdf, base_fn, dome=1.0, spec=0.55, shininess=45, ambient=0.38, diffuse=0.8,
            rim=0.35, glow=None, size=SIZE, ss=4, extra=None):
    c = Canvas(size, size, ss)
    d = sdf(c.x, c.y)
    radius = max(3.0, float(-d.min()))
    h = dome_height(d, radius) * dome
    n = normals(h, ss)
    base = base_fn(c.x, c.y, d, n)
    col = lit(base, n, ambient=ambient, diffuse=diffuse, spec=spec, shininess=shininess)
    if glow is not None:
        # light passing through a translucent stone brightens its far side
        t = np.clip((c.x - CX) * 0.06 + (c.y - CY) * 0.07, 0, 1)
        col = col + np.asarray(glow) * t[..., None] * smoothstep(0.0, 3.0, -d)[..., None]
    if extra is not None:
        col = extra(c.x, c.y, d, n, col)
    # a darker rim keeps overlapping stones apart
    col = col * (1 - rim * (1 - smoothstep(0.0, 2.2, -d)))[..., None]
    c.put(coverage(d, ss), col)
    return c.resolve()


def _rng(look):
    return np.random.default_rng(1000 + look)


def look_nicker():
    """0: grey-olive nicker seed, the traditional stone, with fine growth lines."""
    rng = _rng(0)

    def base(x, y, d, n):
        r = np.hypot(x - CX + 3, y - CY + 7)
        lines = 0.5 + 0.5 * np.sin(r * 2.4 + 2.0 * fbm(rng, 32, 32, x, y, (3, 3), 2))
        b = mix((150, 150, 118), (112, 114, 88), lines * 0.6)
        return mix(b, (170, 166, 132), fbm(rng, 32, 32, x, y, (4, 4), 3) * 0.4)
    return _render(lambda x, y: sd_ellipse(x, y, CX, CY, 11.8, 11.0, 0.3), base, spec=0.5, shininess=30)


def look_coral():
    """1: red coral bead, round and very glossy."""
    rng = _rng(1)

    def base(x, y, d, n):
        m = fbm(rng, 32, 32, x, y, (5, 5), 3)
        return mix((214, 40, 28), (160, 20, 20), m * 0.8)
    return _render(lambda x, y: sd_circle(x, y, CX, CY, 11.0), base, spec=0.75, shininess=60)


def look_marble():
    """2: white marble pebble with grey veins, flattened oval."""
    rng = _rng(2)

    def base(x, y, d, n):
        v = fbm(rng, 32, 32, x, y, (3, 3), 4)
        vein = np.abs(np.sin((x * 0.35 + y * 0.2) + v * 6.0))
        t = 1 - smoothstep(0.0, 0.18, vein)
        return mix((238, 232, 218), (120, 118, 124), t * 0.8)
    return _render(lambda x, y: sd_ellipse(x, y, CX, CY + 0.5, 12.6, 9.8, 0.45), base,
                   dome=0.7, spec=0.45, shininess=30, ambient=0.45, diffuse=0.62)


def look_glass():
    """3: blue glass marble with a pale swirl inside."""
    def base(x, y, d, n):
        a = np.arctan2(y - CY, x - CX)
        r = np.hypot(x - CX, y - CY)
        swirl = np.sin(a * 2 + r * 0.35 + 1.0)
        t = smoothstep(0.75, 0.95, swirl) * (1 - smoothstep(6.0, 10.0, r))
        b = mix((30, 70, 190), (20, 40, 130), smoothstep(0, 11, r))
        b = mix(b, (200, 225, 255), t * 0.85)
        return b
    return _render(lambda x, y: sd_circle(x, y, CX, CY, 10.8), base, spec=0.95, shininess=80,
                   glow=(40, 90, 150))


def look_jade():
    """4: green jade egg, narrow end up."""
    rng = _rng(4)

    def sdf(x, y):
        return smooth_union(sd_ellipse(x, y, CX, CY + 2.5, 10.0, 9.5),
                            sd_ellipse(x, y, CX + 0.5, CY - 3.0, 7.2, 8.6), 3.0)

    def base(x, y, d, n):
        m = fbm(rng, 32, 32, x, y, (4, 4), 4)
        return mix((60, 168, 96), (30, 110, 64), smoothstep(0.3, 0.7, m))
    return _render(sdf, base, spec=0.5, shininess=35, glow=(20, 60, 30))


def look_amber():
    """5: golden amber drop, translucent."""
    rng = _rng(5)

    def base(x, y, d, n):
        m = fbm(rng, 32, 32, x, y, (3, 3), 3)
        b = mix((232, 150, 24), (176, 90, 10), smoothstep(2.0, 11.0, np.hypot(x - CX + 2, y - CY + 2)))
        return mix(b, (250, 196, 70), m * 0.3)
    return _render(lambda x, y: sd_ellipse(x, y, CX, CY, 11.4, 11.0, 0.0), base, spec=0.8, shininess=60,
                   glow=(90, 60, 0))


def look_obsidian():
    """6: black obsidian pebble, flat oval with a cool sheen."""
    def base(x, y, d, n):
        return mix((46, 46, 58), (30, 30, 38), smoothstep(0, 10, -d))

    def sheen(x, y, d, n, col):
        # a broad second highlight along the lower edge
        t = np.clip(n[..., 0] * 0.5 + n[..., 1] * 0.8, 0, 1) ** 2
        return col + t[..., None] * np.array([30.0, 44.0, 70.0])
    return _render(lambda x, y: sd_ellipse(x, y, CX, CY, 12.6, 9.4, -0.55), base, dome=0.75,
                   spec=1.0, shininess=50, ambient=0.9, diffuse=0.5, rim=0.2, extra=sheen)


def look_bean():
    """7: violet speckled bean."""
    rng = _rng(7)

    def sdf(x, y):
        body = sd_ellipse(x, y, CX, CY, 12.2, 9.6, 0.35)
        notch = sd_circle(x, y, CX + 3.5, CY + 12.5, 5.0)
        # smooth subtraction of the notch from the body
        k = 2.5
        t = np.clip(0.5 - 0.5 * (body + notch) / k, 0, 1)
        return body * (1 - t) + (-notch) * t + k * t * (1 - t)

    def base(x, y, d, n):
        s = tile_noise(rng, 32, 32, 16, 16, x, y)
        speck = smoothstep(0.78, 0.86, s)
        b = mix((150, 62, 170), (104, 36, 130), fbm(rng, 32, 32, x, y, (3, 3), 3))
        return mix(b, (236, 214, 240), speck * 0.9)
    return _render(sdf, base, spec=0.7, shininess=50)


LOOKS = [look_nicker, look_coral, look_marble, look_glass, look_jade, look_amber, look_obsidian, look_bean]
NAMES = ["nicker", "coral", "marble", "glass", "jade", "amber", "obsidian", "bean"]


def stone(look):
    rgb, a = LOOKS[look]()
    return masked("stone_%s" % NAMES[look], rgb, a)


def shadow():
    """cicn 128: opaque dark brown with a stippled edge (icons have 1-bit masks)."""
    c = Canvas(SIZE, SIZE)
    # Centre so that, moved by (-4, +4), it lies 3 right and 4 below the stone.
    sx, sy = CX + 3 + 4, CY + 4 - 4
    d = sd_ellipse(c.x, c.y, sx, sy, 10.0, 10.4, 0.3)
    soft = 1 - smoothstep(-2.5, 1.2, d)
    c.put(soft, np.array([52.0, 30.0, 14.0]))
    rgb, a = c.resolve()
    mask = dithered_mask(a)
    col = np.where(mask[..., None], np.array([52.0, 30.0, 14.0]), 0.0)
    return Picture("shadow", col, mask)


def small_stone():
    """cicn 131: 8 x 8 stone for the dialogs."""
    def base(x, y, d, n):
        return np.broadcast_to(np.array([176.0, 74.0, 32.0]), x.shape + (3,))
    rgb, a = _render(lambda x, y: sd_circle(x, y, 4.0, 4.0, 3.7), base, size=8, ss=8, spec=0.8,
                     shininess=30, rim=0.3)
    return masked("small_stone", rgb, a, edge_tone=(199, 199, 199))
