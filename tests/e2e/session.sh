# Drives the program in a private X server with real key events. Sourced by the
# end-to-end test and by the benchmarks.
#
# The caller sets:
#   work     an empty temporary folder (logs, the hook file and the data folder go here)
#   program  the path of the built program
# and calls session_stop from its EXIT trap. Functions fail through session_fail, which
# prints the hook file and the program's output before exiting.
# shellcheck shell=bash disable=SC2154  # work and program come from the caller

xvfb_pid=""
program_pid=""
main_window=""
hook=""
data=""

session_fail() {
    printf '\nFAILED: %s\n' "$*" >&2
    session_dump >&2
    exit 1
}

session_dump() {
    local file
    for file in "$hook" "$work/program.log" "$work/xvfb.log"; do
        [[ -n $file && -e $file ]] || continue
        printf -- '--- %s (last 40 lines)\n' "${file##*/}"
        tail -n 40 "$file" | cut -c1-200
    done
}

session_stop() {
    if [[ -n $program_pid ]] && kill -0 "$program_pid" 2>/dev/null; then
        kill -KILL "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    if [[ -n $xvfb_pid ]] && kill -0 "$xvfb_pid" 2>/dev/null; then
        kill -TERM "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    program_pid=""
    xvfb_pid=""
}

# The usual start of a test: fails unless the tools named are installed, makes the work
# folder (removed at exit, after the program and the server are stopped), keeps the program
# away from the user's data and starts the X server. $1 names the work folder.
session_begin() {
    local tag=$1 tool
    shift
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "FAILED: $tool is not installed (bash scripts/setup.sh)" >&2; exit 1; }
    done
    work=$(mktemp -d "${TMPDIR:-/tmp}/picorant-$tag.XXXXXX")
    trap 'session_stop; rm -rf "$work"' EXIT
    session_private_environment
    # In the sanitizer build: what the desktop libraries keep at exit is not ours to report.
    local here
    here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
    export LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
    session_start_xvfb
}

# Keeps the program away from the user's home, settings and caches.
session_private_environment() {
    mkdir -p "$work/home" "$work/runtime"
    chmod 700 "$work/runtime"
    export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
    unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
    export LANG=C.UTF-8 LC_ALL=C.UTF-8
    export QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=96
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS WAYLAND_DISPLAY
}

# Starts Xvfb on a display number it picks itself (-displayfd), so that parallel runs
# never collide, and exports DISPLAY once the server accepts connections.
session_start_xvfb() {
    local fdfile="$work/displayfd" i
    : >"$fdfile"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fdfile" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for ((i = 0; i < 200; i++)); do
        # The number is complete once its line ends.
        if (($(wc -l <"$fdfile") > 0)); then
            DISPLAY=":$(<"$fdfile")"
            export DISPLAY
            return 0
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || session_fail "Xvfb exited at start"
        sleep 0.05
    done
    session_fail "Xvfb did not report a display within 10 s"
}

# Fails unless the server's keymap holds a keysym for every character in $1, so that
# xdotool types them with real keys instead of remapping spare keycodes.
session_check_keymap() {
    local text=$1 keymap char sym i
    keymap=$(xkbcomp -xkb "$DISPLAY" - 2>/dev/null) || session_fail "cannot read the X keymap"
    local -A seen=()
    for ((i = 0; i < ${#text}; i++)); do
        char=${text:i:1}
        [[ -n ${seen[$char]:-} ]] && continue
        seen[$char]=1
        case $char in
            [a-zA-Z]) sym=$char ;;
            "'") sym=apostrophe ;;
            -) sym=minus ;;
            .) sym=period ;;
            ' ') sym=space ;;
            _) sym=underscore ;;
            *) session_fail "unexpected character '$char' in the run text" ;;
        esac
        grep -Eq "[[ ,]${sym}[], ]" <<<"$keymap" || session_fail "the X keymap has no key for '$char' ($sym)"
    done
}

