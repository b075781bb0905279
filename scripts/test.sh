#!/usr/bin/env bash
# Builds Zipfoot and runs every test: the optimised build, then the build
# with AddressSanitizer and UndefinedBehaviorSanitizer, then the Windows
# build under Wine (its screenshots must equal the Linux build's), then the
# fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

for preset in default asan; do
    echo "== $preset: build"
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    echo "== $preset: test"
    ctest --preset "$preset"
done
scripts/windows-test.sh
echo "== fuzz targets"
scripts/fuzz.sh
echo "All tests passed."
