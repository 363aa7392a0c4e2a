"""Desktop pictures, the start-up signature and the who-starts pictures."""

import numpy as np

from .letters import text_sdf
from .output import Picture, masked
from .raster import (Canvas, coverage, dome_height, fbm, lit, mix, normals, sd_box, sd_capsule,
                     sd_circle, sd_ellipse, smoothstep)
from .wood import BOARD, grain


def desk_teal():
    """PICT -9996, the default desktop: quiet teal with a woven diamond."""
    c = Canvas(64, 64)
    x, y = c.x, c.y
    u, v = (x % 16) - 8, (y % 16) - 8
    diamond = np.abs(u) + np.abs(v)
    ring = np.abs(diamond - 5.5)
    base = np.broadcast_to(np.array([1.0, 114.0, 114.0]), x.shape + (3,))
    col = mix(base, (1, 67, 114), (1 - smoothstep(0.8, 1.4, ring)))
    col = mix(col, (67, 161, 161), 1 - smoothstep(0.6, 1.3, diamond))
    c.put(np.ones_like(c.a), col)
    rgb, _ = c.resolve()
    return Picture("desk_teal", rgb)


def desk_mudcloth():
    """PICT -9995: a mud-cloth pattern, cream marks on dark earth."""
    c = Canvas(48, 48)
    x, y = c.x, c.y
    band = np.floor(y / 12) % 4
    ly = y % 12
    lx = x % 12
    d = np.full_like(x, 1e9)
    # band 0: a line of dots; band 1: zigzag; band 2: crosses; band 3: a plain line
    dots = sd_circle(lx, ly, 6, 6, 1.7)
    zz = np.abs(ly - 6 - 3.5 * (np.abs(((x % 12) / 6.0) - 1.0) * 2 - 1)) - 0.9
    cross = np.minimum(sd_capsule(lx, ly, 3, 3, 9, 9, 0.9), sd_capsule(lx, ly, 9, 3, 3, 9, 0.9))
    line = np.abs(ly - 6) - 1.0
    d = np.where(band == 0, dots, np.where(band == 1, zz, np.where(band == 2, cross, line)))
    rng = np.random.default_rng(9995)
    earth = mix((86, 52, 30), (64, 38, 22), fbm(rng, 48, 48, x, y, (4, 4), 3))
    cream = mix((226, 208, 170), (198, 176, 136), fbm(rng, 48, 48, x, y, (6, 6), 2))
    col = mix(earth, cream, coverage(d))
    c.put(np.ones_like(c.a), col)
    rgb, _ = c.resolve()
    return Picture("desk_mudcloth", rgb)


def desk_waves():
    """PICT -9994: overlapping blue fish-scale waves."""
    c = Canvas(64, 32)
    x, y = c.x, c.y
    col = np.zeros(x.shape + (3,))
    filled = np.zeros_like(x, dtype=bool)
    # Rows drawn from the bottom up so each row of scales overlaps the next.
    for row in range(4, -2, -1):
        cy = row * 8.0
        shift = 8.0 if row % 2 else 0.0
        for k in range(-1, 5):
            cx = k * 16.0 + shift
            for dx in (-64.0, 0.0, 64.0):
                for dy in (-32.0, 0.0, 32.0):
                    r = np.hypot(x - cx - dx, y - cy - dy)
                    inside = (r < 8.0) & ~filled
                    rings = np.floor(r / 2.0) % 2
                    shade = np.where(rings == 0, 1.0, 0.0)
                    c_here = mix((30, 80, 170), (120, 170, 220), shade[..., None] * np.ones(3))
                    col = np.where(inside[..., None], c_here, col)
                    filled |= inside
    col = np.where(filled[..., None], col, np.array([20.0, 50.0, 120.0]))
    c.put(np.ones_like(c.a), col)
    rgb, _ = c.resolve()
    return Picture("desk_waves", rgb)


def desk_parquet():
    """PICT -9993: a basket-weave parquet in the board's wood."""
    c = Canvas(64, 64)
    x, y = c.x, c.y
    # Squares of four planks, turned a quarter in every other square.
    horiz = ((np.floor(x / 16) + np.floor(y / 16)) % 2) == 0
    plank = np.where(horiz, np.floor(y / 4), np.floor(x / 4))
    along = np.where(horiz, x, y)
    across = np.where(horiz, y % 4, x % 4)
    rng = np.random.default_rng(9993)
    tone = rng.random(64)[(plank.astype(int) * 7 + np.floor(along / 16).astype(int) * 3) % 64]
    wood = grain(along * 1.0, across * 4 + plank * 16, 64, 256, seed=33, colours=BOARD, rings=8, warp=0.4)
    wood = wood * (0.85 + 0.25 * tone)[..., None]
    edge = np.minimum(across, 4 - across)
    end = np.minimum(along % 16, 16 - along % 16)
    col = wood * (0.62 + 0.38 * smoothstep(0.0, 0.9, np.minimum(edge, end)))[..., None]
    c.put(np.ones_like(c.a), col)
    rgb, _ = c.resolve()
    return Picture("desk_parquet", rgb)


