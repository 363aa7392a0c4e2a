#!/usr/bin/python3
"""An independent writer of QuickDraw pictures, following Apple's published PICT format (version 1:
byte opcodes; version 2: word opcodes on even offsets, the 0x0C00 header, PackBits pixel rows),
with the pixels each picture must give, worked out here from the format alone.

For each case NAME it writes NAME.pict (the picture, big-endian as stored) and NAME.expected:

    canvas W H
    dst TOP LEFT BOTTOM RIGHT
    message TEXT            (or "message -" when none is expected)
    H lines of W palette indexes, two hexadecimal digits each (or "pixels -": not compared)

The canvas starts white (index 226). Colours are the layer palette's: a 6 x 6 x 6 cube at
11 + 36 r + 6 g + b, where a 16-bit component c has the level (c + 6400) // 13056, and black 11,
white 226. Only colours whose components are not all on one level are used besides black and
white, so the gray ramp never enters.

Usage: write_pictures.py OUTDIR
"""

import os
import struct
import sys

WHITE, BLACK = 226, 11


def cube(r, g, b):
    return 11 + 36 * r + 6 * g + b


def level(c16):
    return (c16 + 6400) // 13056


def index_of(rgb):
    r, g, b = (level(c) for c in rgb)
    if r == g == b:
        return {0: BLACK, 5: WHITE}[r]  # only black and white are used among the grays
    return cube(r, g, b)


CLASSIC = {33: BLACK, 30: WHITE, 205: cube(5, 0, 0), 341: cube(0, 5, 0), 409: cube(0, 0, 5),
           69: cube(5, 5, 0), 137: cube(5, 0, 5), 273: cube(0, 5, 5)}


def packbits(row):
    """Apple's PackBits: runs of 2..128 equal bytes as (1 - n, byte), literals as (n - 1, bytes)."""
    out = bytearray()
    i = 0
    while i < len(row):
        run = 1
        while i + run < len(row) and run < 128 and row[i + run] == row[i]:
            run += 1
        if run >= 2:
            out += struct.pack('>bB', 1 - run, row[i])
            i += run
            continue
        start = i
        while i < len(row) and i - start < 128:
            if i + 1 < len(row) and row[i] == row[i + 1]:
                break
            i += 1
        out.append(i - start - 1)
        out += bytes(row[start:i])
    return bytes(out)


