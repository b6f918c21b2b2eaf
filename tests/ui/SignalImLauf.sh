#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SIGTERM while the window works on a large text: during Start it ends the
# program at once, by the signal, before Start is done; during Speichern it
# waits until the file is whole, and ends the program then, leaving no
# temporary file.
#   SignalImLauf.sh PROGRAMM
set -u
Ordner=$(mktemp -d /tmp/quadratschrift-signal-im-lauf-XXXXXX)
trap 'rm -rf "$Ordner"' EXIT
export HOME="$Ordner" XDG_RUNTIME_DIR="$Ordner" QT_QPA_PLATFORM=offscreen
s=0

env --default-signal=TERM "$1" Start >"$Ordner/start" 2>"$Ordner/fehler"
Ende=$?
[ "$Ende" -eq 77 ] && exit 77
if [ "$Ende" -ne 143 ] || [ "$(cat "$Ordner/start")" != "läuft" ]; then
    echo "SIGTERM during Start: status $Ende, said: $(cat "$Ordner/start")" >&2
    cat "$Ordner/fehler" >&2
    s=1
fi

mkdir "$Ordner/ziel"
env --default-signal=TERM "$1" Speichern "$Ordner/ziel/aus.txt" >"$Ordner/speichern" 2>"$Ordner/fehler"
Ende=$?
Groesse=$(stat -c %s "$Ordner/ziel/aus.txt" 2>/dev/null || echo 0)
# 8 Mi lines of one character and CR LF.
if [ "$Ende" -ne 143 ] || [ "$(cat "$Ordner/speichern" | tr '\n' ' ')" != "läuft fertig " ] \
   || [ "$Groesse" -ne $((3 * 8388608)) ] || [ "$(ls -A "$Ordner/ziel")" != "aus.txt" ]; then
    echo "SIGTERM during Speichern: status $Ende, said: $(cat "$Ordner/speichern"), file of $Groesse bytes," \
         "folder: $(ls -A "$Ordner/ziel")" >&2
    cat "$Ordner/fehler" >&2
    s=1
fi
exit $s
