#!/usr/bin/env bash
# Benchmarks: prints figures, asserts nothing. Not part of the test suite.
#   a. whole runs typed by xdotool in Xvfb at 50 and 20 ms per key: how far the program's
#      key intervals stray from the X server's event times;
#   b. the key path in process (offscreen): time and instructions of one keystroke;
#   c. start-up to the idle window, and peak memory;
#   d. the rank of a run among years of logged runs (its own figures, printed as they come);
#   e. offscreen, on a full ranking: the last key of a run to the rank-in dialog on screen,
#      the Top 99 export, and opening the record detail window;
#   f. the history windows: the daily history on a 2,000-line day, the start-up log on a
#      1,000-line month, and the heavy-user fetch over 300,000 history lines;
#   g. the word book on 1500 noted entries and its search, the weak-word practice on full
#      files, and the dictionary list editor on 500 dictionaries;
#   h. the overall results window, the national ranking viewer on 5,000 participants and the
#      record entry window.
#   i. the daily backup at start-up on four full sets.
#   j. the record check (--check) over four full sets and 300,000 history lines.
#   k. memory and time on a 157 MB run detail file (read, save, read again) and a 300 MB history file.
#   l. the progress chart over 300,000 history lines, first and second opening in a process.
#   m. the meanings from the desktop's EDICT dictionary: the index's build and memory, one lookup,
#      and the share of each built-in set with a meaning.
# Usage: bash bench/run.sh   (builds a Release tree in build-bench)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD

bash scripts/setup.sh
build_log=$(mktemp)
if ! { cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPICORANT_TESTS=OFF -DPICORANT_BENCH=ON &&
    cmake --build build-bench -j2 --target picorant bench_keypath bench_rankinhistory \
        bench_rankin bench_top99export bench_detailwindow bench_allrireki \
        bench_startuplogwindow bench_heavyuser bench_wordbook bench_weakdrill \
        bench_jishourl bench_sougou bench_webrkg bench_soufu bench_backup bench_check \
        bench_largefiles bench_progresschart bench_meanings; } >"$build_log" 2>&1; then
    cat "$build_log" >&2
    echo "bench: the build failed" >&2
    exit 1
fi
rm -f "$build_log"

program=$root/build-bench/picorant
keypath=$root/build-bench/bench/bench_keypath
# shellcheck source=tests/e2e/session.sh
source "$root/tests/e2e/session.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/picorant-bench.XXXXXX")
cleanup() {
    session_stop
    rm -rf "$work"
}
trap cleanup EXIT

results=()
row() { results+=("$(printf '%-52s %s' "$1" "$2")"); }

session_private_environment
session_start_xvfb

# Each measurement gets a fresh program and data folder.
fresh_program() {
    session_stop_program_only
    rm -rf "$work/data"
    # shellcheck disable=SC2119  # no extra program arguments
    session_start_program
}
session_stop_program_only() {
    if [[ -n $program_pid ]] && kill -0 "$program_pid" 2>/dev/null; then
        kill -KILL "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    program_pid=""
}
peak_rss_mb() { awk '/^VmHWM:/ { printf "%.1f MB", $2 / 1024 }' "/proc/$program_pid/status"; }

# --- a. Typed runs --------------------------------------------------------------------

# xdotool's --delay is split between key down and key up and lands about half of it
# between key presses, so the figure asked for is doubled; the table shows the spacing
# the X server actually saw.
# A ranking file whose slot 100 holds the target J (26.25 s a lap), so that the pace dots tick.
write_target_ranking() {
    python3 - "$1" <<'PY'
import struct, sys
record = 44  # name, time, eight laps, misses, date: all empty
data = bytearray(110 * record)
struct.pack_into('<f', data, 100 * record + 6, 26.25)
open(sys.argv[1], 'wb').write(data)
PY
}

# A best run of 60 ms a key in the detail file, and the ghost turned on with its lap
# differences, so that the ghost's cell moves along with the pace dots.
write_ghost() {
    python3 - "$1/Dtld1500.log" <<'PY'
import struct, sys
def record(total, key_ms):
    texts = lambda n: b'\0\0' * n
    laps = [key_ms * 50 / 1000] * 8
    return (texts(400) + struct.pack('<400f', *([key_ms] * 400)) + struct.pack('<400i', *([0] * 400))
            + struct.pack('<400f', *([0] * 400)) + struct.pack('<f', total) + struct.pack('<8f', *laps)
            + struct.pack('<i', 0) + texts(201) + struct.pack('<i', 0))
empty = record(0, 0)
open(sys.argv[1], 'wb').write(empty + record(24.0, 60.0) + empty + empty)
PY
    printf '[Ghost]\nOn=true\nLapDifference=true\n' >"$1/picorant.ini"
}

