#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the main window's test OhneRechte as nobody, where root's rights would
# stop nothing: root lays out files in a folder of its own under /tmp, which
# both can reach, and the test binary is copied there for nobody to run.
#   OhneRechte.sh TESTPROGRAMM
# Exits 77 (skipped) unless it runs as root with setpriv at hand.
set -eu
[ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null || exit 77

Ordner=$(mktemp -d /tmp/quadratschrift-ohne-rechte-XXXXXX)
trap 'rm -rf "$Ordner"' EXIT
chmod 0755 "$Ordner"
cp "$1" "$Ordner/"
Programm="$Ordner/$(basename "$1")"
chmod 0755 "$Programm"
# setpriv --reset-env leaves HOME at nobody's /nonexistent and no runtime folder.
install -d -o nobody -g nogroup -m 0700 "$Ordner/heim"

Daten="$Ordner/daten"
mkdir -m 0777 "$Daten"
printf 'GEHEIM\r\n' >"$Daten/geheim.txt"
chmod 0600 "$Daten/geheim.txt"
mkdir -m 0755 "$Daten/fremd"
printf 'ALT\r\n' >"$Daten/schreibgeschuetzt.txt"
chmod 0644 "$Daten/schreibgeschuetzt.txt"
mkdir -m 0755 "$Daten/fest"
printf 'ALT\r\n' >"$Daten/fest/offen.txt"
chmod 0666 "$Daten/fest/offen.txt"

setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env \
    env HOME="$Ordner/heim" XDG_RUNTIME_DIR="$Ordner/heim" LC_ALL=C.UTF-8 \
    QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=60000 \
    ASAN_OPTIONS="${ASAN_OPTIONS-}" UBSAN_OPTIONS="${UBSAN_OPTIONS-}" \
    QUADRATSCHRIFT_OHNE_RECHTE="$Daten" "$Programm" OhneRechte OhneRechteFesterOrdner
