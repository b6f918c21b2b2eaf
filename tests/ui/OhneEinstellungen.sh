#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The window keeps no settings: a run with Laden and Speichern through the real
# dialogs leaves nothing in an empty home's configuration and data folders,
# and a settings file of Qt's that another program left is neither taken nor
# changed.
#   OhneEinstellungen.sh TESTPROGRAMM
set -eu
Programm=$1
Heim=$(mktemp -d "${TMPDIR:-/tmp}/quadratschrift-heim-XXXXXX")
trap 'rm -rf "$Heim"' EXIT
export HOME="$Heim" XDG_CONFIG_HOME="$Heim/.config" XDG_DATA_HOME="$Heim/.local/share"

"$Programm" EchteDateidialoge Vorschlagsliste
# Only caches (fonts) may appear, in $HOME/.cache.
Neu=$(find "$Heim" -mindepth 1 -not -path "$Heim/.cache" -not -path "$Heim/.cache/*")
if [ -n "$Neu" ]; then
    echo "Nach dem Lauf neu im leeren Heimordner:" >&2
    echo "$Neu" >&2
    exit 1
fi

mkdir -p "$XDG_CONFIG_HOME" "$Heim/fremd"
cat >"$XDG_CONFIG_HOME/QtProject.conf" <<EOT
[FileDialog]
history=file://$Heim/fremd
lastVisited=file://$Heim/fremd
viewMode=Detail
EOT
cp "$XDG_CONFIG_HOME/QtProject.conf" "$Heim/vorher.conf"
QUADRATSCHRIFT_FREMDER_ORDNER="$Heim/fremd" "$Programm" FremdeEinstellungen
cmp "$Heim/vorher.conf" "$XDG_CONFIG_HOME/QtProject.conf"
[ "$(ls -A "$XDG_CONFIG_HOME")" = QtProject.conf ]
