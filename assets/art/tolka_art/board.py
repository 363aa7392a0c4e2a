"""The board: pit, end pieces, front strip, table tile, border weave, name plate."""

import numpy as np

from . import palette as pal
from .letters import text_sdf
from .output import Picture
from .raster import (Canvas, coverage, dome_height, lit, mix, normals, sd_box,
                     sd_circle, smoothstep, tile_noise)
from .wood import BOARD, TABLE, grain

PIT = 95
END_W, END_H = 20, 107


def table_tile():
    """PICT 100: 64 x 64 seamless darker wood round the board."""
    c = Canvas(64, 64)
    col = grain(c.x, c.y, 64, 64, seed=100, colours=TABLE, rings=5, warp=1.2)
    c.put(np.ones_like(c.a), col)
    rgb, _ = c.resolve()
    return Picture("table_tile", rgb)


def border_tile():
    """PICT 102: 32 x 32 basket weave; its period of 16 hides the half-tile
    shift of the middle row of the lower border."""
    s = 8  # cell
    c = Canvas(32, 32)
    x, y = c.x, c.y
    cx, cy = np.floor(x / s), np.floor(y / s)
    horizontal = ((cx + cy) % 2) == 0
    u, v = x % s, y % s
    # two strands per cell, across the cell's direction
    along = np.where(horizontal, u, v)
    across = np.where(horizontal, v, u)
    k = across / (s / 2.0)
    strand = k - np.floor(k)
    prof = np.sin(np.pi * strand)          # round strand cross-section
    ends = np.sin(np.pi * along / s)       # dips under the crossing strands
    height = prof * (0.35 + 0.65 * ends)
    rng = np.random.default_rng(102)
    n = tile_noise(rng, 32, 32, 8, 8, x, y)
    straw = mix((150, 98, 48), (112, 70, 34), n)
    straw = np.where(horizontal[..., None], straw, straw * 0.88)
    gy, gx = np.gradient(height * 6)
    nn = np.stack([-gx, -gy, np.ones_like(height)], -1)
    nn /= np.linalg.norm(nn, axis=-1, keepdims=True)
    col = lit(straw, nn, ambient=0.45, diffuse=0.6, spec=0.12, shininess=12)
    col = col * (0.45 + 0.55 * smoothstep(0.0, 0.35, height))[..., None]
    c.put(np.ones_like(c.a), col)
    rgb, _ = c.resolve()
    return Picture("border_tile", rgb)


def pit():
    """PICT 0: 95 x 95 square of board wood with a carved hollow."""
    c = Canvas(PIT, PIT)
    x, y = c.x, c.y
    wood = grain(x, y, 190, 95, seed=7, colours=BOARD, rings=3, warp=1.1)
    # Square's carved edge: a narrow bevel lit from the top left.
    d_sq = sd_box(x, y, 0, 0, PIT, PIT)
    h = dome_height(d_sq, 2.5)
    cx = cy = PIT / 2.0
    R = 43.0
    r = np.hypot(x - cx, y - cy)
    depth = 14.0
    bowl = -depth * np.sqrt(np.clip(1 - (r / R) ** 2, 0, 1))
    # soften the rim a little
    rim = smoothstep(R - 2.0, R + 0.6, r)
    h = h + bowl * (1 - rim)
    n = normals(h)
    # The bowl is burnished darker, with faint rings left by the gouge.
    rings = 0.5 + 0.5 * np.sin(r * 1.7 + 0.8 * tile_noise(np.random.default_rng(3), 95, 95, 6, 6, x, y))
    bowl_col = mix((150, 84, 40), (128, 70, 33), rings * 0.5)
    bowl_col = mix(bowl_col, wood, 0.35)
    t_in = 1 - smoothstep(R - 1.0, R + 0.5, r)
    base = mix(wood, bowl_col, t_in)
    col = lit(base, n, ambient=0.55, diffuse=0.62, spec=0.10, shininess=18)
    # The rim's own shadow falls inside the upper left of the hollow.
    sx = sy = 7.0
    rs = np.hypot(x - cx - sx, y - cy - sy)
    shadow = smoothstep(R - 6, R + 2, rs) * t_in
    col = col * (1 - 0.35 * shadow)[..., None]
    # Deeper is darker.
    col = col * (1 - 0.18 * (-bowl / depth) * t_in)[..., None]
    c.put(np.ones_like(c.a), col)
    rgb, _ = c.resolve()
    return Picture("pit", rgb)