class Picture:
    def __init__(self, version, frame):
        self.version = version
        self.frame = frame
        self.b = bytearray(struct.pack('>H4h', 0, *frame))
        if version == 1:
            self.b += b'\x11\x01'
        else:
            self.b += struct.pack('>HH', 0x0011, 0x02FF)
            # header opcode, then version -1 with the frame in fixed point, reserved
            self.b += struct.pack('>Hhh', 0x0C00, -1, -1)
            for v in (frame[1], frame[0], frame[3], frame[2]):
                self.b += struct.pack('>i', v << 16)
            self.b += struct.pack('>i', 0)

    def op(self, code):
        if self.version == 1:
            self.b.append(code)
        else:
            if len(self.b) % 2:
                self.b.append(0)
            self.b += struct.pack('>H', code)
        return self

    def raw(self, fmt, *values):
        self.b += struct.pack('>' + fmt, *values)
        return self

    def rect(self, r):
        return self.raw('4h', *r)

    def finish(self, end=True):
        if end:
            self.op(0xFF)
        data = bytearray(self.b)
        struct.pack_into('>H', data, 0, len(data) & 0xFFFF)
        return bytes(data)

    def pixmap(self, opcode, pixels, width, table, pixel_size=8, dst=None, src=None):
        """An indexed PixMap with a colour table [(value, (r, g, b))], PackBits rows when rowBytes >= 8."""
        height = len(pixels) // width
        row_bytes = ((width * pixel_size + 15) // 16) * 2
        self.op(opcode)
        self.raw('H', 0x8000 | row_bytes).rect((0, 0, height, width))
        self.raw('hhiiihhhhiii', 0, 0, 0, 72 << 16, 72 << 16, 0, pixel_size, 1, pixel_size, 0, 0, 0)
        self.raw('ihh', 0, 0, len(table) - 1)
        for value, (r, g, b) in table:
            self.raw('HHHH', value, r, g, b)
        self.rect(src or (0, 0, height, width)).rect(dst or (0, 0, height, width)).raw('h', 0)
        per_byte = 8 // pixel_size
        for y in range(height):
            row = bytearray(row_bytes)
            for x in range(width):
                v = pixels[y * width + x]
                shift = 8 - pixel_size * (x % per_byte + 1)
                row[x // per_byte] |= v << shift
            if row_bytes < 8:
                self.b += row
            else:
                packed = packbits(row)
                self.raw('B' if row_bytes < 251 else 'H', len(packed))
                self.b += packed

    def bitmap(self, opcode, bits_rows, width):
        """A one-bit BitMap; rows of bits as lists of 0/1."""
        height = len(bits_rows)
        row_bytes = ((width + 15) // 16) * 2
        self.op(opcode)
        self.raw('H', row_bytes).rect((0, 0, height, width))
        self.rect((0, 0, height, width)).rect((0, 0, height, width)).raw('h', 0)
        for bits in bits_rows:
            row = bytearray(row_bytes)
            for x, bit in enumerate(bits):
                if bit:
                    row[x // 8] |= 0x80 >> (x % 8)
            if row_bytes < 8:
                self.b += row
            else:
                packed = packbits(row)
                self.raw('B', len(packed))
                self.b += packed


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.p = [WHITE] * (w * h)

    def fill(self, top, left, bottom, right, v):
        for y in range(max(0, top), min(self.h, bottom)):
            for x in range(max(0, left), min(self.w, right)):
                self.p[y * self.w + x] = v

    def frame(self, top, left, bottom, right, v, pw=1, ph=1):
        self.fill(top, left, top + ph, right, v)
        self.fill(bottom - ph, left, bottom, right, v)
        self.fill(top, left, bottom, left + pw, v)
        self.fill(top, right - pw, bottom, right, v)


CASES = []


def case(name, pict, canvas, dst, message=None, compare=True):
    CASES.append((name, pict, canvas, dst, message, compare))


def shapes(version):
    p = Picture(version, (0, 0, 20, 30))
    c = Canvas(30, 20)
    p.op(0x0E).raw('i', 205)                                # FgColor red
    p.op(0x31).rect((2, 3, 8, 12))                          # paintRect
    c.fill(2, 3, 8, 12, cube(5, 0, 0))
    p.op(0x0E).raw('i', 409)
    p.op(0x07).raw('hh', 2, 3)                              # PnSize: 3 wide, 2 high
    p.op(0x30).rect((10, 2, 18, 14))                        # frameRect
    c.frame(10, 2, 18, 14, cube(0, 0, 5), pw=3, ph=2)
    p.op(0x07).raw('hh', 1, 1)
    p.op(0x0E).raw('i', 341)
    p.op(0x20).raw('hhhh', 1, 16, 1, 27)                    # Line, horizontal
    c.fill(1, 16, 2, 28, cube(0, 5, 0))
    p.op(0x22).raw('hhbb', 3, 20, 0, 10)                    # ShortLine, vertical (dh 0, dv 10)
    c.fill(3, 20, 14, 21, cube(0, 5, 0))
    p.op(0x23).raw('bb', 5, 0)                              # ShortLineFrom: from the line's end
    c.fill(13, 20, 14, 26, cube(0, 5, 0))
    if version == 2:
        p.op(0x1A).raw('HHH', 0xFFFF, 0x8000, 0)            # RGBFgCol (version 2): levels 5, 3, 0
    else:
        p.op(0x0E).raw('i', 69)                             # yellow
    p.op(0x31).rect((15, 20, 19, 29))
    c.fill(15, 20, 19, 29, cube(5, 3, 0) if version == 2 else cube(5, 5, 0))
    p.op(0x32).rect((4, 5, 6, 8))                           # eraseRect: background white
    c.fill(4, 5, 6, 8, WHITE)
    p.op(0xA0).raw('h', 100)                                # ShortComment
    p.op(0xA1).raw('hh', 101, 3).raw('3s', b'abc')          # LongComment
    return p, c


for v in (1, 2):
    p, c = shapes(v)
    case('shapes_v%d' % v, p.finish(), c, (0, 0, 20, 30))

# The same shapes drawn into a destination twice as large: every coordinate doubles, pen too.
p, _ = shapes(2)
c = Canvas(60, 40)
c.fill(4, 6, 16, 24, cube(5, 0, 0))
c.frame(20, 4, 36, 28, cube(0, 0, 5), pw=6, ph=4)
c.fill(2, 32, 4, 56, cube(0, 5, 0))        # 1 x 1 pen doubled: 2 x 2
c.fill(6, 40, 28, 42, cube(0, 5, 0))
c.fill(26, 40, 28, 52, cube(0, 5, 0))
c.fill(30, 40, 38, 58, cube(5, 3, 0))
c.fill(8, 10, 12, 16, WHITE)
case('shapes_v2_doubled', p.finish(), c, (0, 0, 40, 60))

# Pixel maps: 8 bits, PackBits rows, copied 1:1, then 2:1 and into an offset destination.
TABLE = [(0, (0, 0, 0)), (1, (0xFFFF, 0, 0)), (2, (0, 0xFFFF, 0)), (3, (0, 0, 0xFFFF)),
         (4, (0xFFFF, 0xFFFF, 0xFFFF)), (5, (0x3333, 0x9999, 0xCCCC)), (200, (0xFFFF, 0x6666, 0x3333))]
COLOUR = {v: index_of(rgb) for v, rgb in TABLE}
W, H = 37, 6
pixels = []
seed = 12345
for i in range(W * H):
    seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
    pixels.append([0, 1, 2, 3, 4, 5, 200][(seed >> 16) % 7] if (i // 5) % 3 else 1)  # runs and noise

for name, scale in (('pixmap_8bit', 1), ('pixmap_8bit_doubled', 2)):
    p = Picture(2, (0, 0, H, W))
    p.pixmap(0x98, pixels, W, TABLE)
    c = Canvas(W * scale, H * scale)
    for y in range(H * scale):
        for x in range(W * scale):
            c.p[y * c.w + x] = COLOUR[pixels[(y // scale) * W + x // scale]]
    case(name, p.finish(), c, (0, 0, H * scale, W * scale))

# A pixel map placed inside a larger frame, and a source rectangle that takes part of it.
p = Picture(2, (0, 0, 12, 50))
p.pixmap(0x98, pixels, W, TABLE, dst=(3, 6, 3 + 4, 6 + 20), src=(1, 2, 5, 22))
c = Canvas(50, 12)
for y in range(4):
    for x in range(20):
        c.p[(3 + y) * 50 + 6 + x] = COLOUR[pixels[(1 + y) * W + 2 + x]]
case('pixmap_src_rect', p.finish(), c, (0, 0, 12, 50))

# 4-bit pixels with their own table (short rows stored unpacked when rowBytes < 8).
for width in (10, 30):
    table4 = [(i, (0xFFFF * (i & 1), 0xFFFF * ((i >> 1) & 1), 0xFFFF * ((i >> 2) & 1))) for i in range(8)]
    px = [(x * 3 + y) % 8 for y in range(4) for x in range(width)]
    p = Picture(2, (0, 0, 4, width))
    p.pixmap(0x98 if width >= 16 else 0x90, px, width, table4, pixel_size=4)
    c = Canvas(width, 4)
    col4 = {v: index_of(rgb) for v, rgb in table4}
    c.p = [col4[v] for v in px]
    case('pixmap_4bit_%d' % width, p.finish(), c, (0, 0, 4, width))

# One-bit images: black on white, short rows unpacked, long rows packed.
for width in (20, 70):
    rows = [[(x // (y + 1)) % 2 for x in range(width)] for y in range(5)]
    p = Picture(2, (0, 0, 5, width))
    p.bitmap(0x90 if width < 64 else 0x98, rows, width)
    c = Canvas(width, 5)
    c.p = [BLACK if rows[y][x] else WHITE for y in range(5) for x in range(width)]
    case('bitmap_%d' % width, p.finish(), c, (0, 0, 5, width))

# A clip region, then a region painted: an L shape in Apple's region format (inversion points).
p = Picture(2, (0, 0, 16, 16))
p.op(0x01).raw('h4h', 10, 2, 2, 14, 14)                     # Clip to (2, 2, 14, 14)
p.op(0x0E).raw('i', 33)
p.op(0x31).rect((0, 0, 16, 16))                              # clipped to the clip rectangle
rgn = [0, 0, 8, 32767, 4, 4, 8, 32767, 12, 0, 4, 32767, 32767]  # rows 0-3: 0..8; 4-11: 0..4
data = struct.pack('>h4h', 10 + 2 * len(rgn), 0, 0, 12, 8) + struct.pack('>%dh' % len(rgn), *rgn)
p.op(0x0E).raw('i', 205)
p.op(0x01).raw('h4h', 10, -32767, -32767, 32767, 32767)      # wide open again
p.op(0x81)
p.b += data
c = Canvas(16, 16)
c.fill(2, 2, 14, 14, BLACK)
c.fill(0, 0, 4, 8, cube(5, 0, 0))
c.fill(4, 0, 12, 4, cube(5, 0, 0))
case('clip_and_region', p.finish(), c, (0, 0, 16, 16))

# Opcodes that are read over: reserved with a length word, a version-1 text ratio, DefHilite.
p = Picture(2, (0, 0, 4, 4))
p.op(0x24).raw('H', 5).raw('5s', b'xxxxx')
p.op(0x10).raw('hhhh', 1, 1, 1, 1)
p.op(0x1E)
p.op(0x0E).raw('i', 33)
p.op(0x31).rect((1, 1, 3, 3))
c = Canvas(4, 4)
c.fill(1, 1, 3, 3, BLACK)
case('skipped_opcodes', p.finish(), c, (0, 0, 4, 4))

# Text: the pixels depend on the fonts, so only the absence of a message is checked.
p = Picture(2, (0, 0, 20, 60))
p.op(0x03).raw('h', 0).op(0x0D).raw('h', 12)
p.op(0x28).raw('hhB', 14, 2, 5).raw('5s', b'Tolka')
p.op(0x29).raw('BB', 30, 2).raw('2s', b'ok')
case('text', p.finish(), Canvas(60, 20), (0, 0, 20, 60), compare=False)

# Faults: at an unknown opcode the message, and what came before it drawn; an unknown kind or
# version: the message, and nothing drawn.
p = Picture(2, (0, 0, 4, 4))
p.op(0x0E).raw('i', 33).op(0x31).rect((0, 0, 4, 4)).op(0x0012)
p.op(0x0E).raw('i', 205).op(0x31).rect((1, 1, 3, 3))  # never reached
c = Canvas(4, 4)
c.fill(0, 0, 4, 4, BLACK)
case('unknown_opcode', p.finish(), c, (0, 0, 4, 4), message='PICT 2: Opcode $0012 inconnu')
bad = bytearray(Picture(2, (0, 0, 4, 4)).finish())
struct.pack_into('>H', bad, 12, 0x02FE)
case('bad_version', bytes(bad), Canvas(4, 4), (0, 0, 4, 4), message='PICT 2: Bad version')
case('unknown_kind', struct.pack('>H4hH', 12, 0, 0, 4, 4, 0x4242), Canvas(4, 4), (0, 0, 4, 4),
     message='type de PICT inconnu !')


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, pict, canvas, dst, message, compare in CASES:
        with open(os.path.join(out, name + '.pict'), 'wb') as f:
            f.write(pict)
        lines = ['canvas %d %d' % (canvas.w, canvas.h), 'dst %d %d %d %d' % dst,
                 'message ' + (message if message else '-')]
        if compare:
            for y in range(canvas.h):
                lines.append(''.join('%02x' % v for v in canvas.p[y * canvas.w:(y + 1) * canvas.w]))
        else:
            lines.append('pixels -')
        with open(os.path.join(out, name + '.expected'), 'w') as f:
            f.write('\n'.join(lines) + '\n')
    print('%d pictures written to %s' % (len(CASES), out))
    return 0


if __name__ == '__main__':
    sys.exit(main())
