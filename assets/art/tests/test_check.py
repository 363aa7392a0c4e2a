"""The up-to-date check must notice a stale, missing or extra file."""

import os
import shutil
import tempfile
import unittest
from contextlib import redirect_stdout
from io import StringIO

import make_art

GENERATED = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "generated")


class CheckTest(unittest.TestCase):
    def test_check_reports_every_kind_of_difference(self):
        tmp = tempfile.mkdtemp(prefix="tolka-art-test-")
        try:
            copy = os.path.join(tmp, "generated")
            shutil.copytree(GENERATED, copy)
            with open(os.path.join(copy, "tolka/indexed/pict_0_pit.png"), "r+b") as f:
                f.seek(100)
                b = f.read(1)
                f.seek(100)
                f.write(bytes([b[0] ^ 1]))
            os.remove(os.path.join(copy, "tolka/sounds/snd_10_drop_empty_1.wav"))
            with open(os.path.join(copy, "stale.png"), "wb") as f:
                f.write(b"x")
            out = StringIO()
            with redirect_stdout(out):
                rc = make_art.check(copy)
            text = out.getvalue()
            self.assertEqual(rc, 1)
            self.assertIn("differs: tolka/indexed/pict_0_pit.png", text)
            self.assertIn("missing: tolka/sounds/snd_10_drop_empty_1.wav", text)
            self.assertIn("not generated any more: stale.png", text)
        finally:
            shutil.rmtree(tmp)


if __name__ == "__main__":
    unittest.main()
