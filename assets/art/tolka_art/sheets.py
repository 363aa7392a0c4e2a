"""The contact sheet and the board preview, for looking at the art."""

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from . import palette as pal
from . import preview


def _tiled(idx, w, h):
    th, tw = idx.shape
    return np.tile(idx, (h // th + 1, w // tw + 1))[:h, :w]


def contact_sheet(entries, by_name):
    """Every picture at 2x, as converted to the palette, on three grounds:
    the table wood, the default desktop and the dialog gray."""
    pics = [e for e in entries if e.picture is not None]
    # hands are shown through their masks, as the game draws them
    masks = {e.extra["mask_of"]: e.picture for e in pics if "mask_of" in e.extra}
    width = 1200
    pad = 10
    font = ImageFont.load_default()
    # flow layout, shared by the three panels
    x, y, row_h = pad, pad, 0
    places = []
    for e in pics:
        w, h = e.picture.size
        w2, h2 = 2 * w, 2 * h + 12
        if x + w2 + pad > width:
            x, y = pad, y + row_h + pad
            row_h = 0
        places.append((e, x, y))
        x += max(w2, 64) + pad
        row_h = max(row_h, h2)
    panel_h = y + row_h + pad
    grounds = [by_name["table_tile"].indexed, by_name["desk_teal"].indexed,
               np.full((8, 8), 242, dtype=np.uint8)]
    sheet = np.zeros((panel_h * 3, width), dtype=np.uint8)
    for k, g in enumerate(grounds):
        sheet[k * panel_h:(k + 1) * panel_h] = _tiled(g, width, panel_h)
        for e, px, py in places:
            idx = e.picture.indexed
            if e.rtype == "PICT" and e.rid in masks:
                idx = np.where(masks[e.rid].indexed == pal.WHITE, pal.TRANSPARENT, idx)
            big = np.repeat(np.repeat(idx, 2, 0), 2, 1)
            h, w = big.shape
            sub = sheet[k * panel_h + py + 12:k * panel_h + py + 12 + h, px:px + w]
            np.copyto(sub, big, where=big != pal.TRANSPARENT)
    img = Image.fromarray(sheet, "P")
    img.putpalette([c for rgb in pal.PALETTE for c in rgb])
    draw = ImageDraw.Draw(img)
    for k in range(3):
        for e, px, py in places:
            label = ("SICN %d" % e.index) if e.index is not None else "%s %d" % (e.rtype.strip(), e.rid)
            draw.text((px + 1, k * panel_h + py + 1), label, fill=pal.BLACK, font=font)
            draw.text((px, k * panel_h + py), label, fill=pal.WHITE, font=font)
    return img


def board_preview(by_id):
    """The window's board as the game composes it, with stones and both hands."""
    p = {
        "table_tile": by_id[("PICT", 100)], "border_tile": by_id[("PICT", 102)], "pit": by_id[("PICT", 0)],
        "end_left": by_id[("PICT", 1)], "end_right": by_id[("PICT", 2)], "front_strip": by_id[("PICT", 101)],
        "name_plate": by_id[("PICT", 134)],
    }
    looks = [by_id[("cicn", i)] for i in range(8)]
    shadow = by_id[("cicn", 128)]
    counts = [4, 0, 1, 6, 4, 12, 3, 5, 4, 2, 8, 4]
    left, top = preview.pit_rect(8)
    comp = by_id[("PICT", 128)], by_id[("PICT", 129)]
    cw = comp[0].size[0]
    ch = comp[0].size[1]
    hand = (comp[0], comp[1], left + 47 - cw // 2, top + 47 - 90 - ch // 2)
    buf = preview.board_with_stones(p, looks, shadow, counts, stores=(9, 5), hand=hand)
    hum_img, hum_mask = by_id[("PICT", 130)], by_id[("PICT", 131)]
    left, top = preview.pit_rect(2)
    hw, hh = hum_img.size
    idx = np.where(hum_mask.indexed == pal.WHITE, pal.TRANSPARENT, hum_img.indexed)
    preview.blit(buf, idx, left + 47 - hw // 2, top + 47 + 102 - hh // 2, clip=(0, 32, 640, 318))
    img = Image.fromarray(buf, "P")
    img.putpalette([c for rgb in pal.PALETTE for c in rgb])
    return img
