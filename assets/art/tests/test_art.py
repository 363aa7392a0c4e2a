"""Checks of the palette conversion and of the committed art."""

import json
import os
import unittest
import wave

import numpy as np
from PIL import Image

from tolka_art import palette as pal

GENERATED = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "generated")


def load_manifest():
    with open(os.path.join(GENERATED, "manifest.json")) as f:
        return json.load(f)


def read_png(rel):
    return Image.open(os.path.join(GENERATED, rel))


def border_connected(region):
    """The part of a boolean region reachable from the picture's border."""
    reach = np.zeros_like(region)
    reach[0, :], reach[-1, :], reach[:, 0], reach[:, -1] = region[0, :], region[-1, :], region[:, 0], region[:, -1]
    while True:
        grown = reach.copy()
        grown[1:, :] |= reach[:-1, :]
        grown[:-1, :] |= reach[1:, :]
        grown[:, 1:] |= reach[:, :-1]
        grown[:, :-1] |= reach[:, 1:]
        grown &= region
        if (grown == reach).all():
            return reach
        reach = grown


def one_blob(region):
    ys, xs = np.nonzero(region)
    seed = np.zeros_like(region)
    seed[ys[0], xs[0]] = True
    while True:
        grown = seed.copy()
        grown[1:, :] |= seed[:-1, :]
        grown[:-1, :] |= seed[1:, :]
        grown[:, 1:] |= seed[:, :-1]
        grown[:, :-1] |= seed[:, 1:]
        grown &= region
        if (grown == seed).all():
            return (seed == region).all()
        seed = grown


class PaletteTest(unittest.TestCase):
    def test_layout(self):
        self.assertEqual(pal.CUBE_LEVELS, [1, 67, 114, 161, 208, 254])
        self.assertEqual(pal.GRAY_LEVELS, [29, 38, 48, 57, 76, 86, 95, 104, 123, 133, 142, 152, 170, 180,
                                           189, 199, 218, 227, 236])
        self.assertEqual(pal.PALETTE[11], (1, 1, 1))
        self.assertEqual(pal.PALETTE[226], (254, 254, 254))

    def test_color2index_cases(self):
        for rgb, want in [((65535, 65535, 65535), 226), ((0, 0, 0), 11), ((65535, 0, 0), 191),
                          ((0x8000,) * 3, 237), ((0x4000,) * 3, 231), ((0xC000,) * 3, 242)]:
            self.assertEqual(pal.color2index(*rgb), want, rgb)

    def test_colour_table_values_come_back(self):
        pal.check_round_trip()
        for i in pal.USABLE:
            self.assertEqual(pal.color2index(*pal.index_rgb16(int(i))), i)

    def test_flat_entries_stay_exact(self):
        for i in (11, 13, 100, 226, 227, 242, 245):
            img = np.tile(np.array(pal.PALETTE[i], float), (8, 8, 1))
            self.assertTrue((pal.quantize(img) == i).all(), i)

    def test_dither_repeats_with_the_tile(self):
        rng = np.random.default_rng(1)
        tile = rng.random((16, 16, 3)) * 255
        big = np.tile(tile, (2, 2, 1))
        q = pal.quantize(big)
        self.assertTrue((q[:16, :16] == q[16:, 16:]).all())
        self.assertTrue((pal.quantize(tile) == q[:16, :16]).all())

    def test_dither_keeps_the_mean(self):
        col = np.array([150.0, 90.0, 46.0])
        q = pal.indexed_to_rgb(pal.quantize(np.tile(col, (32, 32, 1)))).reshape(-1, 3).mean(0)
        self.assertLess(np.abs(q - col).max(), 12)


