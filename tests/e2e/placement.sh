#!/usr/bin/env bash
# End-to-end: the main window's place under a real window manager (openbox), which frames the
# window only after it is mapped. Three starts on one data folder, each ended by SIGTERM: the
# window comes back where it was, with no creeping by a title bar per start.
# Usage: placement.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
# shellcheck source=tests/e2e/session.sh
source "$here/session.sh"

session_begin e2e-place Xvfb xdotool xwininfo xprop openbox

openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
trap 'kill -TERM "$wm_pid" 2>/dev/null || true; session_stop; rm -rf "$work"' EXIT
for ((i = 0; i < 100; i++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || session_fail "openbox did not start"

root_window=$(xwininfo -root | awk '/Window id:/ {print $4; exit}')

# The client's place on the screen once the window manager has framed it and the place
# has settled. Frame extents alone do not prove it: the window manager answers the request
# for them before it maps and reparents the window, so the client must also sit in a frame
# (its parent is no longer the root), and the place must hold over half a second.
framed_place() {
    local i place parent last="" same=0
    for ((i = 0; i < 200; i++)); do
        parent=$(xwininfo -children -id "$main_window" 2>/dev/null | awk '/Parent window id:/ {print $4; exit}')
        if [[ -n $parent && $parent != "$root_window" ]] &&
            xprop -id "$main_window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; then
            place=$(xwininfo -id "$main_window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x "," y}')
            if [[ $place == "$last" ]]; then
                ((++same >= 5)) && { echo "$place"; return 0; }
            else
                same=0
            fi
            last=$place
        fi
        sleep 0.1
    done
    session_fail "the window was never framed, or its place never settled"
}

places=()
for start in 1 2 3; do
    # shellcheck disable=SC2119  # no extra program arguments
    session_start_program
    places+=("$(framed_place)")
    session_terminate_program || session_fail "start $start did not end cleanly"
done
echo "client places: ${places[*]}"
[[ ${places[0]} == "${places[1]}" && ${places[1]} == "${places[2]}" ]] ||
    session_fail "the window moved between starts: ${places[*]}"
echo "placement: all fine"
