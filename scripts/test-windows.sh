#!/usr/bin/env bash
# Runs the 32-bit Windows build's tests (build/mingw by default) under Wine on a virtual X display.
# The Wine prefix lives in the build tree and is made once; one wineserver serves the whole run.
#   TOLKA_MINGW_BUILD  build tree to test (default build/mingw)
#   TOLKA_TEST_JOBS    parallel tests (default: number of cores)
#   extra arguments go to ctest (for example -R wing32)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TOLKA_MINGW_BUILD:-$root/build/mingw}
jobs=${TOLKA_TEST_JOBS:-$(nproc)}

if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "test-windows: no configured Windows build in $build (run: cmake --preset mingw && cmake --build --preset mingw)" >&2
  exit 1
fi
for tool in wine wineboot wineserver xvfb-run; do
  if ! command -v "$tool" >/dev/null; then
    echo "test-windows: $tool is missing (scripts/setup.sh installs it)" >&2
    exit 1
  fi
done
if ! grep -q 'TOLKA_WINE:FILEPATH=/' "$build/CMakeCache.txt"; then
  echo "test-windows: $build was configured without Wine; re-run: cmake --preset mingw" >&2
  exit 1
fi

export WINEPREFIX="$build/wine-prefix"
export WINEARCH=win32
export WINEDEBUG=-all
# No Mono or Gecko installers; our WING32.DLL, where one lies beside a program, before Wine's own.
export WINEDLLOVERRIDES="mscoree,mshtml=;wing32=n,b"
unset WINESERVER

# Sound: Wine plays through ALSA, here into a file (no sound card needed). Tests read the file to
# see that a synchronous play has delivered every sample when it returns.
audio="$build/wine-audio"
mkdir -p "$audio"
printf 'pcm.!default {\n  type file\n  slave.pcm "null"\n  file "%s"\n  format "raw"\n}\n' \
  "$audio/capture.raw" > "$audio/.asoundrc"
export HOME="$audio"
export TOLKA_SOUND_CAPTURE="$audio/capture.raw"

stamp="$WINEPREFIX/.tolka-ready"
if [ ! -f "$stamp" ]; then
  echo "test-windows: preparing the Wine prefix in $WINEPREFIX"
  rm -rf "$WINEPREFIX"
  if ! timeout 180 wineboot -i >/dev/null 2>&1; then
    echo "test-windows: wineboot could not prepare the prefix" >&2
    exit 1
  fi
  # A crashing test must end with its status, not wait behind a crash dialog.
  timeout 60 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  timeout 60 wineserver -w
  touch "$stamp"
fi

# Inside the virtual display: one persistent wineserver for the whole run, and Wine's background
# services (services.exe, explorer.exe /desktop...) started before ctest, so that they do not inherit
# the output pipes of the first test program and keep CTest waiting on them until its timeout.
if [ -z "${TOLKA_WINE_SESSION:-}" ]; then
  export TOLKA_WINE_SESSION=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi
wineserver -p
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
timeout 60 wine cmd /c exit >/dev/null 2>&1 </dev/null

echo "test-windows: ctest in $build under Wine ($(wine --version)) on display $DISPLAY, $jobs jobs"
# Wine on a busy machine now and then crashes a program while it exits, after its tests have run;
# such a failure is run once more, and a real fault fails both times.
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" --timeout 120 --repeat until-pass:2 "$@"
