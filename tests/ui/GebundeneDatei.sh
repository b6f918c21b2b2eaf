#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the main window's test GebundeneDatei in a mount namespace of its own,
# with a file mounted over another one (as /etc/hosts in a container): no new
# file can take the mounted one's place.
#   GebundeneDatei.sh TESTPROGRAMM
# Exits 77 (skipped) where no mount namespace can be had.
set -u
Ordner=$(mktemp -d /tmp/quadratschrift-gebunden-XXXXXX)
trap 'rm -rf "$Ordner"' EXIT
printf 'ALT\r\n' >"$Ordner/quelle.txt"
: >"$Ordner/ziel.txt"
unshare -rm sh -c 'mount --bind "$1/quelle.txt" "$1/ziel.txt" || exit 77
    QUADRATSCHRIFT_GEBUNDENE_DATEI="$1" exec "$2" GebundeneDatei' sh "$Ordner" "$1"
