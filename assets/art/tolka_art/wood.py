"""Procedural wood: horizontal grain that repeats over a chosen period."""

import numpy as np

from .raster import fbm, mix, smoothstep, tile_noise

# Warm hardwood of the board itself (pits, end pieces, front strip).
BOARD = dict(light=(204, 120, 66), mid=(163, 104, 56), dark=(116, 62, 18))
# Darker wood of the table round the board.
TABLE = dict(light=(132, 80, 44), mid=(106, 62, 34), dark=(70, 38, 20))
# The tone stones and hands are blended against at their edges.
EDGE_TONE = (150, 90, 46)


def grain(x, y, period_w, period_h, seed, colours, rings=6, warp=0.9, fibre=0.35):
    """RGB wood colour at sample positions x, y (pixels).

    The grain is periodic over period_w x period_h: the ring phase advances
    a whole number of times down the period and the warp noise wraps.
    """
    rng = np.random.default_rng(seed)
    n1 = fbm(rng, period_w, period_h, x, y, base_cells=(2, max(2, rings)), octaves=3)
    n2 = tile_noise(rng, period_w, period_h, 4, 16, x, y)
    phase = y / period_h * rings + warp * (n1 - 0.5) * 2.0 + 0.25 * (n2 - 0.5)
    f = phase - np.floor(phase)
    # Latewood: a narrow dark band with a soft early side.
    late = smoothstep(0.55, 0.8, f) * (1 - smoothstep(0.8, 0.95, f))
    # Fine fibres: noise stretched along the grain.
    fib = tile_noise(rng, period_w, period_h, 6, max(8, int(period_h // 2)), x, y)
    fib2 = tile_noise(rng, period_w, period_h, 3, max(8, int(period_h)), x, y)
    t = 0.35 + 0.3 * (n1 - 0.5) + fibre * (fib - 0.5) + 0.2 * (fib2 - 0.5)
    col = mix(colours["light"], colours["mid"], np.clip(t * 1.6, 0, 1))
    col = mix(col, colours["dark"], np.clip(late * 0.75, 0, 1))
    return col
