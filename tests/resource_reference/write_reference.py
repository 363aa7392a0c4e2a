#!/usr/bin/python3
"""Writes resource files with a second, independent implementation of the file format, plus the
listing of what each holds, so the Resource Manager can be checked against files it did not make.

The layouts differ on purpose from the usual one: the map before the data, padding between blocks,
reference lists in a different order from the type list, names shared between references, a type
without resources. Standard library only.

Usage: write_reference.py OUTPUT_DIR [--plain-map]
  --plain-map leaves the maps unscrambled (seed inputs for the fuzzer, which scrambles them itself).
"""

import json
import os
import struct
import sys

SEED = (0x6B, 0x1D, 0xE5)


def generator_bytes(count):
    """The map generator: three state bytes, one output byte per step."""
    a, b, c = SEED
    out = bytearray()
    for _ in range(count):
        s = (a >> 7) & 1
        a2 = (((a << 1) & 0xFF) | 1) ^ b
        t = b & 1
        b2 = ((s << 7) | (b >> 1)) ^ c
        u = b2 + c + t
        k = 1 if u > 255 else 0
        c2 = (u + a2 + k) & 0xFF
        a, b, c = a2 & 0xFF, b2 & 0xFF, c2
        out.append(a)
    return bytes(out)


def scramble(data):
    return bytes(x ^ y for x, y in zip(data, generator_bytes(len(data))))


def code(text):
    assert len(text) == 4
    return struct.unpack(">I", text.encode("latin-1"))[0]


class Res:
    def __init__(self, rtype, rid, data, name=None, attrs=0):
        self.rtype, self.rid, self.data, self.name, self.attrs = rtype, rid, data, name, attrs


def visible_name(res):
    """The name the Resource Manager reports: DRVR names lose their first stored character."""
    if res.name is None:
        return None
    raw = res.name
    if res.rtype == "DRVR" and len(raw) > 0:
        raw = raw[1:]
    return raw


def build(types, *, map_first=False, pad=0, reverse_ref_lists=False, share_names=False,
          empty_types=(), plain_map=False):
    """types: list of (type code text, [Res...]) in type-list order; empty_types get count 0xFFFF."""
    # Data area: each resource a 32-bit length and its bytes, with `pad` zero bytes between blocks.
    data = bytearray(b"\0" * pad)
    offsets = {}
    for _, items in types:
        for r in items:
            offsets[id(r)] = len(data)
            data += struct.pack(">I", len(r.data)) + r.data + b"\0" * pad
    # Names: one length byte and the characters; equal names may share one entry.
    names = bytearray()
    name_at = {}
    for _, items in types:
        for r in items:
            if r.name is None:
                continue
            if share_names and r.name in name_at:
                continue
            name_at[r.name] = len(names)
            if not share_names:
                name_at[id(r)] = len(names)
            names.append(len(r.name))
            names += r.name
    all_types = list(types) + [(t, []) for t in empty_types]
    type_list_offset = 28 + pad
    type_list_len = 2 + 8 * len(all_types)
    # Reference lists follow the type list, optionally in reverse type order.
    order = list(range(len(all_types)))
    if reverse_ref_lists:
        order.reverse()
    ref_block = bytearray()
    ref_list_from_t = {}
    for i in order:
        rtype, items = all_types[i]
        ref_list_from_t[i] = type_list_len + len(ref_block)
        for r in items:
            key = r.name if share_names else id(r)
            name_off = 0xFFFF if r.name is None else name_at[key]
            off = offsets[id(r)]
            ref_block += struct.pack(">hHB", r.rid, name_off, r.attrs)
            ref_block += bytes([(off >> 16) & 0xFF, (off >> 8) & 0xFF, off & 0xFF])
            ref_block += b"\xA5\xA5\xA5\xA5"  # reserved: never read
    type_list = bytearray(struct.pack(">H", (len(all_types) - 1) & 0xFFFF))
    for i, (rtype, items) in enumerate(all_types):
        type_list += struct.pack(">IHH", code(rtype), (len(items) - 1) & 0xFFFF, ref_list_from_t[i])
    name_list_offset = type_list_offset + len(type_list) + len(ref_block) + pad
    plain = bytearray(b"\x11" * 22)  # reserved header copy: never read
    plain += struct.pack(">HHH", 0x8000, type_list_offset, name_list_offset)
    plain += b"\0" * pad
    plain += type_list + ref_block + b"\0" * pad + names
    stored_map = bytes(plain) if plain_map else scramble(bytes(plain))
    if map_first:
        map_offset = 16 + pad
        data_offset = map_offset + len(stored_map) + pad
        body = b"\0" * pad + stored_map + b"\0" * pad + bytes(data)
    else:
        data_offset = 16
        map_offset = 16 + len(data) + pad
        body = bytes(data) + b"\0" * pad + stored_map
    header = struct.pack(">IIII", data_offset, map_offset, len(data), len(stored_map))
    return header + body


