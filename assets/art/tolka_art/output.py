"""Finishing of rendered pictures: hard masks, palette conversion, PNG files."""

import io

import numpy as np
from PIL import Image

from . import palette as pal
from .wood import EDGE_TONE


class Picture:
    """A finished picture: full colour, optional 1-bit mask, palette indexes."""

    def __init__(self, name, rgb, mask=None, indexed=None, origin=(0, 0), exact=False):
        self.name = name
        self.rgb = np.clip(np.rint(rgb), 0, 255).astype(np.uint8)
        self.mask = mask  # bool (H, W), True = opaque; None = opaque picture
        if indexed is None:
            indexed = pal.exact_index(self.rgb) if exact else pal.quantize(rgb, origin)
            if mask is not None:
                indexed = np.where(mask, indexed, pal.TRANSPARENT).astype(np.uint8)
        self.indexed = indexed

    @property
    def size(self):
        return self.rgb.shape[1], self.rgb.shape[0]

    def full_png(self):
        if self.mask is None:
            img = Image.fromarray(self.rgb, "RGB")
        else:
            a = np.where(self.mask, 255, 0).astype(np.uint8)
            img = Image.fromarray(np.dstack([self.rgb, a]), "RGBA")
        return png_bytes(img)

    def indexed_png(self):
        img = Image.fromarray(self.indexed, "P")
        img.putpalette([c for rgb in pal.PALETTE for c in rgb])
        kw = {"transparency": pal.TRANSPARENT} if self.mask is not None else {}
        return png_bytes(img, **kw)


def png_bytes(img, **kw):
    buf = io.BytesIO()
    img.save(buf, "PNG", optimize=False, compress_level=9, **kw)
    return buf.getvalue()


def fill_holes(mask):
    """Opaque everywhere the outside cannot reach: a pinhole of
    transparency between two touching shapes would show the board through."""
    clear = ~mask
    reach = np.zeros_like(clear)
    reach[0, :], reach[-1, :] = clear[0, :], clear[-1, :]
    reach[:, 0], reach[:, -1] = clear[:, 0], clear[:, -1]
    while True:
        grown = reach.copy()
        grown[1:, :] |= reach[:-1, :]
        grown[:-1, :] |= reach[1:, :]
        grown[:, 1:] |= reach[:, :-1]
        grown[:, :-1] |= reach[:, 1:]
        grown &= clear
        if (grown == reach).all():
            return ~reach
        reach = grown


def masked(name, rgb, alpha, edge_tone=EDGE_TONE, threshold=0.5):
    """Hard 1-bit mask from coverage; kept edge pixels are blended with
    `edge_tone` so they do not turn into a halo of the wrong colour."""
    mask = fill_holes(alpha >= threshold)
    a = alpha[..., None]
    rgb = rgb * a + np.asarray(edge_tone, dtype=np.float64) * (1 - a)
    return Picture(name, rgb, mask)


def dithered_mask(alpha, origin=(0, 0)):
    """1-bit mask whose density follows alpha (soft-looking shadow edges)."""
    h, w = alpha.shape
    yy, xx = np.mgrid[0:h, 0:w]
    t = (pal.BAYER8[(yy + origin[1]) % 8, (xx + origin[0]) % 8] + 0.5) / 64.0
    return alpha > t
