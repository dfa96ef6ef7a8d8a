#!/usr/bin/env bash
# Validates the desktop entry and the metainfo with their own tools, installs the build into a
# DESTDIR and builds the Debian package, and checks that every file lands where it belongs: the
# MIME type of the run detail files with the program as their application (shared-mime-info,
# xdg-mime), the manual pages (man), the guide in UTF-8, and the package clean under lintian.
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
for tool in desktop-file-validate appstreamcli cpack dpkg-deb iconv update-mime-database \
    update-desktop-database xdg-mime gio man dpkg-parsechangelog lintian; do
    command -v "$tool" >/dev/null || fail "$tool is missing (run scripts/setup.sh)"
done

metainfo=io.github.picorant.picorant.metainfo.xml
files=(
    usr/bin/picorant
    usr/share/applications/picorant.desktop
    usr/share/icons/hicolor/scalable/apps/picorant.svg
    usr/share/metainfo/$metainfo
    usr/share/picorant/ReadMe.txt
    usr/share/mime/packages/io.github.picorant.picorant.xml
    usr/share/man/man1/picorant.1.gz
    usr/share/man/ja/man1/picorant.1.gz
    usr/share/doc/picorant/README.ja.txt
    usr/share/doc/picorant/copyright
    usr/share/doc/picorant/changelog.gz
)
mime=application/x-picorant-run-detail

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
grep -qx "MimeType=$mime;" "$work/root/usr/share/applications/picorant.desktop" || fail "desktop entry: MimeType"

# The guide as the program's text files are: code page 932, every line ended by CR LF.
guide=$work/root/usr/share/picorant/ReadMe.txt
iconv -f CP932 -t UTF-8 "$guide" >"$work/guide.utf8" || fail "ReadMe.txt is not code page 932"
grep -q 'ピコラント英単語' "$work/guide.utf8" || fail "ReadMe.txt does not name the program"
lines=$(tr -cd '\n' <"$guide" | wc -c)
crlf=$(grep -c $'\r$' "$guide" || true)
((lines > 20 && crlf == lines)) || fail "ReadMe.txt: $crlf of $lines lines end in CR LF"
# The guide as written, in UTF-8 with LF, in the documentation folder.
doc=$work/root/usr/share/doc/picorant
cmp -s <(tr -d '\r' <"$source/data/ReadMe.txt") "$doc/README.ja.txt" || fail "README.ja.txt is not the guide in UTF-8 with LF"

# The MIME type as a desktop finds it, from the installed folders only (plus the system's types,
# which *.log of text/x-log is one of). Without a desktop, xdg-mime asks file(1), which knows no
# shared-mime-info; on GNOME it asks gio, which reads XDG_DATA_DIRS.
share=$work/root/usr/share
mkdir -p "$work/files" "$work/data-home" "$work/config"
desktop() {
    XDG_CURRENT_DESKTOP=GNOME XDG_DATA_DIRS="$share:/usr/share" XDG_DATA_HOME="$work/data-home" \
        XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/config" GIO_USE_VFS=local "$@"
}
desktop update-mime-database "$share/mime" || fail "update-mime-database failed"
desktop update-desktop-database "$share/applications" || fail "update-desktop-database failed"
type_of() {
    head -c 100 /dev/zero >"$work/files/$1"
    desktop xdg-mime query filetype "$work/files/$1"
}
# The names the program opens, in either case; never every .log.
for name in Dtld1500.log DTLDQ-Z.LOG; do
    type=$(type_of $name)
    [[ $type == "$mime" ]] || fail "$name has the type '$type'"
done
type=$(type_of Boot.log)
[[ $type != "$mime" ]] || fail "Boot.log has the type $type"
[[ $(desktop xdg-mime query default $mime) == picorant.desktop ]] || fail "the program is not the default for $mime"

# The manual pages render without a warning and list every option of --help. The Japanese one needs
# a UTF-8 locale to print its characters.
options=$(ASAN_OPTIONS=detect_leaks=0 LC_ALL=C.UTF-8 "$build/picorant" --help | grep -oE '^  (-[a-z], )?--[a-z-]+' | grep -oE -- '--[a-z-]+')
[[ -n $options ]] || fail "no options in --help"
for page in man/man1/picorant.1.gz man/ja/man1/picorant.1.gz; do
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/$page" 2>"$work/man.log") || fail "man -l $page failed"
    [[ ! -s $work/man.log ]] || { cat "$work/man.log"; fail "$page: warnings"; }
    for option in $options; do
        grep -q -- "$option" <<<"$text" || fail "$page does not list $option"
    done
done

# Debian's copyright file, under the metainfo's licence, and the changelog of this version.
license=$(sed -n 's|.*<project_license>\(.*\)</project_license>.*|\1|p' "$source/data/$metainfo")
grep -qx "License: $license" "$doc/copyright" || fail "copyright: not under $license"
gunzip -c "$doc/changelog.gz" >"$work/changelog"
[[ $(dpkg-parsechangelog -l "$work/changelog" -S Version) == 2.2.0 ]] || fail "changelog: version"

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
# The dictionary and a voice are recommended only: the program runs without them.
recommends=$(dpkg-deb -f "$deb" Recommends)
for wanted in edict "qt6-speech-flite-plugin | qt6-speech-speechd-plugin"; do
    [[ $recommends == *"$wanted"* ]] || fail "package does not recommend $wanted"
done
[[ $depends != *edict* && $depends != *-plugin* ]] || fail "package depends on the dictionary or a voice: $depends"
# No error and no warning from lintian (it says it runs as root on standard error; that is no tag).
status=0
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || status=$?
if ((status != 0)) || grep -qE '^[EW]: ' "$work/lintian.log"; then
    cat "$work/lintian.log"
    fail "lintian: exit status $status"
fi
echo "install check: passed"
