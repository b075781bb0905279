#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while
# (FUZZ_SECONDS, default 30: ten targets, about five minutes in all). A
# crash, leak or sanitizer finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh clang libclang-rt-dev
seconds="${FUZZ_SECONDS:-30}"

cmake --preset fuzz
cmake --build --preset fuzz
shopt -s nullglob
targets=(build-fuzz/fuzz/*_fuzz)
for target in "${targets[@]}"; do
    name=$(basename "$target")
    corpus="build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    # Hand-written seeds, and the inputs long runs found interesting (each
    # run's new finds stay in the build folder).
    seeds=()
    [ -d "fuzz/seeds/$name" ] && seeds+=("fuzz/seeds/$name")
    [ -d "fuzz/corpus/$name" ] && seeds+=("fuzz/corpus/$name")
    log="build-fuzz/$name.log"
    echo "== fuzzing $name for ${seconds}s"
    if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        "$corpus" "${seeds[@]}" >"$log" 2>&1; then
        tail -n 80 "$log"
        echo "fuzz target $name failed"
        exit 1
    fi
    tail -n 3 "$log"
done