def listing(types):
    out = []
    for rtype, items in types:
        out.append({
            "type": rtype,
            "resources": [{
                "id": r.rid,
                "name": None if visible_name(r) is None else visible_name(r).hex(),
                "attributes": r.attrs,
                "data": r.data.hex(),
            } for r in items],
        })
    return out


def files():
    basic = [
        ("PICT", [Res("PICT", 128, b"\x00\x0a\x00\x00\x00\x00\x00\x10\x00\x10", b"Plateau", 0x20),
                  Res("PICT", -9999, b"", None, 0x00),
                  Res("PICT", 0, b"\xff" * 40, b"", 0x10)]),
        ("STR#", [Res("STR#", 100, b"\x00\x02\x05Bonjour\x03Fin", b"Messages", 0x40)]),
        ("DRVR", [Res("DRVR", 12, b"driver", b".Sync", 0x08),
                  Res("DRVR", 13, b"d2", b"", 0)]),
        ("cicn", [Res("cicn", 7, bytes(range(256)) * 3, b"Pion \x8e", 0x04)]),
        ("snd ", [Res("snd ", 2, b"\x00\x01", None, 0x02)]),
    ]
    reordered = [
        ("MENU", [Res("MENU", 128, b"menu-128", b"Jeu"), Res("MENU", 129, b"menu-129", b"Jeu")]),
        ("ALRT", [Res("ALRT", 133, b"alrt", b"Langue")]),
        ("DITL", [Res("DITL", 133, b"", b"Langue", 0x20), Res("DITL", -4000, b"x" * 17)]),
    ]
    many = []
    n = 0
    for t in range(20):
        rtype = "R%03d" % t
        items = []
        for i in range(30 + t):
            n += 1
            name = None if i % 3 == 0 else ("r%d" % n).encode("ascii")
            items.append(Res(rtype, i * 7 - 50, bytes((n + j) & 0xFF for j in range(n % 23)), name, (n * 37) & 0xFE))
        many.append((rtype, items))
    return [
        ("ref_basic.rsr", basic, {}),
        ("ref_map_first.rsr", reordered,
         {"map_first": True, "pad": 3, "reverse_ref_lists": True, "share_names": True, "empty_types": ["ICON"]}),
        ("ref_many.rsr", many, {"pad": 1}),
        ("ref_empty.rsr", [], {}),
    ]


def main():
    if len(sys.argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    out = sys.argv[1]
    plain_map = "--plain-map" in sys.argv[2:]
    os.makedirs(out, exist_ok=True)
    expected = []
    lines = []
    for name, types, options in files():
        with open(os.path.join(out, name), "wb") as f:
            f.write(build(types, plain_map=plain_map, **options))
        expected.append({"file": name, "types": listing(types)})
        lines.append("FILE %s" % name)
        for t in listing(types):
            lines.append("TYPE %08x %d" % (code(t["type"]), len(t["resources"])))
            for r in t["resources"]:
                lines.append("RES %d %d %s %s" % (r["id"], r["attributes"],
                                                  "-" if r["name"] is None else "n" + r["name"],
                                                  "d" + r["data"]))
    with open(os.path.join(out, "expected.json"), "w") as f:
        json.dump(expected, f, indent=1)
    # The same listing line by line, for a reader without a JSON parser.
    with open(os.path.join(out, "expected.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