REQUIRED_SIZES = {
    ("PICT", 0): (95, 95), ("PICT", 100): (64, 64), ("PICT", 101): (64, 20), ("PICT", 102): (32, 32),
    ("cicn", 128): (32, 32), ("cicn", 131): (8, 8), ("cicn", 134): (36, 48), ("cicn", 135): (36, 48),
    ("PICT", -9004): (15, 15), ("PICT", -9005): (14, 16), ("PICT", -9006): (16, 14),
    ("cicn", -9999): (16, 14), ("cicn", -9997): (32, 32),
}
REQUIRED_SIZES.update({("cicn", i): (32, 32) for i in range(8)})
REQUIRED_SIZES.update({("CURS", i): (16, 16) for i in range(5)})
REQUIRED_SIZES.update({("PICT", i): (16, 14) for i in (-8999, -8998, -9001, -9000, -9003, -9002, -8997, -8996)})
REQUIRED_SIZES.update({("PICT", i): (16, 16) for i in range(-9014, -9006)})
REQUIRED_SIZES.update({("PICT", i): (12, 12) for i in range(-9018, -9014)})
SOUND_IDS = [2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 15, 16, 17, 20, 21, 22]


class GeneratedArtTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.manifest = load_manifest()
        cls.res = cls.manifest["resources"]
        cls.pictures = {(r["resource_file"], r["type"], r["id"], r.get("index")): r
                        for r in cls.res if r["type"] != "snd "}

    def pic(self, rtype, rid, rfile=None):
        for (f, t, i, _k), r in self.pictures.items():
            if t == rtype and i == rid and (rfile is None or f == rfile):
                return r
        self.fail("no %s %d" % (rtype, rid))

    def indexed(self, r):
        return np.array(read_png(r["files"]["indexed"]["path"]))

    def test_every_resource_is_there_at_its_size(self):
        for (rtype, rid), size in REQUIRED_SIZES.items():
            rfile = "WINIT.RSR" if rid < 0 or rtype == "CURS" else "TOLKA.RSR"
            r = self.pic(rtype, rid, rfile)
            self.assertEqual((r["width"], r["height"]), size, (rtype, rid))
        for rid in (1, 2):
            r = self.pic("PICT", rid)
            self.assertEqual(r["width"], 20)
            self.assertGreaterEqual(r["height"], 107)
        for rid in (-9996, -9995, -9994, 128, 129, 130, 131, 134):
            self.pic("PICT", rid)
        self.pic("PICT", -8999, "signatur.rsr")
        sicn = [r for r in self.res if r["type"] == "SICN"]
        self.assertEqual(sorted(r["index"] for r in sicn), [0, 1, 2, 3, 4, 5])
        self.assertEqual(sorted(r["id"] for r in self.res if r["type"] == "snd "), SOUND_IDS)

    def test_files_are_as_recorded(self):
        import hashlib
        for r in self.res:
            for f in r["files"].values():
                with open(os.path.join(GENERATED, f["path"]), "rb") as fh:
                    data = fh.read()
                self.assertEqual(len(data), f["bytes"], f["path"])
                self.assertEqual(hashlib.sha256(data).hexdigest(), f["sha256"], f["path"])

    def test_indexed_pictures_use_only_the_art_entries(self):
        for r in self.pictures.values():
            img = read_png(r["files"]["indexed"]["path"])
            self.assertEqual(img.mode, "P")
            self.assertEqual(img.size, (r["width"], r["height"]))
            idx = np.array(img)
            self.assertTrue(((idx >= 10) & (idx <= 245)).all(), r["name"])
            if r["transparency"] == "opaque":
                # Pictures cannot carry the transparent index: their colour
                # tables go through Color2Index, which never gives 10.
                self.assertFalse((idx == 10).any(), r["name"])
            full = np.array(read_png(r["files"]["full"]["path"]))
            if r["transparency"] == "mask":
                self.assertEqual(full.shape[2], 4)
                alpha = full[..., 3]
                self.assertTrue(np.isin(alpha, (0, 255)).all(), r["name"])
                self.assertTrue(((alpha == 0) == (idx == 10)).all(), r["name"])
            else:
                self.assertEqual(full.shape[2], 3)

    def test_stones_are_solid(self):
        for rid in list(range(8)) + [131]:
            idx = self.indexed(self.pic("cicn", rid))
            clear = idx == 10
            self.assertTrue((border_connected(clear) == clear).all(), "hole in stone %d" % rid)
            self.assertTrue(one_blob(~clear), "stone %d in pieces" % rid)
            if rid < 8:
                self.assertTrue(clear[0].all() and clear[-1].all() and clear[:, 0].all() and clear[:, -1].all(),
                                "stone %d touches its edge" % rid)

    def test_stones_differ(self):
        means = []
        for rid in range(8):
            r = self.pic("cicn", rid)
            full = np.array(read_png(r["files"]["full"]["path"])).astype(float)
            means.append(full[full[..., 3] > 0][:, :3].mean(0))
        for i in range(8):
            for j in range(i + 1, 8):
                self.assertGreater(np.abs(means[i] - means[j]).sum(), 40, (i, j))

    def test_shadow_is_dark_but_not_black(self):
        idx = self.indexed(self.pic("cicn", 128))
        body = idx[idx != 10]
        self.assertGreater(body.size, 200)
        self.assertFalse((body == pal.BLACK).any())
        rgb = np.array([pal.PALETTE[i] for i in body], float)
        self.assertLess((rgb @ [0.3, 0.59, 0.11]).mean(), 70)

    def test_hands_and_masks(self):
        for img_id in (128, 130):
            image, mask = self.pic("PICT", img_id), self.pic("PICT", img_id + 1)
            self.assertEqual((image["width"], image["height"]), (mask["width"], mask["height"]))
            m = self.indexed(mask)
            self.assertTrue(np.isin(m, (pal.BLACK, pal.WHITE)).all())
            clear = m == pal.WHITE
            self.assertTrue((border_connected(clear) == clear).all(), "hole in hand %d" % img_id)
            self.assertTrue(one_blob(~clear))
            self.assertGreater((~clear).mean(), 0.25)
        # the computer's hand enters from the top, the human's from the bottom
        top = self.indexed(self.pic("PICT", 129))
        bottom = self.indexed(self.pic("PICT", 131))
        self.assertTrue((top[0] == pal.BLACK).any() and not (top[-1] == pal.BLACK).any())
        self.assertTrue((bottom[-1] == pal.BLACK).any() and not (bottom[0] == pal.BLACK).any())

    def test_tiles_are_seamless(self):
        for key in [("PICT", 100), ("PICT", 102), ("PICT", -9996), ("PICT", -9995), ("PICT", -9994),
                    ("PICT", -9993)]:
            r = self.pic(*key)
            full = np.array(read_png(r["files"]["full"]["path"])).astype(float)
            inner_x = np.abs(np.diff(full, axis=1)).mean()
            inner_y = np.abs(np.diff(full, axis=0)).mean()
            wrap_x = np.abs(full[:, 0] - full[:, -1]).mean()
            wrap_y = np.abs(full[0] - full[-1]).mean()
            self.assertLess(wrap_x, 2.5 * inner_x + 2, key)
            self.assertLess(wrap_y, 2.5 * inner_y + 2, key)
        strip = self.pic("PICT", 101)
        full = np.array(read_png(strip["files"]["full"]["path"])).astype(float)
        self.assertLess(np.abs(full[:, 0] - full[:, -1]).mean(), 2.5 * np.abs(np.diff(full, axis=1)).mean() + 2)

    def test_sounds(self):
        for r in self.res:
            if r["type"] != "snd ":
                continue
            with wave.open(os.path.join(GENERATED, r["files"]["wav"]["path"])) as w:
                self.assertEqual((w.getnchannels(), w.getsampwidth()), (1, 2))
                self.assertGreaterEqual(w.getframerate(), 22050)
                n = w.getnframes()
                x = np.frombuffer(w.readframes(n), "<i2").astype(float) / 32768
            self.assertEqual(n, r["frames"])
            seconds = n / r["rate"]
            self.assertLessEqual(seconds, 1.6 if r["id"] in (7, 8) else 0.65, r["name"])
            if r["id"] in (10, 11, 12, 20, 21, 22):
                # each sown stone waits for its sound: close to the 10-tick
                # pause played instead when sound is off
                self.assertLessEqual(seconds, 0.25, r["name"])
            self.assertGreater(seconds, 0.05)
            peak = np.abs(x).max()
            self.assertLess(peak, 0.9, r["name"])
            self.assertGreater(peak, 0.3, r["name"])
            self.assertLess(np.abs(x[-20:]).max(), 0.01, "%s ends on a click" % r["name"])
            self.assertLess(abs(x.mean()), 0.01, "%s has an offset" % r["name"])


if __name__ == "__main__":
    unittest.main()
