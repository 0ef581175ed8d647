#!/usr/bin/env bash
# Set-up, build, play and test in one place; the README's two commands call it.
#   ./build.sh play       install what is missing, build the game alone (release), start it
#   ./build.sh test       install what is missing, build (release), run every test
#   ./build.sh sanitize   the same suite, built with address + undefined-behaviour sanitizers
#   ./build.sh bench      build (release) and run the benchmarks
#   ./build.sh survey     the bot over 48 seeds on every run scene, plain and human-like (a few minutes)
#   ./build.sh clang      build everything with clang (warnings are errors there too); runs nothing
#   ./build.sh checks     the source checks: includes between folders (tools/check_includes.py), the
#                         format, generated content as its generators write it, whole translations
#   ./build.sh fuzz [S]   build the libFuzzer harnesses (clang) and run each S seconds (default 5) on its corpus
#   ./build.sh soak [N]   the endless run with deaths under the sanitizers for N frames (default 2,000,000)
#   ./build.sh web        the browser build into build/web (the C libraries built once from Debian's sources)
#   ./build.sh web-serve [PORT]  serve build/web on 127.0.0.1 (default port 8080)
#   ./build.sh web-test   the web build from nothing, then its test in headless Chromium
#   ./build.sh deb        the Debian package, build/deb/orbit-hop_<version>_<arch>.deb (from debian/)
#   ./build.sh deb-test   the package built (no check), linted, installed with apt, started, removed
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libbox2d-dev libopenal-dev libsqlite3-dev
  nlohmann-json3-dev libglm-dev libcli11-dev libstb-dev libgtest-dev libgmock-dev libbenchmark-dev
  sqlite3 xvfb xdotool xauth valgrind desktop-file-utils python3 vorbis-tools
  clang libclang-rt-14-dev clang-format gettext python3-polib)
# The web build: emscripten, the tools that unpack and prepare Debian's source packages (tcl makes
# SQLite's one-file source), the header-only libraries, and Chromium for its test.
WEB_PACKAGES=(emscripten dpkg-dev tcl cmake ninja-build python3 nlohmann-json3-dev libglm-dev libcli11-dev
  libstb-dev libopenal-dev chromium)
# What building the Debian package needs beyond those (its fonts are links to fonts-dejavu-core's),
# and what its test runs.
DEB_PACKAGES=(debhelper dpkg-dev fonts-dejavu-core)
DEB_TEST_PACKAGES=(lintian appstream)

install_missing() {
  install_list "${PACKAGES[@]}" "$@"
}