def signature(stone_images):
    """PICT -8999 of "signatur.rsr": the name on dark wood, the stones below."""
    w, h = 288, 96
    c = Canvas(w, h)
    x, y = c.x, c.y
    d = sd_box(x, y, 0, 0, w, h, 0.0)
    wood = grain(x, y, 576, 96, seed=8999, colours=dict(light=(104, 58, 28), mid=(82, 44, 20), dark=(52, 26, 10)),
                 rings=3, warp=0.9)
    hgt = dome_height(d, 5.0)
    letters = text_sdf("TOLKA", x, y, w / 2, 36, 38.0, 5.5, spacing=14.0)
    hgt = hgt + 3.0 * (1 - smoothstep(-1.5, 0.8, letters))
    nrm = normals(hgt)
    gold = mix((246, 200, 96), (200, 130, 40), smoothstep(16, 56, y))
    base = mix(wood, gold, 1 - smoothstep(-0.7, 0.7, letters))
    col = lit(base, nrm, ambient=0.55, diffuse=0.62, spec=0.3, shininess=24)
    c.put(np.ones_like(c.a), col)
    for k, (img, a) in enumerate(stone_images):
        c.put_image(img, a, int(w / 2 - 4 * 30 + k * 30), 62)
    rgb, _ = c.resolve()
    return Picture("signature", rgb)


def who_human():
    """cicn 134: the human's choice, a person in a red robe."""
    c = Canvas(36, 48)
    x, y = c.x, c.y
    skin = np.array([208.0, 150.0, 104.0])
    body = sd_box(x, y, 6, 27, 27, 52, 9.0)
    band = np.abs(sd_ellipse(x, y, 17, 27, 9.5, 6.0)) < 1.3
    robe = np.where(band[..., None], np.array([226.0, 170.0, 60.0]), np.array([176.0, 36.0, 30.0]))
    n = normals(dome_height(body, 8.0))
    c.put(coverage(body), lit(robe, n, ambient=0.5, diffuse=0.6, spec=0.1))
    neck = sd_box(x, y, 14, 20, 22, 30, 3.0)
    c.put(coverage(neck), lit(skin, normals(dome_height(neck, 3.0)), ambient=0.5, diffuse=0.6))
    head = sd_ellipse(x, y, 17.5, 14, 8.0, 9.0)
    c.put(coverage(head), lit(skin, normals(dome_height(head, 8.0)), ambient=0.45, diffuse=0.65, spec=0.15))
    hair = np.maximum(sd_ellipse(x, y, 17.5, 10.0, 8.4, 6.0), y - 9.0 - 0.12 * np.abs(x - 17.5) ** 1.5)
    c.put(coverage(hair), lit(np.array([40.0, 28.0, 22.0]), normals(dome_height(hair, 4.0)), spec=0.2))
    rgb, a = c.resolve()
    # keep the corner where the small stone is drawn clear
    return masked("who_human", rgb, a, edge_tone=(199, 199, 199))


def who_computer():
    """cicn 135: the computer's choice, a small computer showing a board."""
    c = Canvas(36, 48)
    x, y = c.x, c.y
    beige = np.array([214.0, 204.0, 176.0])
    case = sd_box(x, y, 2, 6, 34, 32, 3.0)
    c.put(coverage(case), lit(beige, normals(dome_height(case, 2.5)), ambient=0.55, diffuse=0.55, spec=0.1))
    screen = sd_box(x, y, 6, 10, 30, 27, 2.0)
    glass = mix((30, 60, 140), (10, 30, 90), smoothstep(10, 27, y))
    c.put(coverage(screen), glass)
    # the board on the screen: two rows of pits with a stone or two
    for row in (0, 1):
        for col in range(4):
            px, py = 10 + 5.3 * col, 15 + 6 * row
            d = sd_circle(x, y, px, py, 1.9)
            c.put(coverage(d), np.array([164.0, 104.0, 56.0]))
    stand = sd_box(x, y, 13, 32, 23, 36, 1.0)
    c.put(coverage(stand), beige * 0.8)
    keys = sd_box(x, y, 1, 37, 27, 45, 2.0)
    c.put(coverage(keys), lit(beige, normals(dome_height(keys, 2.0)), ambient=0.55, diffuse=0.55))
    for row in (0, 1):
        for col in range(6):
            d = sd_box(x, y, 3.5 + 4 * col, 38.5 + 3.2 * row, 6.3 + 4 * col, 40.8 + 3.2 * row, 0.4)
            c.put(coverage(d), beige * 0.62)
    rgb, a = c.resolve()
    return masked("who_computer", rgb, a, edge_tone=(199, 199, 199))

