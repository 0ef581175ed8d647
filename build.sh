#!/usr/bin/env bash
# Set-up, build, play and test in one place; the README's two commands call it.
#   ./build.sh play       install what is missing, build (release), start the game
#   ./build.sh test       install what is missing, build (release), run every test
#   ./build.sh sanitize   the same suite, built with address + undefined-behaviour sanitizers
#   ./build.sh bench      build (release) and run the benchmarks
#   ./build.sh fuzz [S]   build the libFuzzer harnesses (clang) and run each S seconds (default 5) on its corpus
#   ./build.sh soak [N]   the endless run with deaths under the sanitizers for N frames (default 2,000,000)
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libbox2d-dev libopenal-dev libsqlite3-dev
  nlohmann-json3-dev libglm-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core sqlite3 xvfb xdotool xauth
  clang libclang-rt-14-dev)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

jobs() { nproc 2>/dev/null || echo 2; }

# The window tests need a display: with none, the suite runs under a virtual one.
with_display() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
  else
    "$@"
  fi
}

build() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$(jobs)"
}

case "${1:-}" in
  play)
    install_missing
    build release
    shift
    exec ./build/release/orbit-hop "$@"
    ;;
  test)
    install_missing
    build release
    with_display ctest --preset release -j "$(jobs)"
    ;;
  sanitize)
    install_missing
    build sanitize
    # No display here: the display's own libraries (bus, GL drivers) leak at exit, and the window
    # tests already run under a display in the plain suite.
    DISPLAY= ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset sanitize -j "$(jobs)"
    ;;
  bench)
    install_missing
    build release
    for b in ./build/release/bench_*; do echo "== $b"; "$b"; done
    echo "== drawing the Earth stage"
    ./build/release/bench_draw --scene scenes/earth.json
    ;;
  fuzz)
    install_missing
    build fuzz
    seconds=${2:-5}
    for h in scene_loader state_file script; do
      echo "== fuzz_$h (${seconds}s)"
      # A copy of the corpus takes what the run finds, so the committed seeds stay as they are.
      work=$(mktemp -d)
      cp tests/fuzz/corpus/$h/* "$work/"
      ./build/fuzz/fuzz_$h -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 "$work"
      rm -rf "$work"
    done
    ;;
  soak)
    install_missing
    build sanitize
    DISPLAY= ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 tools/soak.sh build/sanitize/orbit-hop "${2:-2000000}"
    ;;
  *)
    echo "usage: $0 play|test|sanitize|bench|fuzz|soak [options]" >&2
    exit 2
    ;;
esac