def end_piece(right):
    """PICT 1 / 2: the board's rounded end, 20 x 107, drawn once per row."""
    c = Canvas(END_W, END_H)
    x, y = c.x, c.y
    wood = grain(x + (40 if right else 0), y, 160, END_H, seed=11, colours=BOARD, rings=2, warp=0.8)
    # Rounded on the outer side and at top and bottom, like a handle.
    d = sd_box(x, y, -30 if right else 0, 0, END_W if right else END_W + 30, END_H, 9.0)
    h = dome_height(d, 9.0)
    # incised diamond in the middle
    dm = np.abs(x - END_W / 2) + np.abs(y - END_H / 2) - 6.0
    h = h - 1.5 * (1 - smoothstep(-1.0, 0.5, dm)) * smoothstep(-4.0, -1.0, dm)
    dots = np.minimum(sd_circle(x, y, END_W / 2, END_H / 2 - 22, 2.2),
                      sd_circle(x, y, END_W / 2, END_H / 2 + 22, 2.2))
    h = h - 1.2 * (1 - smoothstep(-1.0, 0.5, dots))
    n = normals(h)
    col = lit(wood, n, ambient=0.55, diffuse=0.62, spec=0.12, shininess=16)
    c.fill(np.mean(np.array([TABLE["mid"], TABLE["dark"]]), 0))
    c.put(coverage(d), col)
    rgb, _ = c.resolve()
    return Picture("end_right" if right else "end_left", rgb)


def front_strip():
    """PICT 101: 64 x 20, the board's front face under the bottom row."""
    c = Canvas(64, 20)
    x, y = c.x, c.y
    wood = grain(x, y * 2.5, 64, 50, seed=21, colours=BOARD, rings=2, warp=0.6)
    # Rounded top edge, then the face turning away from the light.
    t = y / 20.0
    shade = 1.05 - 0.15 * t
    edge = 1 - smoothstep(0.0, 3.0, y)
    shade = shade + 0.25 * edge
    col = wood * 0.82 * shade[..., None]
    bottom = smoothstep(15.0, 20.0, y)
    col = mix(col, (54, 28, 12), bottom * 0.85)
    c.put(np.ones_like(c.a), col)
    rgb, _ = c.resolve()
    return Picture("front_strip", rgb)


def name_plate(border):
    """PICT 134: a carved name plate centred under the board.

    Its corners show the border weave exactly as the board draws it there
    (rows of tiles at v 318, 350 shifted by half a tile, 382), so the plate's
    rounded corners sit cleanly on it.
    """
    w, h = 180, 38
    left, top = 320 - w // 2, 376 - h
    c = Canvas(w, h)
    x, y = c.x, c.y
    # The weave behind, in window coordinates.
    bx = np.arange(w) + left
    by = np.arange(h) + top
    row_shift = np.where((by >= 350) & (by < 382), 16, 0)
    tx = (bx[None, :] + row_shift[:, None]) % 32
    ty = ((by - 318) % 32)[:, None] * np.ones((1, w), dtype=int)
    back_idx = border.indexed[ty, tx]
    back_rgb = border.rgb[ty, tx].astype(np.float64)
    d = sd_box(x, y, 1, 1, w - 1, h - 1, 10.0)
    hgt = dome_height(d, 4.0)
    letters = text_sdf("TOLKA", x, y, w / 2, h / 2 + 1, 24.0, 4.0, spacing=9.0)
    hgt = hgt + 2.4 * (1 - smoothstep(-1.2, 0.6, letters))
    nrm = normals(hgt)
    wood = grain(x, y, 360, 76, seed=134, colours=dict(light=(120, 66, 32), mid=(96, 50, 24), dark=(64, 32, 14)),
                 rings=3, warp=0.9)
    gold = mix((236, 186, 84), (196, 134, 44), smoothstep(0, h, y))
    in_letter = 1 - smoothstep(-0.6, 0.6, letters)
    base = mix(wood, gold, in_letter)
    col = lit(base, nrm, ambient=0.55, diffuse=0.6, spec=0.25, shininess=20)
    c.put(coverage(d), col)
    rgb, a = c.resolve()
    full = rgb * a[..., None] + back_rgb * (1 - a[..., None])
    q = pal.quantize(full, origin=(left, top))
    idx = np.where(a > 0.001, q, back_idx).astype(np.uint8)
    return Picture("name_plate", full, indexed=idx)
