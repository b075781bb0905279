#!/usr/bin/env bash
# Builds the libraries the Windows build links statically (SDL2 for the game,
# zlib for the tests' PNG decoder) from Debian's own source packages, into a
# cache outside the work tree. A library is rebuilt only when it is missing.
# Prints nothing but progress; the prefix is the one cmake/mingw-w64.cmake uses.
set -euo pipefail

cache="${XDG_CACHE_HOME:-$HOME/.cache}/zipfoot/mingw-w64"
prefix="$cache/prefix"
host=x86_64-w64-mingw32
jobs="${JOBS:-2}"
here="$(cd "$(dirname "$0")/.." && pwd)"
toolchain="$here/cmake/mingw-w64.cmake"

have_sdl2() { [ -f "$prefix/lib/libSDL2.a" ] && [ -f "$prefix/lib/cmake/SDL2/SDL2Config.cmake" ]; }
have_zlib() { [ -f "$prefix/lib/libz.a" ] && [ -f "$prefix/include/zlib.h" ]; }
have_sdl2 && have_zlib && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# apt-get source needs a deb-src entry for bookworm main.
ensure_deb_src() {
    if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/ &&
        apt-cache showsrc zlib >/dev/null 2>&1 && [ -n "$(apt-cache showsrc zlib 2>/dev/null)" ]; then
        return
    fi
    echo "Adding a deb-src entry for Debian bookworm main"
    $sudo tee /etc/apt/sources.list.d/zipfoot-deb-src.sources >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    $sudo apt-get update -qq
}

# Downloads a source package and unpacks its original tarball into $2.
fetch_source() {
    local package="$1" into="$2" downloads="$cache/downloads/$1"
    rm -rf "$downloads" "$into"
    mkdir -p "$downloads" "$into"
    # As root, apt would warn that its sandbox user can't write here.
    local sandbox=()
    [ "$(id -u)" -eq 0 ] && sandbox=(-o APT::Sandbox::User=root)
    (cd "$downloads" && apt-get source "${sandbox[@]}" --download-only -qq "$package" >/dev/null)
    local tarball
    tarball=$(ls "$downloads"/*.orig.tar.* | head -n 1)
    tar -xf "$tarball" -C "$into" --strip-components=1
}

ensure_deb_src
mkdir -p "$prefix/lib" "$prefix/include"

if ! have_zlib; then
    echo "== building zlib for Windows"
    src="$cache/src/zlib"
    fetch_source zlib "$src"
    # Debian's repacked source has no Windows makefile; the library is a
    # handful of C files.
    objects=()
    for name in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback \
        inffast inflate inftrees trees uncompr zutil; do
        "$host-gcc-posix" -O2 -c "$src/$name.c" -o "$src/$name.o"
        objects+=("$src/$name.o")
    done
    rm -f "$prefix/lib/libz.a"
    "$host-ar" rcs "$prefix/lib/libz.a" "${objects[@]}"
    cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
    rm -rf "$src"
fi

if ! have_sdl2; then
    echo "== building SDL2 for Windows (a few minutes)"
    src="$cache/src/sdl2"
    build="$cache/build/sdl2"
    fetch_source libsdl2 "$src"
    rm -rf "$build"
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >"$cache/sdl2-configure.log" 2>&1 ||
        { tail -n 40 "$cache/sdl2-configure.log"; exit 1; }
    cmake --build "$build" -j"$jobs" >"$cache/sdl2-build.log" 2>&1 ||
        { tail -n 40 "$cache/sdl2-build.log"; exit 1; }
    cmake --install "$build" >/dev/null
    rm -rf "$src" "$build"
fi
echo "Windows libraries ready in $prefix"
