#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while
# (FUZZ_SECONDS, default 30), as many at once as there are cores
# (FUZZ_JOBS): ten targets on two cores take about two and a half minutes.
# A crash, leak or sanitizer finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh clang libclang-rt-dev
seconds="${FUZZ_SECONDS:-30}"

cmake --preset fuzz
cmake --build --preset fuzz
shopt -s nullglob
targets=(build-fuzz/fuzz/*_fuzz)
# One target per core at a time: each is a single process.
parallel="${FUZZ_JOBS:-$(nproc)}"

fuzz_one() {
    local target="$1" name corpus log
    name=$(basename "$target")
    corpus="build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    # Hand-written seeds, and the inputs long runs found interesting (each
    # run's new finds stay in the build folder).
    local seeds=()
    [ -d "fuzz/seeds/$name" ] && seeds+=("fuzz/seeds/$name")
    [ -d "fuzz/corpus/$name" ] && seeds+=("fuzz/corpus/$name")
    log="build-fuzz/$name.log"
    if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        "$corpus" "${seeds[@]}" >"$log" 2>&1; then
        return 1
    fi
}

running=()
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
check() {
    # Waits for the oldest run and reports it; a failure ends the script.
    local pid="${running[0]%%:*}" target="${running[0]#*:}" log
    running=("${running[@]:1}")
    log="build-fuzz/$(basename "$target").log"
    if ! wait "$pid"; then
        tail -n 80 "$log"
        echo "fuzz target $(basename "$target") failed"
        exit 1
    fi
    echo "== fuzzed $(basename "$target") for ${seconds}s"
    tail -n 3 "$log"
}
for target in "${targets[@]}"; do
    [ ${#running[@]} -ge "$parallel" ] && check
    fuzz_one "$target" &
    running+=("$!:$target")
done
while [ ${#running[@]} -gt 0 ]; do check; done
