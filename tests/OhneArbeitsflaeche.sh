#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/programm.sh without a display, and with a DISPLAY that no X server
# answers: exit 0, the German note where the window program is built, the
# square and the sample line back as it was.
#   OhneArbeitsflaeche.sh PROGRAMM_SH BUILDORDNER
set -eu

# A display number that no server holds here.
Nummer=99
while [ -e "/tmp/.X11-unix/X$Nummer" ] || [ -e "/tmp/.X$Nummer-lock" ]; do
    Nummer=$((Nummer + 1))
done

for Fall in ohne unerreichbar; do
    if [ "$Fall" = ohne ]; then
        Ausgabe=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM bash "$1" "$2" </dev/null 2>&1) || { Status=$?
            echo "$Ausgabe"; echo "Status $Status ($Fall)" >&2; exit 1; }
        Hinweis="weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt"
    else
        Ausgabe=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$Nummer" bash "$1" "$2" </dev/null 2>&1) || { Status=$?
            echo "$Ausgabe"; echo "Status $Status ($Fall)" >&2; exit 1; }
        Hinweis="die Anzeige :$Nummer (DISPLAY) ist nicht erreichbar"
    fi
    echo "$Ausgabe"
    if [ -x "$2/app/quadratschrift" ]; then
        echo "$Ausgabe" | grep -q "braucht eine grafische Arbeitsfläche"
        echo "$Ausgabe" | grep -qF "$Hinweis"
    fi
    echo "$Ausgabe" | grep -qx "    \*VWXYZ\*"
    echo "$Ausgabe" | grep -qx "    EHKCDNUKCHRFMGNEGLHGHE"
    [ "$(echo "$Ausgabe" | grep -cx "    TECHNISCHEUNIVERSITAET")" -eq 1 ]
done
