#!/usr/bin/env bash
# Builds with warnings as errors and runs every test (unit, window and the end-to-end
# test in a virtual X server), then builds again with the address and undefined-behaviour
# sanitizers and runs the suite once more. Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs=2
step() { printf '\n== %s (%ds)\n' "$1" "$SECONDS"; }

step "setup"
bash scripts/setup.sh

step "build (warnings as errors)"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPICORANT_WERROR=ON
cmake --build build-test -j"$jobs"

step "tests"
(cd build-test && ctest --output-on-failure -j"$jobs")

step "build (sanitizers)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPICORANT_WERROR=ON -DPICORANT_SANITIZE=ON
cmake --build build-asan -j"$jobs"

step "tests (sanitizers)"
# Leaks are reported by Qt's own caches at exit too; the run ends at the first real error.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j"$jobs")

step "all tests passed"
