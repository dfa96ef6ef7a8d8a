#!/usr/bin/env bash
# Installs the Debian package into a fresh Debian 12 (bookworm) root made with debootstrap,
# and runs it there: version, help, a start in a private X server ended by SIGTERM, and the
# record check of what it saved. Needs root and the network to the Debian mirror (about
# 300 MB); not part of the test script for that reason.
# Usage: scripts/try-package.sh PACKAGE.deb [ROOT-FOLDER]
set -euo pipefail
deb=$(realpath "$1")
root=${2:-$(mktemp -d /var/tmp/picorant-bookworm.XXXXXX)}
command -v debootstrap >/dev/null || apt-get install -y debootstrap
[[ -x $root/bin/bash ]] || debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
cp /etc/resolv.conf "$root/etc/"
cp "$deb" "$root/tmp/picorant.deb"
mount -t proc proc "$root/proc"
trap 'umount "$root/proc"' EXIT
chroot "$root" bash -euc 'apt-get update -q
DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/picorant.deb xvfb >/dev/null
export HOME=/tmp/home; mkdir -p "$HOME"
picorant --version
picorant --help >/dev/null
folder="/tmp/データ フォルダ"; rm -rf "$folder"; mkdir -p "$folder"
Xvfb :5 -screen 0 1280x1024x24 >/tmp/xvfb.log 2>&1 & xvfb=$!
sleep 2
DISPLAY=:5 picorant --data-dir "$folder" >/tmp/picorant.log 2>&1 & program=$!
sleep 4
kill -0 $program || { cat /tmp/picorant.log; echo "the program did not stay up"; exit 1; }
kill -TERM $program; wait $program
kill $xvfb 2>/dev/null || true
(($(wc -l <"$folder/ComEW.pql") == 418))
picorant --check --data-dir "$folder"
echo "the package installs and runs on Debian 12"'
