#!/usr/bin/env bash
# End-to-end: the real program in a private X server, typed at with real key events.
#   1. a whole run: READY with Enter, the 400 characters, the result dialogs;
#   2. a run given up with Esc after a few misses, then a whole run in compact mode;
#   3. SIGTERM, after which the records must be on disk;
#   4. the program started on a run detail file, ended by SIGTERM while that file's window
#      is open: it must exit and free its data folder for the next start.
# Usage: typing_run.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
# shellcheck source=tests/e2e/session.sh
source "$here/session.sh"

session_begin e2e Xvfb xdotool xkbcomp
# shellcheck disable=SC2119  # no extra program arguments
session_start_program
echo "program running, window $main_window on $DISPLAY"

# --- 1. A whole run -------------------------------------------------------------------

ready_time=$EPOCHREALTIME
xdotool key Return
session_wait_line '^text ' 1 15 "run text after READY (Enter)"
text=$(session_run_text)
((${#text} == 400)) || session_fail "run text has ${#text} characters, not 400"
session_check_keymap "$text"

session_type "$text" 50
session_wait_line '^end ' 1 30 "end of the whole run"
typed_time=$EPOCHREALTIME

end_line=$(grep '^end ' "$hook" | head -n1)
read -r _ how total <<<"$end_line"
[[ ${how,,} == finished ]] || session_fail "the whole run ended as '$how'"

# The keys of the first run: the lines between its text and its end.
keys=$(awk '/^text /{n++} n==1 && /^key /{print $2, $3, $4} /^end /{exit}' "$hook")
# Checks, from the keys (position, program stamp ms, X server time ms):
# - 400 keys at positions 0 to 399, with stamps and X times that never go back;
# - the program's span from the first to the last key agrees with the X server's span
#   of the same keys (loosely: processing delays differ, the arithmetic must not);
# - the total (sum of the laps, from the GO tick) is at least that span and at most the
#   wall time from pressing Enter to the end of typing.
verdict=$(awk -v total="$total" -v wall="$(echo "$typed_time $ready_time" | awk '{print $1 - $2}')" '
    { n++; pos[n] = $1; stamp[n] = $2; ev[n] = $3 }
    END {
        if (n != 400) { print "expected 400 key lines, got " n; exit }
        for (i = 1; i <= n; i++) {
            if (pos[i] != i - 1) { print "key line " i " has position " pos[i]; exit }
            if (i > 1 && stamp[i] < stamp[i - 1]) { print "stamp goes back at key " i; exit }
            if (i > 1 && ev[i] < ev[i - 1]) { print "X time goes back at key " i; exit }
        }
        prog = (stamp[n] - stamp[1]) / 1000; x = (ev[n] - ev[1]) / 1000
        d = prog - x; if (d < 0) d = -d
        if (d > 1) { printf "program span %.3f s, X span %.3f s\n", prog, x; exit }
        if (total + 0.05 < prog) { printf "total %.3f s is below the key span %.3f s\n", total, prog; exit }
        if (total > wall + 0.05) { printf "total %.3f s exceeds the wall time %.3f s\n", total, wall; exit }
        printf "ok total %.3f s, key span %.3f s (X %.3f s), wall %.3f s\n", total, prog, x, wall
    }' <<<"$keys")
[[ $verdict == ok* ]] || session_fail "whole run: $verdict"
echo "whole run: ${verdict#ok }"

# A first run on an empty ranking is a new No. 1: the rank-in dialog, then the Top 15
# window and the run's detail window follow. The window is idle once they are closed.
session_close_dialogs
session_wait_idle 10 "idle window after the whole run"

# --- 2. A run given up with Esc -------------------------------------------------------

xdotool key Return
session_wait_line '^text ' 2 15 "second run text"
second=$(session_run_text)
# A letter the first position does not hold: a miss, three times over.
wrong=q
[[ ${second:0:1} == q ]] && wrong=z
session_type "$wrong$wrong$wrong" 50
xdotool key Escape
session_wait_line '^end ' 2 10 "end of the run given up"
read -r _ how _ <<<"$(grep '^end ' "$hook" | sed -n 2p)"
[[ ${how,,} =~ ^aborted(run)?$ ]] || session_fail "the run given up with Esc ended as '$how'"
session_wait_idle 10 "idle window after Esc"
echo "run given up: ok"

# --- 2b. A whole run in compact mode ---------------------------------------------------

xdotool key F2
sleep 0.3
read -r width _ < <(xdotool getwindowgeometry "$main_window" | awk '/Geometry/ { split($2, g, "x"); print g[1], g[2] }')
# 5220 + 270 twips at step 4, with no window manager to add a frame.
((width == 366)) || session_fail "the compact window is $width pixels wide, not 366"
xdotool key Return
session_wait_line '^text ' 3 15 "compact run text"
compact=$(session_run_text)
session_type "$compact" 20
session_wait_line '^end ' 3 30 "end of the compact run"
read -r _ how _ <<<"$(grep '^end ' "$hook" | sed -n 3p)"
[[ ${how,,} == finished ]] || session_fail "the compact run ended as '$how'"
# Only the one-line result dialog follows a compact run.
session_close_dialogs
session_wait_idle 10 "idle window after the compact run"
xdotool key F2
sleep 0.3
echo "compact run: ok"

# --- 3. Shutdown ----------------------------------------------------------------------

status=0
session_terminate_program || status=$?
((status == 0)) || session_fail "the program exited with status $status after SIGTERM"

[[ -f $data/ComEW.pql ]] || session_fail "ComEW.pql was not written"
lines=$(wc -l <"$data/ComEW.pql")
((lines == 418)) || session_fail "ComEW.pql has $lines lines, not 418"
[[ -s $data/Time1500.log ]] || session_fail "Time1500.log is missing or empty"
# The ranked run carries today's date (or yesterday's, around midnight).
grep -aqE "$(date +%y.%m.%d)|$(date -d yesterday +%y.%m.%d)" "$data/Time1500.log" ||
    session_fail "Time1500.log holds no run dated today"
# Only a shutdown appends the start-up log line.
compgen -G "$data/EW起動ログ/*Boot.txt" >/dev/null || session_fail "no start-up log after shutdown"
[[ ! -e $data/Detail.txt ]] || session_fail "Detail.txt was left behind after shutdown"
echo "shutdown: ok"

# --- 4. A run detail file's window, ended by SIGTERM -----------------------------------

cp "$data/Dtld1500.log" "$work/Dtld1500.log"
session_start_program "$work/Dtld1500.log"
for ((i = 0; i < 200; i++)); do
    [[ -n $(session_other_windows) ]] && break
    sleep 0.05
done
[[ -n $(session_other_windows) ]] || session_fail "no window for the run detail file"
status=0
session_terminate_program || status=$?
((status == 0)) || session_fail "the run detail file's program exited with status $status after SIGTERM"
# The data folder is free again: the next start reaches its idle window.
session_start_program
session_terminate_program
echo "run detail file and SIGTERM: ok"
