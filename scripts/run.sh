#!/usr/bin/env bash
# Builds the program (installing what is missing first) and starts it. Arguments are
# passed on to the program, e.g. `bash scripts/run.sh --data-dir ~/typing`.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target picorant
exec build/picorant "$@"
