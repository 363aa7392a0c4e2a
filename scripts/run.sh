#!/usr/bin/env bash
# Sets everything up, builds the game and starts it in a window (the SDL host).
# Options after the command go to the game, e.g. scripts/run.sh --scale 2.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default
# Installed into the build tree, so the program finds its resource files beside it (share/tolka).
cmake --install build/default --prefix "$root/build/default/install" >/dev/null
exec "$root/build/default/install/bin/tolka" "$@"
