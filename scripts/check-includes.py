#!/usr/bin/env python3
"""Fails on any #include "..." that reaches upwards in the layering.

The layers, lowest first, are in LAYERS below; a folder belongs to the layer of the longest
prefix that names it. A file may include its own layer and every layer below it. Besides:
  - tests/, fuzz/, bench/ and demo/ folders may include anything (they sit on top of what they
    test), and so may tools/, bench/, tests/ and assets/ at the top of the tree;
  - host code (shell/win32, shell/sdl) is platform code: only its own folder (with its tests) and
    the top of the tree include it; the Windows host may include wing32/.
Prints one line a fault (file:line: what and why) and exits 1 when there is any.
"""

import os
import re
import sys

# Lowest first. A row: (layer name, folders it holds). The README's layout table says the same.
LAYERS = [
    ("platform", ["platform"]),
    ("file_writing", ["memory_resources/file_writing"]),
    ("random", ["memory_resources/random"]),
    ("memory_resources", ["memory_resources"]),
    ("graphics", ["graphics"]),
    ("toolbox_ui", ["toolbox_ui"]),
    ("shell", ["shell"]),
    ("settings", ["toolbox_ui/settings"]),
    ("engine", ["game/engine"]),
    ("game", ["game"]),
    ("wing32", ["wing32"]),
    ("installer", ["installer"]),
    ("top", ["tools", "bench", "tests", "assets"]),
]

# The engine is the game's rules alone: of the layer it needs only QuickDraw's Random.
BELOW = {name: {lower for lower, _ in LAYERS[:i]} for i, (name, _) in enumerate(LAYERS)}
BELOW["engine"] = {"random"}
BELOW["game"] = BELOW["game"] | {"engine"}
# Our WING32.DLL and the setup program stand on their own.
BELOW["wing32"] = set()
BELOW["installer"] = set()
BELOW["file_writing"] = set()
BELOW["random"] = set()

HOST_FOLDERS = ["shell/win32", "shell/sdl"]
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inc")
SKIP_TOP = {"build", ".git", ".ci", "cmake", "scripts"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    """The layer of a path relative to the tree's root, or None when it is in no layer."""
    best = None
    for name, folders in LAYERS:
        for folder in folders:
            if path == folder or path.startswith(folder + "/"):
                if best is None or len(folder) > len(best[1]):
                    best = (name, folder)
    return best[0] if best else None


def is_test_code(path):
    parts = path.split("/")
    return any(p in ("tests", "fuzz", "bench", "demo") for p in parts[:-1])


def host_folder(path):
    for folder in HOST_FOLDERS:
        if path.startswith(folder + "/"):
            return folder
    return None


def fault(source, target):
    """Why source may not include target, or None when it may."""
    src_layer = layer_of(source)
    dst_layer = layer_of(target)
    if src_layer is None or dst_layer is None:
        return None
    if src_layer == "top":
        return None
    src_host = host_folder(source)
    dst_host = host_folder(target)
    if dst_host is not None and dst_host != src_host:
        if not is_test_code(source) or not source.startswith(dst_host + "/"):
            return f"host code of {dst_host} outside it"
    if src_host is not None and dst_layer == "wing32":
        return None
    if is_test_code(source):
        # Tests sit above the code they test: anything but another host's code.
        return None
    if dst_layer == src_layer or dst_layer in BELOW[src_layer]:
        return None
    return f"{src_layer} may not include {dst_layer}"


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    faults = []
    for top in sorted(os.listdir(root)):
        if top in SKIP_TOP or top.startswith(".") or not os.path.isdir(os.path.join(root, top)):
            continue
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                full = os.path.join(folder, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                try:
                    with open(full, encoding="utf-8", errors="replace") as f:
                        lines = f.readlines()
                except OSError as e:
                    faults.append(f"{rel}: cannot be read ({e.strerror})")
                    continue
                for number, line in enumerate(lines, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    why = fault(rel, m.group(1))
                    if why:
                        faults.append(f'{rel}:{number}: #include "{m.group(1)}": {why}')
    for line in faults:
        print(line)
    if faults:
        print(f"check-includes: {len(faults)} include(s) reach upwards", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
