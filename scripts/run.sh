#!/usr/bin/env bash
# Sets everything up, builds, and plays a full game of the computer against itself.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default --target tolka-engine
exec "$root/build/default/tools/engine/tolka-engine" selfplay --rules standard --depth0 4 --depth1 8 --seed "${TOLKA_SEED:-$(date +%s)}" --verbose "$@"
