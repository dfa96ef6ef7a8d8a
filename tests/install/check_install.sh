#!/usr/bin/env bash
# Validates the desktop entry and the metainfo with their own tools, installs the build into a
# DESTDIR and builds the Debian package, and checks that every file lands where it belongs.
# Fails, never skips, where a tool is missing: scripts/setup.sh installs them.
# Usage: check_install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "install check: $*" >&2
    exit 1
}
for tool in desktop-file-validate appstreamcli cpack dpkg-deb iconv; do
    command -v "$tool" >/dev/null || fail "$tool is missing (run scripts/setup.sh)"
done

metainfo=io.github.picorant.picorant.metainfo.xml
files=(
    usr/bin/picorant
    usr/share/applications/picorant.desktop
    usr/share/icons/hicolor/scalable/apps/picorant.svg
    usr/share/metainfo/$metainfo
    usr/share/picorant/ReadMe.txt
)

desktop-file-validate "$source/data/picorant.desktop" || fail "desktop entry does not validate"
appstreamcli validate --no-net --pedantic "$source/data/$metainfo" || fail "metainfo does not validate"

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" ||
    { cat "$work/install.log"; fail "cmake --install failed"; }
for file in "${files[@]}"; do
    [[ -f $work/root/$file ]] || fail "not installed: /$file"
done
[[ -x $work/root/usr/bin/picorant ]] || fail "/usr/bin/picorant is not executable"
extra=$(cd "$work/root" && find . -type f | sed 's|^\./||' | sort | comm -23 - <(printf '%s\n' "${files[@]}" | sort))
[[ -z $extra ]] || fail "installed files nobody asked for: $extra"
grep -qx 'Exec=picorant %f' "$work/root/usr/share/applications/picorant.desktop" || fail "desktop entry: Exec"

# The guide as the program's text files are: code page 932, every line ended by CR LF.
guide=$work/root/usr/share/picorant/ReadMe.txt
iconv -f CP932 -t UTF-8 "$guide" >"$work/guide.utf8" || fail "ReadMe.txt is not code page 932"
grep -q 'ピコラント英単語' "$work/guide.utf8" || fail "ReadMe.txt does not name the program"
lines=$(tr -cd '\n' <"$guide" | wc -c)
crlf=$(grep -c $'\r$' "$guide" || true)
((lines > 20 && crlf == lines)) || fail "ReadMe.txt: $crlf of $lines lines end in CR LF"

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$work/package/picorant_2.2.0_$(dpkg --print-architecture).deb
[[ -f $deb ]] || { ls "$work/package"; fail "no ${deb##*/}"; }
dpkg-deb -c "$deb" | tee "$work/contents"
for file in "${files[@]}"; do
    grep -q " \./$file\$" "$work/contents" || fail "not in the package: /$file"
done
dpkg-deb -f "$deb" Package Version Maintainer Depends
[[ $(dpkg-deb -f "$deb" Version) == 2.2.0 ]] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 fonts-ipafont-gothic; do
    [[ $depends == *"$needed"* ]] || fail "package does not depend on $needed"
done
echo "install check: passed"
