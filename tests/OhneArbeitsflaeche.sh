#!/bin/sh
# tools/programm.sh without a display: exit 0, the German note where the
# window program is built, the square and the sample line back as it was.
#   OhneArbeitsflaeche.sh PROGRAMM_SH BUILDORDNER
set -eu
Ausgabe=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM bash "$1" "$2" </dev/null 2>&1) || {
    echo "$Ausgabe"; echo "Status $?" >&2; exit 1; }
echo "$Ausgabe"
if [ -x "$2/app/quadratschrift" ]; then
    echo "$Ausgabe" | grep -q "braucht eine grafische Arbeitsfläche"
fi
echo "$Ausgabe" | grep -qx "    \*VWXYZ\*"
echo "$Ausgabe" | grep -qx "    EHKCDNUKCHRFMGNEGLHGHE"
[ "$(echo "$Ausgabe" | grep -cx "    TECHNISCHEUNIVERSITAET")" -eq 1 ]
