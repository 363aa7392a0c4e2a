"""Small vector painter: signed-distance shapes rendered with supersampling,
lit as rounded solids with the light from the top left."""

import numpy as np

SS = 4  # samples per pixel along each axis

# Light from the top left, a little towards the viewer.
LIGHT = np.array([-0.55, -0.65, 0.75])
LIGHT = LIGHT / np.linalg.norm(LIGHT)
HALF = LIGHT + np.array([0.0, 0.0, 1.0])
HALF = HALF / np.linalg.norm(HALF)


class Canvas:
    """Premultiplied RGBA at SS x SS samples per pixel."""

    def __init__(self, w, h, ss=SS):
        self.w, self.h, self.ss = w, h, ss
        self.rgb = np.zeros((h * ss, w * ss, 3))
        self.a = np.zeros((h * ss, w * ss))
        ys, xs = np.mgrid[0:h * ss, 0:w * ss]
        # sample positions in pixel units
        self.x = (xs + 0.5) / ss
        self.y = (ys + 0.5) / ss

    def fill(self, rgb):
        self.rgb[:] = np.asarray(rgb, dtype=np.float64)
        self.a[:] = 1.0

    def put(self, cover, rgb):
        """Composite `rgb` (H, W, 3 or a colour) over the canvas with coverage."""
        cover = np.clip(cover, 0.0, 1.0)
        rgb = np.broadcast_to(np.asarray(rgb, dtype=np.float64), self.rgb.shape)
        self.rgb = self.rgb * (1 - cover[..., None]) + rgb * cover[..., None]
        self.a = self.a * (1 - cover) + cover

    def put_image(self, img, a, ox, oy):
        """Composite a small pixel image (straight RGB, alpha) at pixel offset."""
        h, w = a.shape
        s = self.ss
        up_rgb = np.repeat(np.repeat(img, s, 0), s, 1)
        up_a = np.repeat(np.repeat(a, s, 0), s, 1)
        y0, x0 = oy * s, ox * s
        y1, x1 = y0 + h * s, x0 + w * s
        cy0, cx0 = max(y0, 0), max(x0, 0)
        cy1, cx1 = min(y1, self.h * s), min(x1, self.w * s)
        if cy0 >= cy1 or cx0 >= cx1:
            return
        src_rgb = up_rgb[cy0 - y0:cy1 - y0, cx0 - x0:cx1 - x0]
        src_a = up_a[cy0 - y0:cy1 - y0, cx0 - x0:cx1 - x0]
        dst = self.rgb[cy0:cy1, cx0:cx1]
        self.rgb[cy0:cy1, cx0:cx1] = dst * (1 - src_a[..., None]) + src_rgb * src_a[..., None]
        self.a[cy0:cy1, cx0:cx1] = self.a[cy0:cy1, cx0:cx1] * (1 - src_a) + src_a

    def resolve(self):
        """Average the samples: straight RGB (H, W, 3) and alpha (H, W)."""
        s = self.ss
        a = self.a.reshape(self.h, s, self.w, s).mean((1, 3))
        prem = (self.rgb * self.a[..., None]).reshape(self.h, s, self.w, s, 3).mean((1, 3))
        rgb = np.where(a[..., None] > 1e-6, prem / np.maximum(a[..., None], 1e-6), 0.0)
        return rgb, a


def coverage(d, ss=SS):
    """Coverage of a sample from its signed distance in pixels (negative inside)."""
    return np.clip(0.5 - d * ss, 0.0, 1.0)


# --- signed distances (pixel units, negative inside) ---

def sd_circle(x, y, cx, cy, r):
    return np.hypot(x - cx, y - cy) - r


def sd_ellipse(x, y, cx, cy, rx, ry, angle=0.0):
    """Approximate distance to a rotated ellipse (good near the outline)."""
    c, s = np.cos(angle), np.sin(angle)
    u = (x - cx) * c + (y - cy) * s
    v = -(x - cx) * s + (y - cy) * c
    k = np.hypot(u / rx, v / ry)
    g = np.hypot(u / (rx * rx), v / (ry * ry))
    return (k - 1.0) * k / np.maximum(g, 1e-9)


