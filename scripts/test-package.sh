#!/usr/bin/env bash
# Builds the Linux packages (cpack -G DEB and -G TGZ in build/default) and checks them as a user
# gets them: the .deb installed with apt, its files in place, the installed game started under
# Xvfb from its desktop entry's Exec line until it asks for its language, the package removed
# again with nothing left; the tarball unpacked and its game started the same way from where it
# lies. Needs root (or sudo) for apt: it installs and removes the package "tolka" on this machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
"$root/scripts/setup.sh"
cd "$root"
cmake --preset default >/dev/null
cmake --build --preset default
rm -f build/default/tolka_*.deb build/default/tolka-*.tar.gz
(cd build/default && cpack -G DEB && cpack -G TGZ)
deb=$(ls build/default/tolka_*.deb)
tgz=$(ls build/default/tolka-*.tar.gz)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL $*"; status=1; }

echo "== $deb"
dpkg-deb --info "$deb"
if dpkg -s tolka >/dev/null 2>&1; then
  echo "a package named tolka is installed already; remove it first" >&2
  exit 1
fi
$sudo apt-get install -y -qq "$root/$deb"
for f in /usr/bin/tolka /usr/bin/tolka-engine /usr/bin/tolka-rsrc /usr/share/tolka/WINIT.RSR /usr/share/tolka/WLANG.RSR \
         /usr/share/tolka/TOLKA.RSR /usr/share/tolka/signatur.rsr /usr/share/tolka/tolka.html \
         /usr/share/applications/org.tolka.tolka.desktop /usr/share/metainfo/org.tolka.tolka.metainfo.xml \
         /usr/share/icons/hicolor/16x16/apps/tolka.png /usr/share/icons/hicolor/256x256/apps/tolka.png \
         /usr/share/man/man6/tolka.6.gz /usr/share/man/man6/tolka-engine.6.gz /usr/share/man/man1/tolka-rsrc.1.gz; do
  [ -e "$f" ] && echo "ok   $f" || fail "$f is not installed"
done
desktop-file-validate /usr/share/applications/org.tolka.tolka.desktop && echo "ok   the desktop entry is valid" ||
  fail "the installed desktop entry"
appstreamcli validate --pedantic --no-net /usr/share/metainfo/org.tolka.tolka.metainfo.xml >/dev/null &&
  echo "ok   the AppStream metadata is valid" || fail "the installed AppStream metadata"
[ "$(tolka --version)" = "tolka $(dpkg-query -W -f '${Version}' tolka)" ] && echo "ok   tolka --version is the package's" ||
  fail "tolka --version: $(tolka --version)"
xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 tests/e2e/package/installed_game.py \
  --desktop /usr/share/applications/org.tolka.tolka.desktop --work "$work/installed" || fail "the installed game"
$sudo apt-get remove -y -qq tolka
for f in /usr/bin/tolka /usr/share/tolka /usr/share/applications/org.tolka.tolka.desktop; do
  [ -e "$f" ] && fail "$f is left after the removal" || echo "ok   $f removed"
done

echo "== $tgz"
mkdir "$work/unpacked"
tar -xzf "$tgz" -C "$work/unpacked"
top=$(ls "$work/unpacked")
xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 tests/e2e/package/installed_game.py \
  --program "$work/unpacked/$top/bin/tolka" --work "$work/archive" || fail "the unpacked game"

[ $status -eq 0 ] && echo "the packages install, start and remove as they should" || echo "package checks failed"
exit $status
