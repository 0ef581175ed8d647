#!/usr/bin/env bash
# Builds the C libraries of the web build with emcc from Debian's own source packages (emscripten's
# ports download at build time, so they are not used) into PREFIX:
#   tools/web_libs.sh PREFIX
# Each library is rebuilt only when its source version, a version it builds on, or emcc changes: a
# stamp beside PREFIX records what each was built from. Needs deb-src entries (build.sh adds them).
set -euo pipefail

prefix=$1
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
stamps=$prefix/stamps
work=$prefix/work
mkdir -p "$stamps"
# Debian's emscripten runs its JavaScript tools with the node on PATH, which may not be Debian's.
export NODE_PATH=/usr/share/nodejs
jobs=${WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
emcc_version=$(emcc -dumpversion)
common_flags="-O2"
# One thread, no extensions loaded at run time, and the one connection holds its lock for good, so
# that WAL keeps its index in memory (the browser's file system has no shared memory to map).
sqlite_flags="-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DEFAULT_LOCKING_MODE=1"

# The version apt-get source would fetch, read from the name of its .dsc file.
source_version() {
    apt-get source --print-uris -qq "$1" 2>/dev/null | awk '$2 ~ /\.dsc$/ { print $2; exit }' |
        sed -e "s/^$1_//" -e "s/\.dsc$//"
}

declare -A version
for p in libsdl2 libsdl2-image libsdl2-ttf freetype box2d sqlite3; do
    version[$p]=$(source_version "$p")
    [ -n "${version[$p]}" ] || { echo "web libraries: no source package $p (is there a deb-src entry?)" >&2; exit 1; }
done

# stamp NAME DEPS...: what NAME is built from; the library is current when its stamp says the same.
stamp_text() {
    local p
    echo "emcc $emcc_version $common_flags"
    [ "$1" != sqlite3 ] || echo "$sqlite_flags"
    for p in "$@"; do echo "$p ${version[$p]}"; done
}
current() {
    local name=$1
    shift
    [ -f "$stamps/$name" ] && [ "$(cat "$stamps/$name")" = "$(stamp_text "$name" "$@")" ]
}
done_with() {
    local name=$1
    shift
    stamp_text "$name" "$@" >"$stamps/$name"
    rm -rf "${work:?}/$name"
}

# unpack NAME: Debian's source tree (with its patches) in $work/NAME/src.
unpack() {
    rm -rf "${work:?}/$1"
    mkdir -p "$work/$1"
    (cd "$work/$1" && apt-get source -qq "$1" >/dev/null 2>&1 && mv "$(find . -mindepth 1 -maxdepth 1 -type d | head -n1)" src)
}

cmake_lib() {
    local name=$1
    shift
    emcmake cmake -G Ninja -S "$work/$name/src" -B "$work/$name/build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
        -DCMAKE_C_FLAGS="$common_flags" -DCMAKE_CXX_FLAGS="$common_flags" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$work/$name/configure.log" 2>&1 ||
        { tail -n 20 "$work/$name/configure.log" >&2; return 1; }
    cmake --build "$work/$name/build" -j "$jobs" >"$work/$name/build.log" 2>&1 ||
        { tail -n 20 "$work/$name/build.log" >&2; return 1; }
    cmake --install "$work/$name/build" >/dev/null
}

build_sdl2() {
    current libsdl2 && return 0
    echo "web libraries: SDL2 ${version[libsdl2]}"
    unpack libsdl2
    # No threads in the web build: SDL's generic thread stubs stand in.
    cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
    done_with libsdl2
}

build_freetype() {
    current freetype && return 0
    echo "web libraries: freetype ${version[freetype]}"
    unpack freetype
    cmake_lib freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    done_with freetype
}

build_box2d() {
    current box2d && return 0
    echo "web libraries: Box2D ${version[box2d]}"
    unpack box2d
    cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
    done_with box2d
}

build_sqlite() {
    current sqlite3 && return 0
    echo "web libraries: SQLite ${version[sqlite3]}"
    unpack sqlite3
    # The source tree makes its one-file form with tclsh and the host's compiler; emcc compiles that.
    mkdir -p "$work/sqlite3/build"
    (cd "$work/sqlite3/build" && "$work/sqlite3/src/configure" --disable-tcl >configure.log 2>&1 &&
        make sqlite3.c >make.log 2>&1) || { tail -n 20 "$work/sqlite3/build/make.log" >&2; return 1; }
    # shellcheck disable=SC2086
    (cd "$work/sqlite3/build" && emcc $common_flags $sqlite_flags -c sqlite3.c -o sqlite3.o &&
        emar rcs libsqlite3.a sqlite3.o)
    mkdir -p "$prefix/include" "$prefix/lib"
    cp "$work/sqlite3/build/sqlite3.h" "$work/sqlite3/src/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
        cp "$work/sqlite3/build/sqlite3.h" "$prefix/include/"
    cp "$work/sqlite3/build/libsqlite3.a" "$prefix/lib/"
    done_with sqlite3
}

build_sdl2_image() {
    current libsdl2-image libsdl2 && return 0
    echo "web libraries: SDL2_image ${version[libsdl2-image]}"
    unpack libsdl2-image
    # SVG (its own rasteriser) and PNG (stb_image, built in) are all the game's art needs.
    local off=()
    for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do off+=("-DSDL2IMAGE_$f=OFF"); done
    cmake_lib libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON "${off[@]}"
    # Its package file asks for libpng although stb_image decodes PNG here.
    sed -i -e 's/^\( *\)find_dependency(PNG)/\1# PNG: stb_image, built in/' \
        "$prefix"/lib/cmake/SDL2_image/SDL2_imageConfig.cmake
    done_with libsdl2-image libsdl2
}

build_sdl2_ttf() {
    current libsdl2-ttf libsdl2 freetype && return 0
    echo "web libraries: SDL2_ttf ${version[libsdl2-ttf]}"
    unpack libsdl2-ttf
    cmake_lib libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
    done_with libsdl2-ttf libsdl2 freetype
}

# What builds on nothing goes first, side by side (the configure steps are one core each).
pids=()
build_sdl2 & pids+=($!)
build_freetype & pids+=($!)
build_box2d & pids+=($!)
build_sqlite & pids+=($!)
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
[ $status = 0 ] || { echo "web libraries: a build failed" >&2; exit 1; }
pids=()
build_sdl2_image & pids+=($!)
build_sdl2_ttf & pids+=($!)
for p in "${pids[@]}"; do wait "$p" || status=1; done
[ $status = 0 ] || { echo "web libraries: a build failed" >&2; exit 1; }
rm -rf "$work"
echo "web libraries: ready in $prefix"
