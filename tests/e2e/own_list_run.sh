#!/usr/bin/env bash
# End-to-end: a whole run on an own word list, in the real program in a private X server.
#   1. a first start makes the built-in set's files, which are kept aside;
#   2. the list file is put in "自分の単語", picked in the list window through the menu
#      (Alt+T, U, Enter), and the title shows its name;
#   3. a whole run of its words is typed, and the result dialogs are answered;
#   4. after SIGTERM: the list's own ranking, detail, letter-pair and weak-word files exist,
#      its history line carries its tag, the built-in sets' files are byte-identical, and
#      --check finds nothing wrong with the folder.
# Usage: own_list_run.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
# shellcheck source=tests/e2e/session.sh
source "$here/session.sh"

session_begin e2e-list Xvfb xdotool xkbcomp iconv sha1sum

# --- 1. The built-in set's files ----------------------------------------------------

# shellcheck disable=SC2119  # no extra program arguments
session_start_program
session_terminate_program || session_fail "the first start did not end cleanly"
builtin_files() {
    (cd "$data" && find . -maxdepth 1 -type f \( -name 'Time*' -o -name 'Dtld*' -o -name 'Bptn*' \
        -o -name 'Poor*' -o -name 'PastE.log' \) ! -name '*U[0-9a-f]*.log' | sort)
}
mapfile -t kept < <(builtin_files)
((${#kept[@]} >= 2)) || session_fail "the first start left ${#kept[@]} set files"
mkdir -p "$work/kept"
for file in "${kept[@]}"; do cp "$data/$file" "$work/kept/"; done

# --- 2. The list, picked in its window -------------------------------------------------

name="e2e 単語"
mkdir -p "$data/自分の単語"
words=(apple banana cherry grape lemon mango melon peach pear plum berry olive
    onion carrot potato tomato pepper garlic ginger radish spinach celery cabbage lettuce
    walnut almond peanut cashew hazel pecan)
# UTF-8 with a byte-order mark and CR LF, as a Windows editor writes it.
{ printf '\xef\xbb\xbf'; printf '%s\r\n' "${words[@]}"; } >"$data/自分の単語/$name.txt"

# shellcheck disable=SC2119
session_start_program
xdotool key alt+t
sleep 0.5
xdotool key u
list_window=""
for ((i = 0; i < 100; i++)); do
    list_window=$(xdotool search --all --onlyvisible --pid "$program_pid" --name '自分の単語リスト' 2>/dev/null | head -n1 || true)
    [[ -n $list_window ]] && break
    sleep 0.1
done
[[ -n $list_window ]] || session_fail "the list window did not open from 練習モード → 自分の単語リスト"
session_focus "$list_window"
# The window takes keys once Qt has seen it get the focus.
sleep 0.5
xdotool key Return
session_wait_line '^idle$' 2 15 "the idle window on the list"
session_find_main_window
title=$(xdotool getwindowname "$main_window")
[[ $title == *"$name"* ]] || session_fail "the title '$title' does not name the list"
echo "list in use: $title"

# --- 3. A whole run of its words ---------------------------------------------------------

xdotool key Return
session_wait_line '^text ' 1 15 "run text after READY"
text=$(session_run_text)
((${#text} == 400)) || session_fail "run text has ${#text} characters, not 400"
IFS=_ read -r -a drawn <<<"$text"
for ((i = 0; i < ${#drawn[@]} - 1; i++)); do
    [[ " ${words[*]} " == *" ${drawn[i]} "* ]] || session_fail "'${drawn[i]}' is not a word of the list"
done
session_check_keymap "$text"
session_type "$text" 40
session_wait_line '^end ' 1 40 "end of the run"
read -r _ how total <<<"$(grep '^end ' "$hook" | head -n1)"
[[ ${how,,} == finished ]] || session_fail "the run ended as '$how'"
session_close_dialogs
session_wait_idle 10 "idle window after the run"
session_terminate_program || session_fail "the program did not end cleanly"

# --- 4. Its files, and the built-in sets' untouched -----------------------------------------

part=U$(printf '%s' "$name" | sha1sum | cut -c1-16)
for prefix in Time Dtld Bptn Poor; do
    [[ -s $data/$prefix$part.log ]] || session_fail "no $prefix$part.log after the run"
done
tag=$(printf ' 自分０１' | iconv -f UTF-8 -t CP932)
grep -qaF -- "$tag" "$data"/EW全履歴/*t.txt || session_fail "no history line under the list's tag"
for file in "${kept[@]}"; do
    cmp -s "$work/kept/$file" "$data/$file" || session_fail "$file changed while practising the list"
done
[[ $(builtin_files | wc -l) == "${#kept[@]}" ]] || session_fail "a built-in set's file appeared"
# The record check passes the folder the program wrote itself, the list's files included.
report=$("$program" --check --data-dir "$data") || session_fail "--check fails on the folder the run wrote: $report"
echo "own list run: all fine (total $total s, files under $part)"
