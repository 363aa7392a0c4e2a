#!/usr/bin/env bash
# Sets everything up and builds the Windows programs: Tolka.exe (32-bit) with our WING32.DLL and its
# resource files, in build/mingw/game/program/, and the distribution disk (INSTALL.EXE and the files it
# installs) with its zip in build/mingw/distribution/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cd "$root"
# The resource and help compilers run on this machine: a native build provides them.
cmake --preset default >/dev/null
cmake --build --preset default --target tolka-rsrc tolka-help
cmake --preset mingw -DTOLKA_RSRC_EXECUTABLE="$root/build/default/bin/tolka-rsrc" \
  -DTOLKA_HELP_EXECUTABLE="$root/build/default/bin/tolka-help" >/dev/null
cmake --build --preset mingw
cmake --build --preset mingw --target distribution || echo "build-windows: the distribution disk is incomplete (see the message above)" >&2
echo "Windows programs in $root/build/mingw/game/program/; the disk in $root/build/mingw/distribution/"
