#!/usr/bin/env bash
# One version everywhere: the game's --version, the Debian changelog, the AppStream release notes and
# the manual page all carry CMake's project version (a release bumps project() and these with it).
# Usage: version_test.sh GAME VERSION SOURCE_DIR
set -u
game=$1 version=$2 source=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

said=$("$game" --version) || fail "orbit-hop --version exits with $?"
[ "$said" = "orbit-hop $version" ] || fail "--version says '$said', the project is $version"

# The first line of the changelog: "orbit-hop (VERSION[-REVISION]) ...".
packaged=$(sed -n '1s/^orbit-hop (\([^)]*\)).*/\1/p' "$source/debian/changelog")
[ "${packaged%%-*}" = "$version" ] || fail "debian/changelog is at '$packaged', the project is $version"

meta=("$source"/dist/*.metainfo.xml)
released=$(grep -m1 -o '<release version="[^"]*"' "${meta[0]}" | cut -d'"' -f2)
[ "$released" = "$version" ] || fail "the newest release in ${meta[0]##*/} is '$released', the project is $version"

manual=$(grep -m1 '^\.TH' "$source/debian/orbit-hop.6")
grep -qF "\"orbit-hop $version\"" <<<"$manual" || fail "the manual page's heading is '$manual', the project is $version"
echo "orbit-hop $version everywhere"