def sd_capsule(x, y, ax, ay, bx, by, ra, rb=None):
    """Segment with radius varying from ra at a to rb at b."""
    if rb is None:
        rb = ra
    px, py = x - ax, y - ay
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy
    t = np.clip((px * dx + py * dy) / ll, 0.0, 1.0)
    r = ra + (rb - ra) * t
    return np.hypot(px - dx * t, py - dy * t) - r


def sd_box(x, y, x0, y0, x1, y1, r=0.0):
    """Rounded rectangle from (x0, y0) to (x1, y1)."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = np.abs(x - cx) - hx, np.abs(y - cy) - hy
    out = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
    return out + np.minimum(np.maximum(qx, qy), 0) - r


def sd_segment(x, y, ax, ay, bx, by):
    return sd_capsule(x, y, ax, ay, bx, by, 0.0)


def smooth_union(d1, d2, k):
    h = np.clip(0.5 + 0.5 * (d2 - d1) / k, 0, 1)
    return d2 * (1 - h) + d1 * h - k * h * (1 - h)


# --- shading ---

def dome_height(d, radius):
    """Height of a rounded solid whose edge profile is a quarter circle."""
    t = np.clip(-d / radius, 0.0, 1.0)
    return radius * np.sqrt(1.0 - (1.0 - t) ** 2)


def normals(height, ss=SS):
    gy, gx = np.gradient(height * ss)
    n = np.stack([-gx, -gy, np.ones_like(height)], -1)
    return n / np.linalg.norm(n, axis=-1, keepdims=True)


def lit(base, n, ambient=0.42, diffuse=0.75, spec=0.0, shininess=40.0, spec_rgb=(255, 250, 235)):
    """Lambert plus Blinn highlight; base (.., 3) in 0-255."""
    ndl = np.clip(n @ LIGHT, 0.0, 1.0)
    col = np.asarray(base, dtype=np.float64) * (ambient + diffuse * ndl)[..., None]
    if spec > 0:
        ndh = np.clip(n @ HALF, 0.0, 1.0)
        col = col + spec * (ndh ** shininess)[..., None] * np.asarray(spec_rgb, dtype=np.float64)
    return col


# --- deterministic noise ---

def tile_noise(rng, w, h, cells_x, cells_y, x, y):
    """Smooth value noise, periodic over (w, h); x, y arrays in pixels."""
    grid = rng.random((cells_y, cells_x))
    u = (x / w * cells_x) % cells_x
    v = (y / h * cells_y) % cells_y
    i0 = np.floor(u).astype(int)
    j0 = np.floor(v).astype(int)
    fu, fv = u - i0, v - j0
    fu = fu * fu * (3 - 2 * fu)
    fv = fv * fv * (3 - 2 * fv)
    i1, j1 = (i0 + 1) % cells_x, (j0 + 1) % cells_y
    a = grid[j0, i0] * (1 - fu) + grid[j0, i1] * fu
    b = grid[j1, i0] * (1 - fu) + grid[j1, i1] * fu
    return a * (1 - fv) + b * fv


def fbm(rng, w, h, x, y, base_cells=(4, 4), octaves=4):
    total = np.zeros_like(x, dtype=np.float64)
    amp, norm = 1.0, 0.0
    cx, cy = base_cells
    for _ in range(octaves):
        total += amp * tile_noise(rng, w, h, cx, cy, x, y)
        norm += amp
        amp *= 0.5
        cx *= 2
        cy *= 2
    return total / norm


def mix(a, b, t):
    a = np.asarray(a, dtype=np.float64)
    b = np.asarray(b, dtype=np.float64)
    t = np.asarray(t, dtype=np.float64)
    if t.ndim and t.shape[-1:] != (3,):
        t = t[..., None]
    return a + (b - a) * t


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3 - 2 * t)
