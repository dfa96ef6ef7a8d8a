#!/usr/bin/env bash
# End-to-end: the real program killed (SIGKILL) in the middle of its saves, at every step of
# the record-file layer in turn: while shutting down, and during the steps of a finished run.
# After each kill every record file must be the old one byte for byte or a complete new one,
# the record check must pass, and the next start must leave no temporary file behind.
# The data folder's path holds Japanese characters and spaces and is reached through a
# symbolic link; a second program on the same folder must refuse to start.
# Usage: kill_save.sh PROGRAM [STRIDE]   (STRIDE n: kill at every n-th step only)
set -euo pipefail

program=$(realpath "$1")
stride=${2:-1}
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
# shellcheck source=tests/e2e/session.sh
source "$here/session.sh"

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "FAILED: $tool is not installed (bash scripts/setup.sh)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/picorant-kill.XXXXXX")
cleanup() {
    session_stop
    rm -rf "$work"
}
trap cleanup EXIT

session_private_environment
export LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
session_start_xvfb

base="$work/記録 の フォルダ/base"
mkdir -p "$base"
ln -s "$work/記録 の フォルダ" "$work/link to データ"
hook="$work/hook.txt"

# Starts the program on folder $1, with PICORANT_TEST_KILL_AT_SAVE=$2 when given. Returns 1
# when the program ended (killed) before its window became idle.
start_on() {
    local folder=$1 kill_at=${2:-} i
    : >"$hook"
    if [[ -n $kill_at ]]; then
        PICORANT_TEST_KILL_AT_SAVE=$kill_at "$program" --data-dir "$folder" --test-hook "$hook" >>"$work/program.log" 2>&1 &
    else
        "$program" --data-dir "$folder" --test-hook "$hook" >>"$work/program.log" 2>&1 &
    fi
    program_pid=$!
    for ((i = 0; i < 1200; i++)); do
        grep -qx idle "$hook" && break
        kill -0 "$program_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    grep -qx idle "$hook" || session_fail "no idle window within 60 s"
    main_window=""
    for ((i = 0; i < 200; i++)); do
        main_window=$(xdotool search --all --onlyvisible --pid "$program_pid" --name '^ピコラント英単語' 2>/dev/null | head -n1 || true)
        [[ -n $main_window ]] && break
        sleep 0.05
    done
    [[ -n $main_window ]] || session_fail "no visible main window"
    session_focus "$main_window"
}

# Waits for the program to end, answering any dialog with Enter; $1 seconds at most. Sets
# `ended` to the exit status.
wait_end() {
    local seconds=$1 i window
    for ((i = 0; i < seconds * 10; i++)); do
        kill -0 "$program_pid" 2>/dev/null || break
        window=$(session_other_windows | tail -n1)
        if [[ -n $window ]]; then
            xdotool windowfocus "$window" 2>/dev/null || true
            xdotool key Return 2>/dev/null || true
        fi
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && session_fail "the program did not end within $seconds s"
    ended=0
    wait "$program_pid" || ended=$?
    program_pid=""
}

# Enter on READY, the whole run typed, the compact result answered.
type_run() {
    xdotool key Return
    session_wait_line '^text ' 1 15 "run text"
    session_type "$(session_run_text)" 4
}

# The record check over a folder; a temporary file left by the kill is the one finding allowed
# before the next start, which removes it.
check_folder() {
    local folder=$1 what=$2 report
    report=$("$program" --check --data-dir "$folder" 2>&1) && return 0
    report=$(grep -v '\.picorant-saving: ' <<<"$report" || true)
    [[ -z $report ]] || session_fail "$what: the record check failed: $report"
}

