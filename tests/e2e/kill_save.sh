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

session_begin kill Xvfb xdotool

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
    session_find_main_window
}

# Answers the topmost dialog of the program, if any, with Enter. False when there was none.
answer_dialog() {
    local window
    window=$(session_other_windows | tail -n1)
    [[ -n $window ]] || return 1
    xdotool windowfocus "$window" 2>/dev/null || true
    xdotool key Return 2>/dev/null || true
}

# Waits for the program to end, answering any dialog; $1 seconds at most. Sets `ended` to the
# exit status.
wait_end() {
    local seconds=$1 i
    for ((i = 0; i < seconds * 10; i++)); do
        kill -0 "$program_pid" 2>/dev/null || break
        answer_dialog || true
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && session_fail "the program did not end within $seconds s"
    ended=0
    wait "$program_pid" || ended=$?
    program_pid=""
}

# Waits until the program has ended or has saved nothing more for 2 s with no dialog open,
# answering dialogs meanwhile.
settle() {
    local quiet=0 count last=-1
    while ((quiet < 20)) && kill -0 "$program_pid" 2>/dev/null; do
        count=$(grep -c '^save ' "$hook" || true)
        if answer_dialog || ((count != last)); then
            quiet=0
        else
            quiet=$((quiet + 1))
        fi
        last=$count
        sleep 0.1
    done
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

# Ends the shutdown or the run that makes the program save: SIGTERM, or a whole run typed.
shut_down() {
    kill -TERM "$program_pid"
}
finish_run() {
    local i
    xdotool key Return
    for ((i = 0; i < 300; i++)); do
        grep -q '^text ' "$hook" && break
        kill -0 "$program_pid" 2>/dev/null || return 0
        sleep 0.05
    done
    session_type "$(session_run_text)" 4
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
finish_run
settle
shut_down
wait_end 60
((ended == 0)) || session_fail "the first program ended with status $ended"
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

# --- Kills -----------------------------------------------------------------------------------------

# Counts the save steps that $2 makes on a copy of the known records, then for each of them
# (every `stride`-th) starts the program on a fresh copy, kills it right after that step and
# verifies what is left. $1 names the save.
kill_at_each_step() {
    local what=$1 action=$2 first last n kills=0 trial="$work/trial"
    rm -rf "$work/count" && cp -a "$base" "$work/count"
    start_on "$work/count" 0 || session_fail "the counting start ended early"
    first=$(grep -c '^save ' "$hook" || true)
    "$action"
    settle
    last=$(grep -c '^save ' "$hook" || true)
    kill -0 "$program_pid" 2>/dev/null && shut_down
    wait_end 60
    ((ended == 0)) || session_fail "$what: the counting program ended with status $ended"
    ((last > first)) || session_fail "$what: no save steps reported"
    for ((n = first + 1; n <= last; n += stride)); do
        rm -rf "$trial" && cp -a "$base" "$trial"
        start_on "$trial" "$n" || session_fail "$what, kill $n: the start ended early"
        "$action"
        wait_end 60
        ((ended == 137)) || session_fail "$what, kill $n: the program ended with status $ended, not by SIGKILL"
        verify_after_kill "$trial" "$what, kill after save step $n ($(grep '^save ' "$hook" | tail -n1))"
        kills=$((kills + 1))
    done
    echo "$what: killed at $kills of $((last - first)) save steps: ok"
}

kill_at_each_step "shutdown" shut_down
kill_at_each_step "finished run" finish_run
echo "kill during save: all fine"
