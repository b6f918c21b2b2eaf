#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The window program outside a desktop: --help and --version answer on
# standard output; without a display, and with a DISPLAY that no X server
# answers, a German message on standard error and exit status 1, not Qt's
# English text and its abort.
#   OhneAnzeige.sh PROGRAMM VERSION
set -u
Programm=$1
Version=$2
Ordner=$(mktemp -d)
trap 'rm -rf "$Ordner"' EXIT

# A display number that no server holds here.
Nummer=99
while [ -e "/tmp/.X11-unix/X$Nummer" ] || [ -e "/tmp/.X$Nummer-lock" ]; do
    Nummer=$((Nummer + 1))
done

Fehler=0
# Fall NAME STATUS ANZEIGE ARGUMENTE...: runs the program with ANZEIGE as
# DISPLAY (empty: none) and no other platform, and checks its status.
Fall() {
    Name=$1 Soll=$2 Anzeige=$3
    shift 3
    if [ -n "$Anzeige" ]; then
        env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$Anzeige" "$Programm" "$@" >"$Ordner/aus" 2>"$Ordner/fehler" </dev/null
    else
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$Programm" "$@" >"$Ordner/aus" 2>"$Ordner/fehler" </dev/null
    fi
    Status=$?
    if [ "$Status" -ne "$Soll" ]; then
        echo "$Name: Status $Status statt $Soll"; cat "$Ordner/aus" "$Ordner/fehler"; Fehler=1
    fi
}
Enthaelt() {  # Enthaelt NAME DATEI TEXT
    grep -qF -- "$3" "$Ordner/$2" || { echo "$1: „$3“ fehlt in $2:"; cat "$Ordner/$2"; Fehler=1; }
}
Leer() {  # Leer NAME DATEI
    [ ! -s "$Ordner/$2" ] || { echo "$1: $2 ist nicht leer:"; cat "$Ordner/$2"; Fehler=1; }
}

for Anzeige in "" ":$Nummer"; do
    Fall "--help $Anzeige" 0 "$Anzeige" --help
    Enthaelt "--help $Anzeige" aus "Aufruf: quadratschrift [-h|--help] [--version]"
    Leer "--help $Anzeige" fehler
    [ "$(awk '{ if (length($0) > m) m = length($0) } END { print m }' "$Ordner/aus")" -le 80 ] ||
        { echo "--help: eine Zeile ist länger als 80 Zeichen"; Fehler=1; }
    Fall "-h $Anzeige" 0 "$Anzeige" -h
    Enthaelt "-h $Anzeige" aus "Aufruf: quadratschrift"

    Fall "--version $Anzeige" 0 "$Anzeige" --version
    [ "$(head -n 1 "$Ordner/aus")" = "quadratschrift (Quadratschrift) $Version" ] ||
        { echo "--version:"; cat "$Ordner/aus"; Fehler=1; }
    Enthaelt "--version $Anzeige" aus "Lizenz GPLv3+"
    Leer "--version $Anzeige" fehler

    Fall "ohne Arbeitsfläche $Anzeige" 1 "$Anzeige"
    Leer "ohne Arbeitsfläche $Anzeige" aus
    Enthaelt "ohne Arbeitsfläche $Anzeige" fehler \
        "quadratschrift: Das Fensterprogramm braucht eine grafische Arbeitsfläche: "
    if [ -n "$Anzeige" ]; then
        Enthaelt "unerreichbar" fehler "die Anzeige $Anzeige (DISPLAY) ist nicht erreichbar."
    else
        Enthaelt "ohne" fehler "weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt."
    fi
    # None of Qt's own English lines.
    if grep -qE 'qt\.qpa|This application|Aborted' "$Ordner/fehler"; then
        echo "Qts Text in der Meldung:"; cat "$Ordner/fehler"; Fehler=1
    fi
done
exit $Fehler
