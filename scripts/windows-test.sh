#!/usr/bin/env bash
# Builds the Windows version and proves it: the core tests pass under Wine
# in a fresh Wine prefix, and zipfoot.exe's screenshot run writes the same
# bytes as the Linux build's. A difference names the files that differ.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
scripts/deps.sh g++-mingw-w64-x86-64-posix wine wine64 googletest dpkg-dev bzip2 xz-utils
scripts/windows-deps.sh

work="$(mktemp -d /tmp/zipfoot-windows.XXXXXX)"
export WINEPREFIX="$work/wine"
cleanup() {
    # Only this prefix's Wine server: it would hold the prefix open a while.
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

echo "== windows: build"
cmake --preset windows
cmake --build --preset windows
echo "== windows: test under Wine"
ctest --preset windows

# The screenshot run needs the game itself.
if [ ! -f src/app/CMakeLists.txt ]; then
    echo "== windows: no game executable yet, no screenshots to compare"
    exit 0
fi

echo "== windows: screenshots under Wine, compared with the Linux build's"
cmake --preset default >/dev/null
cmake --build --preset default --target zipfoot
# Each program runs from a fresh folder of its own: the game reads its data
# folder and chargen.bin beside itself, and neither may differ.
mkdir -p "$work/linux" "$work/windows"
cp build/zipfoot "$work/linux/"
cp build-windows/zipfoot.exe "$work/windows/"
(cd "$work/linux" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./zipfoot --shots shots) ||
    { echo "the Linux screenshot run failed"; exit 1; }
(cd "$work/windows" && "$root/scripts/windows-run.sh" zipfoot.exe --shots shots 2>"$work/windows.err") ||
    { cat "$work/windows.err"; echo "the Windows screenshot run failed under Wine"; exit 1; }
scripts/compare-folders.sh "$work/linux/shots" "$work/windows/shots"
