#!/usr/bin/env bash
# The style stage: every C and C++ source as .clang-format has it, and clang-tidy's checks (.clang-tidy)
# clean over the portable sources. clang-tidy reads the sanitized gcc build's compilation database,
# so that build must be configured first (cmake --preset ci); its folder can be given as $1.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${1:-build/ci}
jobs=${TOLKA_STYLE_JOBS:-$(nproc)}
for tool in clang-format clang-tidy run-clang-tidy; do
  command -v "$tool" >/dev/null || { echo "check-style: $tool is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
done
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-style: no $build/compile_commands.json; configure the build first (cmake --preset ci)" >&2
  exit 1
fi

echo "check-style: clang-format"
# -n 50 keeps each call short enough to spread over the jobs; any file that differs fails the stage.
if ! scripts/cpp-files.sh | xargs -0 -r -n 50 -P "$jobs" clang-format --dry-run -Werror --style=file; then
  echo "check-style: files differ from .clang-format; scripts/format.sh rewrites them" >&2
  exit 1
fi

echo "check-style: clang-tidy"
# The portable code: the libraries, the shell's portable part and the tools; not the host folders,
# the installer, wing32 or the tests. The database comes from gcc, so clang-tidy's clang is told to
# pass over gcc-only warning options instead of failing on them.
tidy_log=$(mktemp)
trap 'rm -f "$tidy_log"' EXIT
status=0
run-clang-tidy -p "$build" -j "$jobs" -quiet -extra-arg=-Wno-unknown-warning-option \
  "^$root/(memory_resources|graphics|toolbox_ui|game|tools|platform)/((?!tests/|fuzz/).)*\.cpp\$" \
  "^$root/shell/[^/]+\.cpp\$" >"$tidy_log" 2>&1 || status=$?
# .clang-tidy makes every finding an error, so a finding fails the run; the log is searched as well so
# that a finding still fails the stage should a check be left out of the error list.
if [ $status -ne 0 ] || sed "s/\x1b\[[0-9;]*m//g" "$tidy_log" | grep -q -E ': (warning|error): '; then
  sed "s/\x1b\[[0-9;]*m//g" "$tidy_log" | grep -E -A3 ': (warning|error): ' >&2 || cat "$tidy_log" >&2
  echo "check-style: clang-tidy found problems (exit status $status)" >&2
  exit 1
fi
echo "check-style: clean"
