#!/usr/bin/env bash
# Installs what building and testing need on Debian 12. Does nothing (and calls no
# package tool) when everything is already installed. Extra package names may be given
# as arguments, e.g. `bash scripts/setup.sh time` for the benchmarks.
set -euo pipefail

packages=(
    g++ cmake ninja-build
    # The test script compiles through ccache, so a second run rebuilds only what changed.
    ccache
    # The test script checks the formatting of every source file.
    clang-format
    qt6-base-dev qt6-base-dev-tools
    # Words spoken in the word book and the weak-word practice: Qt TextToSpeech and a voice.
    # Its CMake package and header also need the QML integration's.
    qt6-speech-dev qt6-declarative-dev qt6-speech-flite-plugin
    # The meanings of the words; the tests read the real dictionary too.
    edict
    # Caps Lock is read from the X server through Xlib (platform/X11KeyboardState.cpp).
    libx11-dev
    # libqt6gui6 carries the xcb and offscreen platform plugins; qt6-qpa-plugins the rest.
    libqt6gui6 qt6-qpa-plugins
    fonts-ipafont fonts-ipaexfont
    # The default Japanese fonts of many desktops: the text-fit tests run under both font sets.
    fonts-noto-cjk
    xvfb xauth xdotool x11-utils
    # A window manager for the placement test: frames come only once one has framed the window.
    openbox
    valgrind
    # The install check validates the desktop entry and the metainfo with these.
    desktop-file-utils appstream
    # ... and the package with Debian's own checker, the MIME type of the run detail files with
    # the shared MIME database and xdg-mime, and the manual pages with man.
    lintian shared-mime-info xdg-utils man-db
    # The fuzz build of the readers: clang and its libFuzzer and sanitizer runtimes.
    clang libclang-rt-14-dev
    "$@"
)

if ! command -v dpkg-query >/dev/null; then
    echo "setup: this script expects Debian 12 (dpkg-query not found)" >&2
    exit 1
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    if [[ $status != installed ]]; then
        missing+=("$package")
    fi
done
if ((${#missing[@]} == 0)); then
    exit 0
fi

as_root=()
if ((EUID != 0)); then
    if command -v sudo >/dev/null; then
        as_root=(sudo)
    else
        echo "setup: missing packages (${missing[*]}) and not root; install them or run as root" >&2
        exit 1
    fi
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
# Recommends would pull a GTK theme and other desktop pieces the build never uses.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
