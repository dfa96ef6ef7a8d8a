#!/usr/bin/env bash
# The built program on the terminal, with no display at all: --help (in English and in Japanese), an
# unknown option, --version, --meaning, --check on a good and on a spoiled data folder, and --export.
# A window would need the display and fail.
# Usage: console.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

work=$(mktemp -d "${TMPDIR:-/tmp}/picorant-console.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "console: $*" >&2
    exit 1
}

# In English, and in Japanese where the locale is (installed or not: only its name counts).
help=$(LC_ALL=C.UTF-8 "$program" --help) || fail "--help failed"
japanese=$(LC_ALL=ja_JP.UTF-8 "$program" --help 2>/dev/null) || fail "--help failed in Japanese"
for part in --data-dir --check --export --meaning --version '\[file\]'; do
    grep -q -- "$part" <<<"$help" || fail "--help does not list $part"
    grep -q -- "$part" <<<"$japanese" || fail "--help in Japanese does not list $part"
done
grep -q '^Usage: ' <<<"$help" || fail "--help is not in English: $help"
grep -q '^使い方: ' <<<"$japanese" || fail "--help is not in Japanese: $japanese"
status=0
err=$("$program" --frobnicate 2>&1 >/dev/null) || status=$?
[[ $status -eq 2 ]] || fail "an unknown option exited $status, not 2"
grep -q -- "unknown option '--frobnicate'" <<<"$err" && grep -q '^Usage: ' <<<"$err" ||
    fail "an unknown option said: $err"
version=$("$program" --version) || fail "--version failed"
[[ $version =~ ^picorant\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"

# A word's meanings from the system's dictionary, in UTF-8 whatever the locale, with no data folder
# yet; nothing for a word it lacks; a dictionary that the settings name but is missing is said on
# standard error.
meaning=$(LC_ALL=C "$program" --meaning apple --data-dir "$work/none") || fail "--meaning apple failed"
[[ $meaning == りんご* ]] || fail "--meaning apple printed '$meaning'"
[[ ! -e $work/none ]] || fail "--meaning created the data folder"
status=0
out=$("$program" --meaning qzxv --data-dir "$work/none") || status=$?
[[ $status -eq 1 && -z $out ]] || fail "--meaning of an unknown word exited $status and printed '$out'"
mkdir -p "$work/settings"
printf '[Meanings]\nDictionary=%s\n' "$work/settings/edict" >"$work/settings/picorant.ini"
status=0
err=$("$program" --meaning apple --data-dir "$work/settings" 2>&1 >/dev/null) || status=$?
[[ $status -eq 1 && $err == *"sudo apt install edict"* ]] ||
    fail "--meaning without its dictionary exited $status and said '$err'"

# A data folder of one ranking, all 110 places empty: 44 bytes each.
data="$work/データ フォルダ"
mkdir -p "$data"
head -c $((110 * 44)) /dev/zero >"$data/Time1500.log"
before=$(cd "$data" && find . -type f -exec sha256sum {} + | sort)

out=$("$program" --check --data-dir "$data") || fail "--check failed on a good folder: $out"
out=$("$program" --export "$work/csv" --data-dir "$data") || fail "--export failed: $out"
for name in ranking-1500.csv details-1500.csv practice-log.csv history.csv; do
    [[ -s $work/csv/$name ]] || fail "--export wrote no $name"
done

head -c 100 /dev/zero >"$data/DtldA-F.log"
status=0
out=$("$program" --check --data-dir "$data") || status=$?
[[ $status -eq 1 ]] || fail "--check exited $status on a short run detail file"
grep -q '^DtldA-F.log: ' <<<"$out" || fail "--check did not name the short file: $out"

rm "$data/DtldA-F.log"
after=$(cd "$data" && find . -type f -exec sha256sum {} + | sort)
[[ $before == "$after" ]] || fail "the data folder was written to"
echo "console: all fine"