for run in "normal 50" "normal 20" "compact 50" "compact 20"; do
    read -r mode spacing <<<"$run"
    if [[ $mode == compact ]]; then
        session_stop_program_only
        rm -rf "$work/data"
        mkdir -p "$work/data"
        write_target_ranking "$work/data/Time1500.log"
        write_ghost "$work/data"
        # shellcheck disable=SC2119
        session_start_program
        xdotool key F2
        sleep 0.3
    else
        fresh_program
    fi
    xdotool key Return
    session_wait_line '^text ' 1 15 "run text"
    text=$(session_run_text)
    session_type "$text" $((spacing * 2))
    session_wait_line '^end ' 1 60 "end of the run"
    read -r _ how total <<<"$(grep '^end ' "$hook" | head -n1)"
    # Per key: the program's interval minus the X server's interval for the same pair of
    # keys; over the run: the program's first-to-last span against the X span.
    figures=$(awk '/^key /{ n++; s[n] = $3; e[n] = $4 }
        END {
            for (i = 2; i <= n; i++) { d = (s[i] - s[i-1]) - (e[i] - e[i-1]); sum += d; sq += d * d }
            m = sum / (n - 1); sd = sqrt(sq / (n - 1) - m * m)
            ps = s[n] - s[1]; xs = e[n] - e[1]
            printf "%.2f %+.3f %.3f %.3f %d %.1f", sd, (ps - xs) * 100 / xs, ps / 1000, xs / 1000, n, xs / (n - 1)
        }' "$hook")
    read -r sd err pspan xspan nkeys mean <<<"$figures"
    label="run at ~$spacing ms/key"
    [[ $mode == compact ]] && label="compact run, pace dots and ghost, ~$spacing ms/key"
    row "$label: $how, total" "$total s ($nkeys keys, X mean spacing $mean ms)"
    row "$label: key interval - X interval, sd" "$sd ms"
    row "$label: first-to-last key span vs X" "$err % ($pspan s vs $xspan s)"
    [[ $run == "normal 20" ]] && row "peak RSS after a whole run (VmHWM)" "$(peak_rss_mb)"
done

# --- c. Start-up and memory -----------------------------------------------------------

startups=()
for i in {1..9}; do
    session_stop_program_only
    rm -rf "$work/data"
    mkdir -p "$work/data"
    hook="$work/hook.txt"
    : >"$hook"
    start=$EPOCHREALTIME
    "$program" --data-dir "$work/data" --test-hook "$hook" >"$work/program.log" 2>&1 &
    program_pid=$!
    until grep -qx idle "$hook"; do
        kill -0 "$program_pid" 2>/dev/null || session_fail "the program exited at start-up"
        sleep 0.002
    done
    # The first launch is cold (fonts, caches) and left out.
    ((i > 1)) && startups+=("$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f", (b - a) * 1000 }')")
done
median=$(printf '%s\n' "${startups[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
row "warm start-up to idle window, median of ${#startups[@]}" "$median ms (${startups[*]})"
row "peak RSS at the idle window (VmHWM)" "$(peak_rss_mb)"
session_stop

# --- b. Key path ----------------------------------------------------------------------

export QT_QPA_PLATFORM=offscreen
while IFS=$'\t' read -r name value; do
    row "key path: $name" "$value"
done < <("$keypath" --time 2>"$work/keypath.log" || { cat "$work/keypath.log" >&2; exit 1; })
while IFS=$'\t' read -r name value; do
    row "key path, compact + guide + dots: $name" "$value"
done < <("$keypath" --time --compact 2>"$work/keypath.log" || { cat "$work/keypath.log" >&2; exit 1; })
while IFS=$'\t' read -r name value; do
    row "$name" "$value"
done < <("$keypath" --apply-size 2>"$work/keypath.log" || { cat "$work/keypath.log" >&2; exit 1; })

for variant in "" --compact; do
    for mode in handler repaint; do
        out="$work/callgrind.$mode"
        valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out" \
            "$keypath" --callgrind "$mode" $variant >/dev/null 2>"$work/valgrind.log" ||
            { cat "$work/valgrind.log" >&2; continue; }
        ir=$(awk '/^totals:/ { t = $2 } /^summary:/ { s = $2 } END { print (t != "" ? t : s) }' "$out")
        row "callgrind: one correct key ($mode${variant:+, compact + guide + dots})" "$ir Ir"
    done
done

# --- d. Rank in history ---------------------------------------------------------------

rank_figures=$("$root/build-bench/bench/bench_rankinhistory" 2>&1 || true)
check_figures=$("$root/build-bench/bench/bench_check" 2>&1 || true)
large_figures=$("$root/build-bench/bench/bench_largefiles" 2>&1 || true)

# --- e. Rank-in dialog, Top 99 export, record detail window ---------------------------

for bench in rankin top99export detailwindow allrireki startuplogwindow heavyuser wordbook weakdrill jishourl sougou webrkg soufu \
    backup progresschart meanings; do
    while IFS=$'\t' read -r name value; do
        row "$name" "$value"
    done < <("$root/build-bench/bench/bench_$bench" 2>"$work/$bench.log" || { cat "$work/$bench.log" >&2; exit 1; })
done

printf '\n%-52s %s\n' "benchmark" "figure"
printf '%s\n' "${results[@]}"
printf '\n%s\n' "$rank_figures"
printf '\n%s\n' "$check_figures"
printf '\n%s\n' "$large_figures"