# Every file of the base folder is either untouched, or was replaced as a whole, or got
# exactly one whole line more; which of these the hook's save lines allow.
verify_after_kill() {
    local trial=$1 what=$2 file name rel
    while IFS= read -r -d '' file; do
        rel=${file#"$base"/}
        name=${file##*/}
        [[ $rel == バックアップ/* || $name == .picorant.lock ]] && continue
        if grep -qx "save $name rename" "$hook"; then
            continue # replaced: the record check below proves it complete
        fi
        if grep -qx "save $name write" "$hook" && ! grep -qx "save $name rename" "$hook" &&
            ! [[ -e "$trial/$rel.picorant-saving" ]] && [[ -e "$trial/$rel" ]] &&
            (($(stat -c %s "$trial/$rel") > $(stat -c %s "$file"))); then
            # An appended line: the old bytes, then one line ending in CR LF.
            cmp -s -n "$(stat -c %s "$file")" "$file" "$trial/$rel" ||
                session_fail "$what: $rel lost its old bytes"
            local added
            added=$(tail -c +"$(($(stat -c %s "$file") + 1))" "$trial/$rel" | od -An -c | tr -d ' \n')
            [[ $added == *'\r\n' && $(tail -c +"$(($(stat -c %s "$file") + 1))" "$trial/$rel" | wc -l) == 1 ]] ||
                session_fail "$what: $rel got more than one whole line"
            continue
        fi
        cmp -s "$file" "$trial/$rel" || session_fail "$what: $rel changed, though its save never reached the rename"
    done < <(find "$base" -type f -print0)
    check_folder "$trial" "$what"
    # The next start clears what the killed save left and reads everything.
    start_on "$trial" || session_fail "$what: the next start ended early"
    [[ -z $(find "$trial" -name '*.picorant-saving') ]] ||
        session_fail "$what: a temporary file is left after the next start"
    session_terminate_program || session_fail "$what: the next start did not shut down cleanly"
    check_folder "$trial" "$what, after the next start"
}

# --- The known records: a countdown of 0 s, compact mode, one finished run ---------------------

start_on "$base" || session_fail "the first start ended early"
xdotool key alt+o
sleep 0.3
xdotool key c
sleep 0.3
xdotool key 0
sleep 0.3
xdotool key F2
sleep 0.3
type_run
session_wait_line '^end ' 1 30 "end of the first run"
session_close_dialogs
session_wait_idle 10 "idle window after the first run"
session_terminate_program || session_fail "the first program did not shut down cleanly"
check_folder "$base" "the known records"
echo "known records: ok"

# A second program on the same folder (here through the link) refuses to start and says so.
start_on "$work/link to データ/base" || session_fail "the start through the link ended early"
"$program" --data-dir "$work/link to データ/base" >>"$work/program.log" 2>&1 &
second=$!
refusal=""
for ((i = 0; i < 200; i++)); do
    refusal=$(xdotool search --onlyvisible --pid "$second" 2>/dev/null | head -n1 || true)
    [[ -n $refusal ]] && break
    sleep 0.05
done
[[ -n $refusal ]] || session_fail "the second program showed no message"
xdotool windowfocus "$refusal" 2>/dev/null || true
xdotool key Return
status=0
wait "$second" || status=$?
((status == 0)) || session_fail "the second program ended with status $status"
kill -0 "$program_pid" 2>/dev/null || session_fail "the first program died when the second started"
session_terminate_program || session_fail "the program on the linked folder did not shut down cleanly"
echo "second program on the same folder: refused"

# --- Kills during the shutdown's saves ----------------------------------------------------------

# How many save steps the start and the shutdown take.
rm -rf "$work/count" && cp -a "$base" "$work/count"
start_on "$work/count" 0 || session_fail "the counting start ended early"
first=$(grep -c '^save ' "$hook" || true)
session_terminate_program || session_fail "the counting program did not shut down cleanly"
last=$(grep -c '^save ' "$hook" || true)
((last > first)) || session_fail "the shutdown reported no save steps"
kills=0
for ((n = first + 1; n <= last; n += stride)); do
    trial="$work/trial"
    rm -rf "$trial" && cp -a "$base" "$trial"
    start_on "$trial" "$n" || session_fail "kill $n: the start ended early"
    kill -TERM "$program_pid"
    wait_end 30
    ((ended == 137)) || session_fail "kill $n: the program ended with status $ended, not by SIGKILL"
    verify_after_kill "$trial" "shutdown, kill after save step $n ($(grep '^save ' "$hook" | tail -n1))"
    kills=$((kills + 1))
done
echo "shutdown: killed at $kills of $((last - first)) save steps: ok"

# --- Kills during a finished run's saves --------------------------------------------------------

rm -rf "$work/count" && cp -a "$base" "$work/count"
start_on "$work/count" 0 || session_fail "the counting start ended early"
first=$(grep -c '^save ' "$hook" || true)
type_run
session_wait_line '^end ' 1 30 "end of the counting run"
session_close_dialogs
session_wait_line '^idle$' 2 10 "idle window after the counting run"
# The text dump and the practice log are written after the window is idle again.
sleep 1
last=$(grep -c '^save ' "$hook" || true)
session_terminate_program || session_fail "the counting program did not shut down cleanly"
((last > first)) || session_fail "the finished run reported no save steps"
kills=0
for ((n = first + 1; n <= last; n += stride)); do
    trial="$work/trial"
    rm -rf "$trial" && cp -a "$base" "$trial"
    start_on "$trial" "$n" || session_fail "kill $n: the start ended early"
    xdotool key Return
    for ((i = 0; i < 300; i++)); do
        grep -q '^text ' "$hook" && break
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.05
    done
    if grep -q '^text ' "$hook"; then
        session_type "$(session_run_text)" 4
    fi
    wait_end 60
    ((ended == 137)) || session_fail "kill $n: the program ended with status $ended, not by SIGKILL"
    verify_after_kill "$trial" "finished run, kill after save step $n ($(grep '^save ' "$hook" | tail -n1))"
    kills=$((kills + 1))
done
echo "finished run: killed at $kills of $((last - first)) save steps: ok"
echo "kill during save: all fine"
