#!/usr/bin/env bash
# Builds Zipfoot and runs every test: the optimised build, then the build
# with AddressSanitizer and UndefinedBehaviorSanitizer, then the Windows
# build under Wine (its screenshots must equal the Linux build's), then the
# fuzz targets. Each stage's time is printed as it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

# Objects compiled in another clone of the tree are the same objects.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true

stage() {
    local name="$1" start=$SECONDS
    shift
    "$@"
    echo "== $name took $((SECONDS - start)) s"
}

for preset in default asan; do
    echo "== $preset: build"
    stage "$preset build" bash -c "cmake --preset $preset && cmake --build --preset $preset"
    echo "== $preset: test"
    stage "$preset test" ctest --preset "$preset"
done
stage "windows build and test" scripts/windows-test.sh
echo "== fuzz targets"
stage "fuzz build and run" scripts/fuzz.sh
echo "All tests passed in $SECONDS s."
