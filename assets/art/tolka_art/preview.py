"""The game window as the board drawing composes it, from the palette-converted
pictures: a check that the pieces fit together."""

import numpy as np

from . import palette as pal


def blit(buf, idx, left, top, clip=(0, 0, 640, 400), transparent=True):
    h, w = idx.shape
    x0, y0, x1, y1 = clip
    for yy in range(h):
        Y = top + yy
        if Y < y0 or Y >= y1:
            continue
        for_x0 = max(left, x0)
        for_x1 = min(left + w, x1)
        if for_x0 >= for_x1:
            continue
        row = idx[yy, for_x0 - left:for_x1 - left]
        if transparent:
            dst = buf[Y, for_x0:for_x1]
            buf[Y, for_x0:for_x1] = np.where(row == pal.TRANSPARENT, dst, row)
        else:
            buf[Y, for_x0:for_x1] = row


def _scaled(idx, w, h):
    """Nearest-neighbour fit of a picture into a rectangle of another size."""
    sh, sw = idx.shape
    ys = (np.arange(h) * sh) // h
    xs = (np.arange(w) * sw) // w
    return idx[ys][:, xs]


def pit_rect(p):
    if p < 6:
        return 35 + 95 * p, 175
    return 35 + 95 * (11 - p), 80


def background(p):
    """p: dict of Pictures by resource role."""
    buf = np.full((400, 640), pal.TRANSPARENT, dtype=np.uint8)
    t102 = p["border_tile"].indexed
    for h in range(0, 640 + 16, 32):
        for (hh, v) in ((h, 0), (h, 318), (h - 16, 350), (h, 382)):
            blit(buf, t102, hh, v)
    t100 = p["table_tile"].indexed
    for v in (32, 96, 160, 224, 288):
        for h in range(0, 640, 64):
            blit(buf, t100, h, v, clip=(0, 32, 640, 318))
    for h in range(35, 605, 64):
        blit(buf, p["front_strip"].indexed, h, 270, clip=(0, 32, 640, 318))
    plate = p["name_plate"].indexed
    ph, pw = plate.shape
    blit(buf, plate, 320 - pw // 2, 376 - ph)
    for k in range(12):
        blit(buf, p["pit"].indexed, *pit_rect(k))
    for pic, h in (("end_left", 15), ("end_right", 605)):
        blit(buf, _scaled(p[pic].indexed, 20, 107), h, 78)
        blit(buf, _scaled(p[pic].indexed, 20, 105), h, 175)
    return buf


def place_stones(rng, counts):
    """Stone positions by the game's free-place search, simplified: the
    search itself, with a deterministic generator."""
    placed = {}
    for pit, n in enumerate(counts):
        left, top = pit_rect(pit)
        spots = []
        for _ in range(n):
            best, best_score = None, -1
            for k in range(22):
                h = int(rng.integers(left + 32 - k, left + 34 + k))
                v = int(rng.integers(top + 32 - k, top + 34 + k))
                score, free = 9999, True
                for (oh, ov) in spots:
                    dx, dy = abs(oh - h), abs(ov - v)
                    dist = max(dx, dy) + min(dx, dy) // 2
                    score = min(score, dist)
                    if dx < 24 and dy < 24:
                        free = False
                if score > best_score:
                    best, best_score = (h, v), score
                if free and k <= 20:
                    best = (h, v)
                    break
            spots.append(best)
        placed[pit] = spots
    return placed


def board_with_stones(p, stones, shadow, counts, stores=(0, 0), hand=None):
    buf = background(p)
    rng = np.random.default_rng(5)
    placed = place_stones(rng, counts)
    look = 0
    for pit in range(12):
        looks = []
        for _ in placed[pit]:
            looks.append(look % 8)
            look += 3
        for (h, v) in placed[pit]:
            blit(buf, shadow.indexed, h - 4, v + 4)
        for (h, v), lk in zip(placed[pit], looks):
            blit(buf, stones[lk].indexed, h, v)
    for side, count in enumerate(stores):
        top = 278 if side == 0 else 40
        for i in range(count):
            h = 24 * (i + 1)
            blit(buf, shadow.indexed, h - 4, top + 4)
        for i in range(count):
            h = 24 * (i + 1)
            blit(buf, stones[(i * 5 + side) % 8].indexed, h, top)
    if hand is not None:
        img, mask, left, top = hand
        idx = np.where(mask.indexed == pal.WHITE, pal.TRANSPARENT, img.indexed)
        blit(buf, idx, left, top, clip=(0, 32, 640, 318))
    return buf
