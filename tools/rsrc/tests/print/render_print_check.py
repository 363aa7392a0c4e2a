#!/usr/bin/env python3
"""render-print end to end: each picture printed to PDF, the PDF read back with poppler (page count
and size with pdfinfo, pixels with pdftoppm) and compared with an expected image. Anti-aliased
edges may differ a little between poppler versions: a pixel counts as different only when a
component is off by more than 64, and up to 1 % of the pixels may differ.

usage: render_print_check.py TOLKA_RSRC FILE.RSR EXPECTED_DIR OUT_DIR [--update]
"""
import os
import struct
import subprocess
import sys
import zlib

RESOLUTION = 20  # pixels per inch of the comparison images
CASES = [
    # (picture, paper, expected page size in points)
    (300, "a4", (595.276, 841.89)),
    (300, "letter", (612.0, 792.0)),
    (301, "a4", (595.276, 841.89)),
]


def read_ppm(path):
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:at + 1 + width * height * 3]


def write_png(path, width, height, rgb):
    raw = b"".join(b"\0" + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def read_png(path):
    """The 8-bit RGB, non-interlaced PNG files write_png makes."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    at, idat, width, height = 8, b"", 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour != 2 or interlace != 0:
                raise ValueError(f"{path}: only 8-bit RGB PNG files are read")
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 3
    out = bytearray()
    prev = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - 3] if x >= 3 else 0
            b = prev[x]
            c = prev[x - 3] if x >= 3 else 0
            if kind == 1:
                line[x] = (line[x] + a) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + b) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        out += line
        prev = line
    return width, height, bytes(out)


def run(*command):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)


def main():
    args = [a for a in sys.argv[1:] if a != "--update"]
    update = "--update" in sys.argv
    tool, rsr, expected_dir, out_dir = args
    os.makedirs(out_dir, exist_ok=True)
    failures = []
    for pict, paper, size in CASES:
        stem = f"pict_{pict}_{paper}"
        pdf = os.path.join(out_dir, stem + ".pdf")
        r = run(tool, "render-print", rsr, "PICT", str(pict), "-o", pdf, "--paper", paper)
        if r.returncode != 0:
            failures.append(f"{stem}: render-print failed: {r.stderr.decode(errors='replace')}")
            continue
        info = run("pdfinfo", pdf).stdout.decode()
        pages = [l.split()[1] for l in info.splitlines() if l.startswith("Pages:")]
        dims = [l.split()[2:5] for l in info.splitlines() if l.startswith("Page size:")]
        if pages != ["1"]:
            failures.append(f"{stem}: {pages} pages, not 1")
        if not dims or abs(float(dims[0][0]) - size[0]) > 0.5 or abs(float(dims[0][2]) - size[1]) > 0.5:
            failures.append(f"{stem}: page size {dims}, not {size}")
        base = os.path.join(out_dir, stem)
        r = run("pdftoppm", "-r", str(RESOLUTION), "-singlefile", pdf, base)
        if r.returncode != 0:
            failures.append(f"{stem}: pdftoppm failed: {r.stderr.decode(errors='replace')}")
            continue
        width, height, actual = read_ppm(base + ".ppm")
        expected_path = os.path.join(expected_dir, stem + ".png")
        if update:
            write_png(expected_path, width, height, actual)
            continue
        ew, eh, expected = read_png(expected_path)
        if (ew, eh) != (width, height):
            failures.append(f"{stem}: {width} x {height} pixels, expected {ew} x {eh}")
            continue
        diff = bytearray(len(actual))
        different = 0
        for i in range(0, len(actual), 3):
            off = max(abs(actual[i + k] - expected[i + k]) for k in range(3))
            if off > 64:
                different += 1
                diff[i] = 255
            else:
                diff[i:i + 3] = bytes([off * 3] * 3)
        if different > width * height // 100:
            write_png(base + "_actual.png", width, height, actual)
            write_png(base + "_difference.png", width, height, bytes(diff))
            failures.append(f"{stem}: {different} of {width * height} pixels differ; see {base}_actual.png and "
                            f"{base}_difference.png")

    # Refusals: a missing picture, an unknown paper, an unwritable destination.
    for command, what in [
        ((tool, "render-print", rsr, "PICT", "999", "-o", os.path.join(out_dir, "none.pdf")), "a missing picture"),
        ((tool, "render-print", rsr, "PICT", "300", "-o", os.path.join(out_dir, "x.pdf"), "--paper", "a5"), "paper a5"),
        ((tool, "render-print", rsr, "PICT", "300", "-o", os.path.join(out_dir, "no", "such", "dir.pdf")),
         "an unwritable file"),
    ]:
        r = run(*command)
        if r.returncode != 1 or b"tolka-rsrc: error:" not in r.stderr:
            failures.append(f"{what}: status {r.returncode}, {r.stderr!r}")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
