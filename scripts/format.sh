#!/usr/bin/env bash
# Formats every tracked C and C++ source in place with the tree's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "format: clang-format is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
scripts/cpp-files.sh | xargs -0 -r -n 50 -P "$(nproc)" clang-format -i --style=file
