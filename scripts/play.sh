#!/usr/bin/env bash
# Builds Zipfoot and starts it; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target zipfoot
exec build/zipfoot "$@"