# Starts the program with a fresh data folder and the test hook; extra arguments are
# passed on. Waits until its main window is shown and idle, then gives it the focus.
session_start_program() {
    data="$work/data"
    hook="$work/hook.txt"
    mkdir -p "$data"
    : >"$hook"
    "$program" --data-dir "$data" --test-hook "$hook" "$@" >"$work/program.log" 2>&1 &
    program_pid=$!
    session_wait_line '^idle$' 1 60 "the idle window"
    session_find_main_window
}

# Sets main_window to the program's visible window whose title starts with ピコラント英単語,
# and gives it the focus.
session_find_main_window() {
    local i
    main_window=""
    for ((i = 0; i < 200; i++)); do
        main_window=$(xdotool search --all --onlyvisible --pid "$program_pid" --name '^ピコラント英単語' 2>/dev/null | head -n1 || true)
        [[ -n $main_window ]] && break
        sleep 0.05
    done
    [[ -n $main_window ]] || session_fail "no visible window whose title starts with ピコラント英単語"
    session_focus "$main_window"
}

# Gives a window the keyboard focus. There is no window manager, so this sets the X input
# focus directly rather than asking for activation.
session_focus() {
    local window=$1 i
    for ((i = 0; i < 100; i++)); do
        xdotool windowfocus "$window" 2>/dev/null || true
        [[ $(xdotool getwindowfocus 2>/dev/null || true) == "$window" ]] && return 0
        sleep 0.05
    done
    session_fail "window $window does not take the focus"
}

# Waits until the hook file holds at least $2 lines matching the pattern $1, failing after
# $3 seconds or when the program exits. $4 names what is awaited, for the message.
session_wait_line() {
    local pattern=$1 count=$2 seconds=$3 what=$4 i
    for ((i = 0; i < seconds * 20; i++)); do
        (($(grep -Ec -- "$pattern" "$hook" || true) >= count)) && return 0
        if ! kill -0 "$program_pid" 2>/dev/null; then
            session_fail "the program exited while waiting for $what"
        fi
        sleep 0.05
    done
    session_fail "no $what within $seconds s"
}

# Waits until the window has reported that it is idle again, as the latest hook line.
session_wait_idle() {
    local seconds=$1 what=$2 i
    for ((i = 0; i < seconds * 20; i++)); do
        [[ $(tail -n1 "$hook") == idle ]] && return 0
        kill -0 "$program_pid" 2>/dev/null || session_fail "the program exited while waiting for $what"
        sleep 0.05
    done
    session_fail "no $what within $seconds s"
}

# The run text of the latest run, as the hook reported it at GO.
session_run_text() {
    grep '^text ' "$hook" | tail -n1 | cut -c6-
}

# Types text with real key events (XTEST) into the focused window, "_" with the space
# bar. Not given a window on purpose: xdotool would then send synthetic events that carry
# no server time.
session_type() {
    local text=$1 delay=$2
    xdotool type --delay "$delay" -- "${text//_/ }"
}

# The windows of the program that are visible besides the main window, topmost last.
session_other_windows() {
    xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx -- "$main_window" || true
}

# Closes the dialogs that follow a finished run: focuses the topmost one and answers it
# with Enter (or Esc when Enter does not close it), until only the main window has been
# visible for a second.
session_close_dialogs() {
    local quiet=0 tries=0 window answers=(Return Return Escape)
    while ((quiet < 10)); do
        window=$(session_other_windows | tail -n1)
        if [[ -z $window ]]; then
            quiet=$((quiet + 1))
            sleep 0.1
            continue
        fi
        quiet=0
        ((tries < 30)) || session_fail "the dialogs after the run do not close"
        session_focus "$window"
        echo "answering '$(xdotool getwindowname "$window" 2>/dev/null || true)' with ${answers[tries % 3]}"
        xdotool key "${answers[tries % 3]}"
        tries=$((tries + 1))
        sleep 0.3
    done
    session_focus "$main_window"
}

# Ends the program as a session manager would (SIGTERM: it saves and shuts down) and
# returns its exit status.
session_terminate_program() {
    local i status=0
    kill -TERM "$program_pid"
    for ((i = 0; i < 600; i++)); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$program_pid" 2>/dev/null; then
        session_fail "the program did not end within 30 s of SIGTERM"
    fi
    wait "$program_pid" || status=$?
    program_pid=""
    return "$status"
}
