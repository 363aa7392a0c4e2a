"""Every generated picture and sound with the resource it becomes."""

from . import board, hands, scenes, sounds, stones, ui

TOLKA, WINIT, SIGNATURE = "TOLKA.RSR", "WINIT.RSR", "signatur.rsr"
FOLDER = {TOLKA: "tolka", WINIT: "winit", SIGNATURE: "signatur"}


class Entry:
    def __init__(self, rfile, rtype, rid, picture=None, note="", index=None, sound=None, extra=None):
        self.rfile, self.rtype, self.rid = rfile, rtype, rid
        self.picture, self.note, self.index, self.sound = picture, note, index, sound
        self.extra = extra or {}

    @property
    def name(self):
        return self.picture.name if self.picture is not None else self.sound[0]

    @property
    def stem(self):
        rid = ("m%d" % -self.rid) if self.rid < 0 else str(self.rid)
        t = self.rtype.strip().lower()
        if self.index is not None:
            return "%s_%s_%d_%s" % (t, rid, self.index, self.name)
        return "%s_%s_%s" % (t, rid, self.name)


SOUND_USE = {
    2: "more than one stone lifted from a pit; also the start of a capture",
    3: "captured stones have reached the store",
    4: "a single stone lifted",
    5: "a click of the human refused",
    6: "the computer's search ran long",
    7: "a game ends with a human win or a draw",
    8: "a game ends with a computer win",
    10: "a sown stone drops into an empty pit (the one used without the hand)",
    11: "a sown stone drops into an empty pit, variant",
    12: "a sown stone drops into an empty pit, variant",
    15: "a pit filled at the start of a game",
    16: "a pit filled at the start of a game, variant",
    17: "a pit filled at the start of a game, variant",
    20: "a sown stone drops onto other stones",
    21: "a sown stone drops onto other stones, variant",
    22: "a sown stone drops onto other stones, variant",
}


def build():
    """All entries, in a fixed order."""
    e = []
    # --- the game's pictures ---
    border = board.border_tile()
    e.append(Entry(TOLKA, "PICT", 0, board.pit(), "pit, drawn into each 95 x 95 pit rectangle"))
    e.append(Entry(TOLKA, "PICT", 1, board.end_piece(False), "left end piece, drawn into 20 x 107 and 20 x 105"))
    e.append(Entry(TOLKA, "PICT", 2, board.end_piece(True), "right end piece, drawn into 20 x 107 and 20 x 105"))
    e.append(Entry(TOLKA, "PICT", 100, board.table_tile(), "playing-area tile, seamless"))
    e.append(Entry(TOLKA, "PICT", 101, board.front_strip(), "strip under the bottom row, seamless across"))
    e.append(Entry(TOLKA, "PICT", 102, border, "top band and lower border tile, seamless"))
    e.append(Entry(TOLKA, "PICT", 134, board.name_plate(border),
                   "centred under the board, bottom at v 376; its corners repeat the border weave there"))
    soft_stones = [stones.LOOKS[i]() for i in range(8)]
    for kind, img_id in (("computer", 128), ("human", 130)):
        image, mask = hands.hand_pictures(kind)
        e.append(Entry(TOLKA, "PICT", img_id, image, "%s's hand, opaque; copied through PICT %d" % (kind, img_id + 1)))
        e.append(Entry(TOLKA, "PICT", img_id + 1, mask, "mask of PICT %d: white (226) transparent, black drawn"
                       % img_id, extra={"mask_of": img_id}))
    for i in range(8):
        e.append(Entry(TOLKA, "cicn", i, stones.stone(i), "stone look %d" % i))
    e.append(Entry(TOLKA, "cicn", 128, stones.shadow(), "stone shadow, plotted moved by (-4, +4)"))
    e.append(Entry(TOLKA, "cicn", 131, stones.small_stone(), "small stone of the dialogs"))
    e.append(Entry(TOLKA, "cicn", 134, scenes.who_human(), "who-starts choice: the human"))
    e.append(Entry(TOLKA, "cicn", 135, scenes.who_computer(), "who-starts choice: the computer"))
    # --- the layer's pictures ---
    cap = [("minimize", -8999), ("close", -9001), ("maximize", -9003), ("restore", -8997)]
    for kind, rid in cap:
        e.append(Entry(WINIT, "PICT", rid, ui.caption_button(kind, False), "%s button" % kind))
        e.append(Entry(WINIT, "PICT", rid + 1, ui.caption_button(kind, True), "%s button, pressed" % kind))
    e.append(Entry(WINIT, "PICT", -9004, ui.grow_box(), "grow box"))
    arrows = [("up", -9007), ("down", -9009), ("left", -9011), ("right", -9013)]
    for d, rid in arrows:
        e.append(Entry(WINIT, "PICT", rid, ui.scroll_arrow(d, False), "scroll-bar %s arrow" % d))
        e.append(Entry(WINIT, "PICT", rid - 1, ui.scroll_arrow(d, True), "scroll-bar %s arrow, pressed" % d))
    e.append(Entry(WINIT, "PICT", -9005, ui.thumb(True), "vertical scroll-bar thumb"))
    e.append(Entry(WINIT, "PICT", -9006, ui.thumb(False), "horizontal scroll-bar thumb"))
    e.append(Entry(WINIT, "PICT", -9015, ui.check_box(False), "check box, off"))
    e.append(Entry(WINIT, "PICT", -9016, ui.check_box(True), "check box, on"))
    e.append(Entry(WINIT, "PICT", -9017, ui.radio(False), "radio button, off"))
    e.append(Entry(WINIT, "PICT", -9018, ui.radio(True), "radio button, on"))
    e.append(Entry(WINIT, "cicn", -9999, ui.small_window_icon(), "default small window icon (control-menu box)"))
    e.append(Entry(WINIT, "cicn", -9997, ui.large_window_icon(), "default large window icon"))
    desks = [scenes.desk_teal(), scenes.desk_mudcloth(), scenes.desk_waves(), scenes.desk_parquet()]
    for k, pic in enumerate(desks):
        e.append(Entry(WINIT, "PICT", -9996 + k, pic, "desktop picture %d, tiled" % (k + 1)))
    for k, name in enumerate(ui.SICN_ORDER):
        pic, _bits = ui.sicn(name)
        e.append(Entry(WINIT, "SICN", -15744, pic, "small icon %d of the file dialogs: %s" % (k, name), index=k))
    for rid, name in ui.CURSOR_IDS.items():
        pic, (hh, hv) = ui.cursor(name)
        e.append(Entry(WINIT, "CURS", rid, pic, "cursor: %s (1-bit data and mask; black '#', white, clear)" % name,
                       extra={"hot_spot": {"h": hh, "v": hv}}))
    e.append(Entry(SIGNATURE, "PICT", -8999, scenes.signature(soft_stones), "start-up signature"))
    # --- sounds ---
    for num, (name, fn) in sounds.SOUNDS.items():
        e.append(Entry(TOLKA, "snd ", num, sound=(name, fn), note=SOUND_USE[num]))
    return e
