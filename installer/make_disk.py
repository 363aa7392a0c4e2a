#!/usr/bin/python3
"""Lays out the distribution disk folder and packs it as a zip.

  make_disk.py --disk DIR [--zip FILE] [--date YYYY-MM-DD] ENTRY...

Each ENTRY is DISKNAME=SOURCE (copied byte for byte, with its date) or DISKNAME=text:SOURCE (a
text for players: UTF-8 with LF in the source tree, Windows-1252 with CR LF on the disk). The
entries are laid out in the order given; at the first source that is missing the layout stops with
its name, and the files laid out before it stay. The zip holds the disk's files in the same order,
all dated --date at noon, so that the same inputs always give the same bytes."""
import argparse
import os
import shutil
import sys
import zipfile


def lay_out(disk, entries):
    os.makedirs(disk, exist_ok=True)
    names = []
    for entry in entries:
        name, _, source = entry.partition("=")
        text = source.startswith("text:")
        if text:
            source = source[len("text:"):]
        if not os.path.isfile(source):
            sys.stderr.write("make_disk: %s cannot be laid out: %s is missing\n" % (name, source))
            return None
        target = os.path.join(disk, name)
        if text:
            with open(source, encoding="utf-8") as f:
                content = f.read().replace("\r\n", "\n").replace("\n", "\r\n").encode("cp1252")
            if not os.path.exists(target) or open(target, "rb").read() != content:
                with open(target, "wb") as f:
                    f.write(content)
            shutil.copystat(source, target)
        else:
            shutil.copy2(source, target)
        names.append(name)
    return names


def pack(disk, names, zip_path, date):
    year, month, day = (int(x) for x in date.split("-"))
    partial = zip_path + ".part"
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED) as z:
        for name in names:
            info = zipfile.ZipInfo(name, date_time=(year, month, day, 12, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0  # MS-DOS: no Unix permissions in the archive
            info.external_attr = 0x20  # the archive attribute, as a DOS copy would have it
            with open(os.path.join(disk, name), "rb") as f:
                z.writestr(info, f.read(), compresslevel=9)
    os.replace(partial, zip_path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--disk", required=True)
    parser.add_argument("--zip")
    parser.add_argument("--date", default="2026-01-01")
    parser.add_argument("entries", nargs="+")
    args = parser.parse_args()
    names = lay_out(args.disk, args.entries)
    if names is None:
        return 1
    if args.zip:
        pack(args.disk, names, args.zip, args.date)
    return 0


if __name__ == "__main__":
    sys.exit(main())
