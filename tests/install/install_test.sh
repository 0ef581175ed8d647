#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that the game there runs on its own: it finds the
# installed content from its bin folder, a copy with no content beside it says where it looked (and
# never falls back to the source tree), and the desktop entry and the hicolor icon are in place and
# valid, and the AppStream metadata is installed.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$(cd "$2" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1 || fail "cmake --install: $(tail -n1 "$prefix/install.log")"
game="$prefix/bin/orbit-hop"
[ -x "$game" ] || fail "no bin/orbit-hop"
[ -f "$prefix/share/orbit-hop/scenes/scenes.json" ] || fail "no share/orbit-hop/scenes/scenes.json"
[ -z "$(find "$prefix/share/orbit-hop" -type l)" ] || fail "the installed content has links: $(find "$prefix/share/orbit-hop" -type l | head -n1)"

(cd / && SDL_AUDIODRIVER=dummy "$game" --headless --quiet --frames 30 --data-dir "$prefix/data") ||
  fail "the installed game does not run from another folder"

alone="$prefix/alone/bin"
mkdir -p "$alone" && cp "$game" "$alone/"
(cd / && SDL_AUDIODRIVER=dummy "$alone/orbit-hop" --headless --quiet --frames 1 --data-dir "$prefix/data") \
  2>"$prefix/alone.err" && fail "a game with no content beside it started"
grep -qF "$alone" "$prefix/alone.err" || fail "the missing-content error does not say where it looked: $(cat "$prefix/alone.err")"
# Nothing falls back to the source tree the game was built from.
! grep -qF "$source" "$prefix/alone.err" || fail "a game with no content looked in the source tree: $(cat "$prefix/alone.err")"

entry="$prefix/share/applications/orbit-hop.desktop"
[ -f "$entry" ] || fail "no share/applications/orbit-hop.desktop"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
  [ -f "$prefix/share/icons/hicolor/$size/apps/orbit-hop.png" ] || fail "no $size icon"
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/orbit-hop.svg" ] || fail "no scalable icon"
meta=("$prefix"/share/metainfo/*.metainfo.xml)
[ -f "${meta[0]}" ] || fail "no share/metainfo/*.metainfo.xml"
echo "installed game runs on its own; desktop entry, icons and metainfo in place"
