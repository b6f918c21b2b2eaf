#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the window program of the build folder where a desktop runs:
#   tools/programm.sh BUILDORDNER [ARGUMENTE...]
# Without one (no DISPLAY, no WAYLAND_DISPLAY, as on a server or in a plain
# terminal session, or a DISPLAY that can't be reached) it says so in German and shows what the program does
# with the filter quadratschrift-cli on a short sample: the square, one line
# encoded and decoded again.
set -euo pipefail
Bau=${1:?Aufruf: tools/programm.sh BUILDORDNER [ARGUMENTE...]}
shift
Fenster=$Bau/app/quadratschrift
Filter=$Bau/cli/quadratschrift-cli

# Whether the X display of DISPLAY answers: Qt would end in an abort
# otherwise. Without xdpyinfo (x11-utils) a local display is looked for by
# its socket; any other is taken as reachable.
AnzeigeErreichbar() {
    if command -v xdpyinfo >/dev/null; then
        timeout 10 xdpyinfo >/dev/null 2>&1
        return
    fi
    case $DISPLAY in
        :* | unix:*)
            Nummer=${DISPLAY#*:}
            [ -S "/tmp/.X11-unix/X${Nummer%%.*}" ] ;;
        *) return 0 ;;
    esac
}

if [ -x "$Fenster" ]; then
    if [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; then
        exec "$Fenster" "$@"
    elif [ -n "${DISPLAY:-}" ] && AnzeigeErreichbar; then
        exec "$Fenster" "$@"
    fi
fi

if [ -x "$Fenster" ] && [ -n "${DISPLAY:-}" ]; then
    echo "Das Fensterprogramm $Fenster braucht eine grafische Arbeitsfläche:"
    echo "die Anzeige $DISPLAY (DISPLAY) ist nicht erreichbar. Auf einem Desktop"
    echo "startet tools/start.sh das Fenster."
elif [ -x "$Fenster" ]; then
    echo "Das Fensterprogramm $Fenster braucht eine grafische Arbeitsfläche:"
    echo "weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt. Auf einem Desktop startet"
    echo "tools/start.sh das Fenster."
else
    echo "Das Fensterprogramm wurde nicht gebaut (es braucht Qt 6 Widgets)."
fi
echo
echo "Dieselbe Arbeit zeigt hier der Filter $Filter an einem kurzen Beispiel."
Beispiel=TECHNISCHEUNIVERSITAET
echo
echo "Das Quadrat der Standardmatrix mit seinem Rand (quadratschrift-cli -t):"
"$Filter" -t | tr -d '\r' | sed 's/^/    /'
echo
echo "Eine Zeile verschlüsselt (echo $Beispiel | quadratschrift-cli):"
Geheim=$(echo "$Beispiel" | "$Filter" | tr -d '\r')
echo "    $Geheim"
echo
echo "und wieder entschlüsselt (echo $Geheim | quadratschrift-cli -d):"
echo "$Geheim" | "$Filter" -d | tr -d '\r' | sed 's/^/    /'
echo
echo "Alles Weitere: $Filter --help"
