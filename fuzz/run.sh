#!/usr/bin/env bash
# Runs every fuzz harness for a while on a working copy of its seed corpus and prints, per
# harness, the executions, executions per second, crashes (with the files that reproduce them)
# and the size the corpus grew to. The seeds in the repository are left as they are.
# Usage: bash fuzz/run.sh [seconds per harness, default 600]
#   (builds the clang fuzz build in build-fuzz-run; FUZZ_JOBS=n runs n harnesses at a time)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD
seconds=${1:-600}
jobs=${FUZZ_JOBS:-1}
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds < 1)); then
    echo "usage: bash fuzz/run.sh [seconds per harness]" >&2
    exit 2
fi

bash scripts/setup.sh
build=$root/build-fuzz-run
build_log=$(mktemp)
harnesses=$(sed -n '/^set(PICORANT_FUZZ_HARNESSES/,/)/p' fuzz/CMakeLists.txt |
    sed 's/^set(PICORANT_FUZZ_HARNESSES//' | tr -d '()' | xargs)
targets=()
for harness in $harnesses; do targets+=("fuzz_$harness"); done
if ! { CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPICORANT_FUZZ=ON -DPICORANT_TESTS=OFF &&
    cmake --build "$build" -j2 --target "${targets[@]}"; } >"$build_log" 2>&1; then
    cat "$build_log" >&2
    echo "fuzz: the build failed" >&2
    exit 1
fi
rm -f "$build_log"

work=$(mktemp -d "${TMPDIR:-/tmp}/picorant-fuzz.XXXXXX")
echo "fuzz: $seconds s per harness; corpora, logs and crash files in $work"

run_one() {
    local harness=$1 dir=$work/$1
    mkdir -p "$dir/corpus" "$dir/artifacts"
    cp -r "$root/fuzz/corpus/$harness/." "$dir/corpus/"
    # Leaks and UB end the run like a crash; -fork keeps going after a crash to find more.
    "$build/fuzz/fuzz_$harness" -max_total_time="$seconds" -fork=1 -ignore_crashes=1 -ignore_ooms=1 \
        -ignore_timeouts=1 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$dir/artifacts/" "$dir/corpus" >"$dir/log.txt" 2>&1 || true
}

summary() {
    local harness=$1 dir=$work/$1
    # The fork mode's last status line holds the totals:
    #   "#N: cov: C ft: F corp: K exec/s E oom/timeout/crash: 0/0/0 time: Ts job: J ..."
    local status execs speed crashes files size
    status=$(grep -E '^#[0-9]+: cov:' "$dir/log.txt" | tail -n1 || true)
    execs=$(sed -nE 's/^#([0-9]+):.*/\1/p' <<<"$status")
    speed=$(sed -nE 's/.*exec\/s:? ([0-9]+).*/\1/p' <<<"$status")
    crashes=$(sed -nE 's/.*oom\/timeout\/crash: ([0-9/]+).*/\1/p' <<<"$status")
    files=$(find "$dir/corpus" -type f | wc -l)
    size=$(du -sh "$dir/corpus" | cut -f1)
    printf '%-12s %12s %8s %15s %7s files %6s\n' "$harness" "${execs:-?}" "${speed:-?}" "${crashes:-?}" "$files" "$size"
}

pids=()
for harness in $harnesses; do
    run_one "$harness" &
    pids+=($!)
    if ((${#pids[@]} >= jobs)); then
        wait "${pids[0]}"
        pids=("${pids[@]:1}")
    fi
done
wait

printf '\n%-12s %12s %8s %15s %13s %6s\n' harness executions exec/s oom/timeout/crash corpus size
for harness in $harnesses; do summary "$harness"; done
found=$(find "$work" -path '*/artifacts/*' -type f | sort)
if [[ -n $found ]]; then
    printf '\ncrash files (reproduce with %s/fuzz/fuzz_<harness> FILE):\n%s\n' "$build" "$found"
fi