install_list() {
  local missing=()
  for p in "$@"; do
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

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# apt-get source needs deb-src entries: they are made from the deb entries already configured (the
# same mirrors and suites), in a file of their own.
add_source_entries() {
  apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1 && return 0
  echo "Adding deb-src entries for the configured mirrors"
  local d=/etc/apt/sources.list.d f
  for f in "$d"/*.sources; do
    [ -f "$f" ] && [ "$f" != "$d/orbit-hop-src.sources" ] || continue
    # deb822 stanzas: each one whose Types has deb but not deb-src, again with Types: deb-src.
    awk 'BEGIN { RS = ""; ORS = "\n\n"; FS = "\n" }
      { types = ""; for (i = 1; i <= NF; i++) if ($i ~ /^Types:/) types = $i }
      types ~ /[ \t]deb([ \t]|$)/ && types !~ /deb-src/ {
        out = ""
        for (i = 1; i <= NF; i++) out = out ($i ~ /^Types:/ ? "Types: deb-src" : $i) (i < NF ? "\n" : "")
        print out }' "$f"
  done | as_root tee "$d/orbit-hop-src.sources" >/dev/null
  # One-line entries, with their options, as deb-src lines.
  for f in /etc/apt/sources.list "$d"/*.list; do
    [ -f "$f" ] && [ "$f" != "$d/orbit-hop-src.list" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f"
  done | as_root tee "$d/orbit-hop-src.list" >/dev/null
  # Another apt may hold the lock for a while.
  local i
  for i in $(seq 30); do
    as_root apt-get update -q >/dev/null 2>&1 && return 0
    sleep 10
  done
  echo "apt-get update failed" >&2
  return 1
}

# The web build: packages, deb-src entries, the C libraries (cached by their versions), the game.
web_cache() { echo "${ORBIT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orbit-hop/web-libs}"; }

web_build() {
  install_list "${WEB_PACKAGES[@]}"
  # The browser test's tools come from npm, pinned in tests/web/package-lock.json.
  command -v node >/dev/null || install_list nodejs
  command -v npm >/dev/null || install_list npm
  add_source_entries
  # Debian's emscripten runs its JavaScript tools with the node on PATH, which may not be Debian's.
  export NODE_PATH=/usr/share/nodejs
  WEB_JOBS=$(jobs) tools/web_libs.sh "$(web_cache)"
  # A build folder made against another library folder starts afresh (CMake keeps the paths it found).
  if [ -f build/web-build/CMakeCache.txt ] &&
    ! grep -qxF "ORBIT_WEB_LIBS:PATH=$(web_cache)" build/web-build/CMakeCache.txt; then
    rm -rf build/web-build
  fi
  ORBIT_WEB_LIBS=$(web_cache) cmake --preset web >/dev/null
  cmake --build --preset web -j "$(jobs)"
  if [ ! -d tests/web/node_modules/playwright-core ]; then
    (cd tests/web && npm ci --no-audit --no-fund --silent)
  fi
  echo "The web build is in build/web; ./build.sh web-serve serves it."
}

# Rows of the web build beside their goals: the download, the first frame, a frame's cost.
web_bench() {
  if [ ! -f build/web/index.html ]; then
    printf '  %-34s not built (./build.sh web)\n' "download, first frame, frame cost"
    return 0
  fi
  if [ ! -d tests/web/node_modules/playwright-core ]; then
    (cd tests/web && npm ci --no-audit --no-fund --silent)
  fi
  NODE_PATH=tests/web/node_modules node bench/web.js build/web
}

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

# build PRESET [TARGET...]: every target, or only those named.
build() {
  local preset=$1; shift
  cmake --preset "$preset" >/dev/null
  local targets=()
  [ $# -eq 0 ] || targets=(--target "$@")
  cmake --build --preset "$preset" -j "$(jobs)" "${targets[@]}"
}

# The package is built from a copy of the tree under build/deb/work/, so that dpkg-buildpackage's
# output (it writes beside the source folder) and its build folder stay inside build/. The packages
# are copied to build/deb/ last, after everything the build prints, so they are its newest files.
deb() {
  local version out=build/deb work=build/deb/work
  version=$(sed -n '1s/^orbit-hop (\([^)]*\)).*/\1/p' debian/changelog)
  rm -rf "$out" && mkdir -p "$work/orbit-hop-$version"
  tar --exclude=./build --exclude=./.git --exclude='./obj-*' --exclude=node_modules --exclude=./dist/flatpak/sources -cf - . |
    tar -xf - -C "$work/orbit-hop-$version"
  (cd "$work/orbit-hop-$version" &&
    DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=$(jobs)}" dpkg-buildpackage -us -uc -b)
  rm -rf "${work:?}/orbit-hop-$version"
  (cd "$work" && ls orbit-hop_*.deb) | sed "s|^|$out/|"
  cp "$work"/*.deb "$out/"
}

# The package as a player gets it: lintian has nothing to say, the metadata validates, apt installs
# it, the installed game draws the menu from /usr/games, and apt removes it again.
deb_test() {
  local as_root=() t deb
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  DEB_BUILD_OPTIONS="nocheck noddebs parallel=$(jobs)" deb
  deb=$(ls build/deb/orbit-hop_*.deb | grep -v dbgsym | head -n1)
  lintian --fail-on error,warning "$deb"
  appstreamcli validate --no-net dist/*.metainfo.xml
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "./$deb"
  t=$(mktemp -d)
  local rc=0
  (cd "$t" && SDL_AUDIODRIVER=dummy /usr/games/orbit-hop --headless --quiet --frames 120 --data-dir "$t/data" \
    --screenshot menu.png --dump-ui >ui.json) || rc=$?
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get remove -y --purge orbit-hop >/dev/null
  [ $rc -eq 0 ] || { echo "the installed game exits with $rc" >&2; rm -rf "$t"; return 1; }
  python3 tools/check_menu_picture.py "$t/menu.png" "$t/ui.json" || { rm -rf "$t"; return 1; }
  rm -rf "$t"
  echo "$deb: lintian clean, installs, draws the menu from /usr/games, removes"
}

case "${1:-}" in
  play)
    install_missing
    # Only what playing needs: the game and the content links its configure makes.
    build release orbit-hop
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
    echo "== the web build (headless Chromium)"
    web_bench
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
  web)
    web_build
    ;;
  web-serve)
    [ -f build/web/index.html ] || web_build
    port=${2:-8080}
    echo "Serving build/web at http://127.0.0.1:$port/ (Ctrl+C stops)"
    cd build/web && exec python3 -m http.server "$port" --bind 127.0.0.1
    ;;
  web-test)
    # From nothing: the game and its page are built again (the C libraries stay in their cache).
    rm -rf build/web build/web-build
    web_build
    NODE_PATH=tests/web/node_modules node tests/web/web_test.js build/web
    ;;
  deb)
    install_missing "${DEB_PACKAGES[@]}"
    deb
    ;;
  deb-test)
    install_missing "${DEB_PACKAGES[@]}" "${DEB_TEST_PACKAGES[@]}"
    deb_test
    ;;
  *)
    echo "usage: $0 play|test|sanitize|bench|survey|clang|checks|fuzz|soak|web|web-serve|web-test|deb|deb-test [options]" >&2
    exit 2
    ;;
esac
