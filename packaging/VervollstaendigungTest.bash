#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the bash completion of quadratschrift-cli as bash calls it: a command
# line up to the cursor in, the offered words out.
#   VervollstaendigungTest.bash VERVOLLSTAENDIGUNG QUADRATSCHRIFT-CLI
# The program is found by its name, as on the command line; the options
# offered must be those its --help lists.
set -uo pipefail
# shellcheck source=/dev/null
source "$1"
Programm=${2:?Aufruf: VervollstaendigungTest.bash VERVOLLSTAENDIGUNG QUADRATSCHRIFT-CLI}
Programm=$(cd "$(dirname "$Programm")" && pwd)/$(basename "$Programm")
PATH=$(dirname "$Programm"):$PATH
Fehler=0

complete -p quadratschrift-cli | grep -q -- '-F _quadratschrift_cli' || { echo "nicht für quadratschrift-cli angemeldet"; exit 1; }

# The words offered for LINE (the cursor at its end), sorted, one line.
angeboten() {
    COMP_LINE=$1
    COMP_POINT=${#1}
    COMPREPLY=()
    _quadratschrift_cli
    printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ' | sed 's/ $//'
}

Ordner=$(mktemp -d)
trap 'rm -rf "$Ordner"' EXIT
cd "$Ordner" || exit 1
touch brief.txt geheim.txt ./-seltsam.txt
mkdir briefe

# Line | what it offers
while IFS='|' read -r Zeile Erwartet; do
    Ist=$(angeboten "$Zeile")
    if [ "$Ist" != "$Erwartet" ]; then
        echo "„$Zeile“: angeboten „$Ist“, erwartet „$Erwartet“"
        Fehler=1
    fi
done <<'FAELLE'
quadratschrift-cli --al|--alphabet
quadratschrift-cli --sch|--schluessel --schluessel-abfragen --schluesseldatei --schritte
quadratschrift-cli -a |erweitert standardalphabet standardmatrix
quadratschrift-cli --alphabet st|standardalphabet standardmatrix
quadratschrift-cli -d --alphabet=er|erweitert
quadratschrift-cli --alphabet=|erweitert standardalphabet standardmatrix
quadratschrift-cli --suchen -a |erweitert standardalphabet
quadratschrift-cli --alph s|standardalphabet standardmatrix
quadratschrift-cli --such -a |erweitert standardalphabet
quadratschrift-cli -u --alp=e|erweitert
quadratschrift-cli --schluessel |
quadratschrift-cli --schluesseld b|brief.txt briefe
quadratschrift-cli -o b|brief.txt briefe
quadratschrift-cli -t --ausg g|geheim.txt
quadratschrift-cli --a b|brief.txt briefe
quadratschrift-cli -a erweitert -s |
quadratschrift-cli --suchen --bereich |
quadratschrift-cli --suchen -j |
quadratschrift-cli -t b|brief.txt briefe
quadratschrift-cli --utf8=|
quadratschrift-cli -d b|brief.txt briefe
quadratschrift-cli geheim.txt |-seltsam.txt brief.txt briefe geheim.txt
quadratschrift-cli -- -|-seltsam.txt
quadratschrift-cli -u -- --|
FAELLE

# Every option the program knows, none it doesn't: the entries of --help and
# the commands its synopses begin with ("  quadratschrift-cli --suchen").
Hilfe=$("$Programm" --help | grep -oE '^  (-[A-Za-z], )?--[a-z][a-z0-9-]*|^  -[A-Za-z] |^  quadratschrift-cli --[a-z]+' |
    grep -oE -- '(^| )--?[A-Za-z][a-z0-9-]*' | tr -d ' ' | sort -u | tr '\n' ' ' | sed 's/ $//')
Angeboten=$(angeboten "quadratschrift-cli -" | tr ' ' '\n' | grep -vx -- '--' | sort -u | tr '\n' ' ' | sed 's/ $//')
if [ "$Hilfe" != "$Angeboten" ]; then
    echo "Optionen: angeboten „$Angeboten“, in --help „$Hilfe“"
    Fehler=1
fi
exit $Fehler
