#!/usr/bin/env bash
# Builds with warnings as errors and runs every test (unit, window and the end-to-end
# test in a virtual X server), then builds again with the address and undefined-behaviour
# sanitizers and runs the suite once more; last, builds the program and the fuzz harnesses with
# clang and the fuzz instrumentation and replays each reader's fuzz corpus. Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs=2
step() { printf '\n== %s (%ds)\n' "$1" "$SECONDS"; }
# The suite in a build folder; on a failure the failing checks are repeated at the very end, where
# a log cut to its head and tail still shows them.
run_tests() {
    if (cd "$1" && ctest --output-on-failure -j"$jobs"); then
        return 0
    fi
    printf '\n== what failed in %s\n' "$1"
    # Each finding with the test it came from and the four lines after it.
    awk '/^[0-9]+\/[0-9]+ Testing: / { test = $3 }
         /^(FAIL!|FAILED:|XPASS|QFATAL)|ERROR: [A-Za-z]+Sanitizer|runtime error:|Subprocess aborted|\*\*\*Timeout/ {
             print "[" test "] " $0; after = 4; next }
         after > 0 { print; after-- }' "$1/Testing/Temporary/LastTest.log" | head -n 120 || true
    return 1
}

step "setup"
bash scripts/setup.sh

step "formatting"
# Every source file as `cmake --build build-test --target format` leaves it.
sources=()
while IFS= read -r -d '' file; do
    sources+=("$file")
done < <(find main.cpp platform storage practice records analysis scores wordbook app ui tests fuzz bench \
    \( -name '*.cpp' -o -name '*.h' \) -print0)
clang-format --dry-run --Werror "${sources[@]}"

# ccache (scripts/setup.sh installs it) keeps what was compiled for the next run of the script.
launcher=
if command -v ccache >/dev/null; then
    launcher=ccache
    # Objects built on a precompiled header are cached only when ccache ignores its time stamps.
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
fi

step "build (warnings as errors)"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPICORANT_WERROR=ON \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher"
cmake --build build-test -j"$jobs"

step "tests"
run_tests build-test

step "build (sanitizers)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPICORANT_SANITIZE=ON \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher"
cmake --build build-asan -j"$jobs"

step "tests (sanitizers)"
export UBSAN_OPTIONS=print_stacktrace=1
# Leak checking needs ptrace, which some containers forbid: probe it on an empty program.
probe=$(mktemp -d)
echo 'int main() { return 0; }' | g++ -fsanitize=address -x c++ - -o "$probe/probe"
if ! "$probe/probe" >/dev/null 2>&1; then
    echo "leak checking is not available here; running without it"
    export ASAN_OPTIONS=detect_leaks=0
fi
rm -rf "$probe"
run_tests build-asan

step "build (clang, fuzz harnesses)"
# The program, its windows and the harnesses with clang and libFuzzer's instrumentation; only
# the harnesses and the logic they drive are optimised (fuzz/CMakeLists.txt): here the harnesses
# only replay their seed corpora (fuzz/run.sh fuzzes for real).
# The tests are left out to keep the step short; they are built and run twice above. Without
# precompiled headers: this build shows that every file includes what it uses.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE= -DPICORANT_FUZZ=ON -DPICORANT_WERROR=ON \
    -DPICORANT_TESTS=OFF -DPICORANT_PCH=OFF -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher"
cmake --build build-fuzz -j"$jobs"

step "fuzz corpora replayed"
# Each harness runs every file of its corpus once; a harness or a corpus without the other fails.
harnesses=()
for file in build-fuzz/fuzz/fuzz_*; do
    [[ -f $file && -x $file ]] && harnesses+=("$file")
done
corpora=(fuzz/corpus/*/)
if ((${#corpora[@]} == 0)) || ((${#harnesses[@]} != ${#corpora[@]})); then
    echo "fuzz: ${#harnesses[@]} harnesses built for ${#corpora[@]} corpora" >&2
    exit 1
fi
replay_log=$(mktemp)
for corpus in "${corpora[@]}"; do
    harness=build-fuzz/fuzz/fuzz_$(basename "$corpus")
    if [[ ! -x $harness ]] || ! "$harness" -runs=0 "$corpus" >"$replay_log" 2>&1; then
        cat "$replay_log" >&2
        echo "fuzz: $harness failed on $corpus" >&2
        exit 1
    fi
    echo "$(basename "$corpus"): $(tail -n 1 "$replay_log")"
done
rm -f "$replay_log"

step "all tests passed"
