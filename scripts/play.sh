#!/usr/bin/env bash
# Builds Zipfoot and starts it; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# Objects compiled in another clone of the tree are the same objects.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
cmake --preset default >/dev/null
cmake --build --preset default --target zipfoot
exec build/zipfoot "$@"
