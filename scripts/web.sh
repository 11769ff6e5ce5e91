#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly and WebGL2) into a folder that any static web
# server can serve: scripts/web.sh [OUTPUT_DIR] (default build-web/site).
#
# SDL2, Bullet and SQLite are built from Debian's source packages, at the versions in
# scripts/web-sources.txt, into a cache folder outside the checkout (RALLY_WEB_CACHE, default
# ~/.cache/rally-web); each is rebuilt only when its build is missing there. RALLY_WEB_JOBS caps
# the parallel jobs (default: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-web/site}
cache=${RALLY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rally-web}
jobs=${RALLY_WEB_JOBS:-$(nproc)}
prefix="$cache/prefix"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# emcc's own scripts look for their node modules here when node is not Debian's.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# apt-get source needs the archive's source index next to the binary one.
enable_sources() {
    apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:' && return 0
    local list=/etc/apt/sources.list.d/debian.sources
    [ -f "$list" ] || { echo "web.sh: no $list to take the source archive from" >&2; exit 1; }
    sed 's/^Types: deb$/Types: deb-src/' "$list" |
        "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/rally-deb-src.sources >/dev/null
    "${sudo_cmd[@]}" apt-get update -qq
}

# Unpacks one pinned source package into $cache/src and prints its folder.
fetch_source() {
    local package=$1 version=$2
    local dir="$cache/src/$package-$version"
    if [ ! -f "$dir/.unpacked" ]; then
        rm -rf "$dir" && mkdir -p "$dir"
        (cd "$dir" && apt-get source -qq "$package=$version" >/dev/null)
        touch "$dir/.unpacked"
    fi
    find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

version_of() {
    grep -E "^$1=" "$root/scripts/web-sources.txt" | cut -d= -f2-
}

build_libsdl2() {
    local src
    src=$(fetch_source libsdl2 "$(version_of libsdl2)")
    emcmake cmake -S "$src" -B "$cache/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_THREADS=OFF >"$cache/build/sdl2.log"
    cmake --build "$cache/build/sdl2" -j "$jobs" >>"$cache/build/sdl2.log"
    cmake --install "$cache/build/sdl2" >>"$cache/build/sdl2.log"
}

build_bullet() {
    local src
    src=$(fetch_source bullet "$(version_of bullet)")
    emcmake cmake -S "$src" -B "$cache/build/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DINSTALL_LIBS=ON \
        -DUSE_DOUBLE_PRECISION=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
        -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
        -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_BULLET3=OFF >"$cache/build/bullet.log"
    cmake --build "$cache/build/bullet" -j "$jobs" >>"$cache/build/bullet.log"
    cmake --install "$cache/build/bullet" >>"$cache/build/bullet.log"
}

# SQLite builds as its one-file amalgamation, which its own build makes with tclsh.
build_sqlite3() {
    local src work="$cache/build/sqlite3"
    src=$(fetch_source sqlite3 "$(version_of sqlite3)")
    rm -rf "$work" && mkdir -p "$work" "$prefix/include" "$prefix/lib"
    (cd "$work" && "$src/configure" --disable-tcl >"$work.log" && make sqlite3.c >>"$work.log")
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$work/sqlite3.c" \
        -o "$work/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
    cp "$work/sqlite3.h" "$prefix/include/"
}

# Runs a library's build unless the cache already holds it at its pinned version.
library() {
    local name=$1 stamp="$prefix/.$1-$(version_of "$1")"
    [ -f "$stamp" ] && return 0
    echo "web.sh: building $1 $(version_of "$1") into $cache (once)"
    mkdir -p "$cache/build" "$prefix"
    "build_$1"
    touch "$stamp"
}

"$root/scripts/setup.sh" "$root/scripts/packages-web.txt"
enable_sources
library libsdl2
library bullet
library sqlite3

emcmake cmake -S "$root" -B "$root/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DRALLY_BUILD_TESTS=OFF -DRALLY_BUILD_BENCH=OFF -DRALLY_WEB_PREFIX="$prefix" >/dev/null
cmake --build "$root/build-web" -j "$jobs" --target rally

mkdir -p "$out"
cp "$root/build-web/app/rally.js" "$root/build-web/app/rally.wasm" "$root/build-web/app/rally.data" \
    "$root/web/page.css" "$root/web/page.js" "$root/web/manifest.json" "$out/"
# The page's loading bar counts the bytes of the two big files against their sum.
bytes=$(($(stat -c %s "$out/rally.wasm") + $(stat -c %s "$out/rally.data")))
sed "s/@RALLY_BYTES@/$bytes/" "$root/web/index.html" >"$out/index.html"

# Every file also precompressed, for a server that sends .br or .gz in place of the file.
gzipped=0
brotlied=0
for file in "$out"/{index.html,page.css,page.js,manifest.json,rally.js,rally.wasm,rally.data}; do
    gzip -9 -n -k -f "$file"
    brotli -q 11 -k -f "$file"
    gzipped=$((gzipped + $(stat -c %s "$file.gz")))
    brotlied=$((brotlied + $(stat -c %s "$file.br")))
done
for file in rally.wasm rally.data rally.js; do
    echo "web.sh: $file $(stat -c %s "$out/$file") bytes, $(stat -c %s "$out/$file.gz") gzipped," \
        "$(stat -c %s "$out/$file.br") with brotli"
done
echo "web.sh: the download in all: $gzipped bytes gzipped, $brotlied bytes with brotli"
echo "web.sh: the game is in $out; serve that folder with any static web server"
