#!/usr/bin/env bash
# Sets everything up and runs every test: the sanitized native build (its ctest run holds the end-to-end
# tests under Xvfb), the fuzz targets, the Windows build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cd "$root"
jobs=$(nproc)
export TOLKA_FUZZ_SECONDS=${TOLKA_FUZZ_SECONDS:-10}

step() { printf '\n== %s ==\n' "$*"; }

step "native build (gcc, AddressSanitizer + UndefinedBehaviorSanitizer, warnings as errors)"
cmake --preset ci
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"

step "fuzz targets (clang, libFuzzer)"
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs" --target fuzzers
# The unit tests ran above; here the corpora are replayed and each fuzzer runs briefly.
ctest --preset fuzz -j "$jobs" -L fuzz

step "32-bit Windows build (mingw-w64)"
cmake --preset mingw
cmake --build --preset mingw -j "$jobs"
if [ -x "$root/scripts/test-windows.sh" ]; then "$root/scripts/test-windows.sh"; fi

echo "all test stages passed"
