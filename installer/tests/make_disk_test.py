#!/usr/bin/python3
"""The distribution disk's layout script: names and bytes on the disk, the players' texts in
Windows-1252 with CR LF, the stop at a missing file with the files before it kept, and a zip that
is the same bytes from one run to the next, in the disk's order with fixed dates."""
import hashlib
import os
import subprocess
import sys
import tempfile
import unittest
import zipfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "make_disk.py")


def make(disk, entries, zip_path=None):
    command = [sys.executable, SCRIPT, "--disk", disk] + (["--zip", zip_path] if zip_path else []) + entries
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)


class MakeDisk(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name
        self.exe = os.path.join(self.dir, "Tolka.exe")
        with open(self.exe, "wb") as f:
            f.write(bytes(range(256)) * 3)
        self.text = os.path.join(self.dir, "README.TXT")
        with open(self.text, "w", encoding="utf-8") as f:
            f.write("Tolka\nL'équipe, ligne 2\n")

    def tearDown(self):
        self.tmp.cleanup()

    def entries(self):
        return ["TOLKA.EX_=" + self.exe, "README.TXT=text:" + self.text]

    def test_files_and_texts_on_the_disk(self):
        disk = os.path.join(self.dir, "disk")
        self.assertEqual(make(disk, self.entries()).returncode, 0)
        self.assertEqual(sorted(os.listdir(disk)), ["README.TXT", "TOLKA.EX_"])
        with open(os.path.join(disk, "TOLKA.EX_"), "rb") as f:
            self.assertEqual(f.read(), bytes(range(256)) * 3)
        with open(os.path.join(disk, "README.TXT"), "rb") as f:
            self.assertEqual(f.read(), b"Tolka\r\nL'\xe9quipe, ligne 2\r\n")
        self.assertEqual(int(os.stat(os.path.join(disk, "TOLKA.EX_")).st_mtime), int(os.stat(self.exe).st_mtime))

    def test_a_missing_file_stops_the_layout_after_the_files_before_it(self):
        disk = os.path.join(self.dir, "disk")
        zip_path = os.path.join(self.dir, "disk.zip")
        missing = os.path.join(self.dir, "TOLKA.HLP")
        result = make(disk, ["TOLKA.EX_=" + self.exe, "TOLKA.HL_=" + missing, "README.TXT=text:" + self.text],
                      zip_path)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(b"TOLKA.HL_", result.stderr)
        self.assertIn(missing.encode(), result.stderr)
        self.assertEqual(os.listdir(disk), ["TOLKA.EX_"])
        self.assertFalse(os.path.exists(zip_path))

    def test_the_zip_is_reproducible_in_the_disks_order(self):
        digests = []
        for run in range(2):
            disk = os.path.join(self.dir, "disk%d" % run)
            zip_path = os.path.join(self.dir, "disk%d.zip" % run)
            self.assertEqual(make(disk, self.entries(), zip_path).returncode, 0)
            # A later date on the sources does not change the archive.
            os.utime(self.exe, (1e9 + run * 1000, 1e9 + run * 1000))
            with open(zip_path, "rb") as f:
                digests.append(hashlib.sha256(f.read()).hexdigest())
            with zipfile.ZipFile(zip_path) as z:
                self.assertEqual(z.namelist(), ["TOLKA.EX_", "README.TXT"])
                self.assertEqual({i.date_time for i in z.infolist()}, {(2026, 1, 1, 12, 0, 0)})
                self.assertEqual(z.read("TOLKA.EX_"), bytes(range(256)) * 3)
        self.assertEqual(digests[0], digests[1])


if __name__ == "__main__":
    unittest.main()
