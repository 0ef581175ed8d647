#!/usr/bin/env bash
# Set-up, build, play and test in one place; the README's two commands call it.
#   ./build.sh play       install what is missing, build (release), start the game
#   ./build.sh test       install what is missing, build (release), run every test
#   ./build.sh sanitize   the same suite, built with address + undefined-behaviour sanitizers
#   ./build.sh bench      build (release) and run the benchmarks
#   ./build.sh survey     the bot over 48 seeds on every run scene, plain and human-like (a few minutes)
#   ./build.sh clang      build everything with clang (warnings are errors there too); runs nothing
#   ./build.sh checks     the source checks: includes between folders (tools/check_includes.py), the
#                         format, generated content as its generators write it, whole translations
#   ./build.sh fuzz [S]   build the libFuzzer harnesses (clang) and run each S seconds (default 5) on its corpus
#   ./build.sh soak [N]   the endless run with deaths under the sanitizers for N frames (default 2,000,000)
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libbox2d-dev libopenal-dev libsqlite3-dev
  nlohmann-json3-dev libglm-dev libcli11-dev libstb-dev libgtest-dev libgmock-dev libbenchmark-dev
  sqlite3 xvfb xdotool xauth valgrind desktop-file-utils python3 vorbis-tools
  clang libclang-rt-14-dev clang-format gettext python3-polib)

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

# Instructions per frame between frames 500 and 1500 of the endless run (callgrind counts them
# repeatably where timers are noisy): the character living with every piece loaded, the same with
# Space held (a jump effect every frame), and the bot playing.
instructions() {
  command -v valgrind >/dev/null || { echo "  (valgrind is not installed: skipped)"; return 0; }
  local t; t=$(mktemp -d)
  echo '{"StageCounter":7}' >"$t/sc7"
  echo "120 key-down Space" >"$t/hold"
  ir() {
    local f=$1; shift
    rm -rf "$t/d"
    valgrind --tool=callgrind --callgrind-out-file="$t/cg" ./build/release/orbit-hop --headless --quiet \
      --frames "$f" --data-dir "$t/d" --scene 2 --seed 1 "$@" >/dev/null 2>&1
    grep -m1 '^summary:' "$t/cg" | awk '{print $2}'
  }
  # Frames 500 to 1500: past the start, with the pieces loaded and the run under way.
  per() { local a b; a=$(ir 500 "$@"); b=$(ir 1500 "$@"); echo $(((b - a) / 1000)); }
  local plain held bot
  plain=$(per --load-state "$t/sc7")
  held=$(per --load-state "$t/sc7" --script "$t/hold")
  bot=$(per --autoplay)
  printf '  %-30s now %9d   today   111 k   goal <= 40 k   %s\n' "living, pieces loaded" "$plain" \
    "$( ((plain <= 40000)) && echo met || echo 'NOT MET')"
  printf '  %-30s now %9d   today  13.3 M   goal <= 2 x    %s (%.2f x)\n' "Space held" "$held" \
    "$( ((held <= 2 * plain)) && echo met || echo 'NOT MET')" "$(awk -v a="$held" -v b="$plain" 'BEGIN { print a / b }')"
  printf '  %-30s now %9d   today  3.41 M   goal <= 400 k  %s\n' "with the bot" "$bot" \
    "$( ((bot <= 400000)) && echo met || echo 'NOT MET')"
  rm -rf "$t"
}

# The bot's outcome over seeds 1-48 on run scenes 2-7, plain and human-like: the runs that got
# through, beside the figures before the bot planned incrementally, which it must not fall below.
survey() {
  local before_plain=(48 48 46 47 47 48) before_human=(35 47 42 30 25 20)
  local style s n before i
  for style in plain human; do
    for i in 0 1 2 3 4 5; do
      s=$((i + 2))
      if [[ $style == human ]]; then before=${before_human[$i]}; else before=${before_plain[$i]}; fi
      n=$(./build/release/autoplay_survey --scene "$s" --seeds 1-48 --jobs "$(jobs)" \
        $([[ $style == human ]] && echo --human) | tail -1 | grep -o '[0-9]* of 48' | cut -d' ' -f1)
      printf '  scene %d, %-6s  now %2d of 48   before %2d   goal >= before   %s\n' "$s" "$style" "$n" "$before" \
        "$( ((n >= before)) && echo met || echo 'NOT MET')"
    done
  done
}

# Every text of the translators' files is valid, translated and not fuzzy.
translations() {
  local po stats
  for po in lang/*.po; do
    msgfmt --check -o /dev/null "$po"
    stats=$(msgfmt --statistics -o /dev/null "$po" 2>&1)
    if grep -q -E 'untranslated|fuzzy' <<<"$stats"; then
      echo "$po: $stats" >&2
      return 1
    fi
  done
  echo "translations: $(ls lang/*.po | wc -l) files, every text translated"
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
    for b in ./build/release/bench_*; do echo "== $b"; with_display "$b"; done
    echo "== drawing the Earth stage"
    with_display ./build/release/bench_draw --scene scenes/earth.json
    echo "== instructions per frame (callgrind, endless run, seed 1)"
    instructions
    ;;
  survey)
    install_missing
    build release
    echo "== the bot over seeds 1-48 (autoplay_survey)"
    survey
    ;;
  clang)
    install_missing
    build clang
    ;;
  checks)
    install_missing
    python3 tools/check_includes.py src
    tools/check_format.sh
    # Scenes, templates and generated assets are what the committed generators write.
    tools/make_scenes.py --check
    translations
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
    echo "usage: $0 play|test|sanitize|bench|survey|clang|checks|fuzz|soak [options]" >&2
    exit 2
    ;;
esac
