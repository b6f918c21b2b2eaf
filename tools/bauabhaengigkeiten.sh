#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Build-Depends of debian/control against packages.txt, the one list:
#   tools/bauabhaengigkeiten.sh            prints what packages.txt marks
#   tools/bauabhaengigkeiten.sh --pruefen  fails where debian/control differs
# A line of packages.txt marked "# Build-Depends" is one Build-Depends entry,
# with whatever follows the mark ("<!nocheck>"); debhelper stands in the
# control file as debhelper-compat, which names the compatibility level.
set -euo pipefail
cd "$(dirname "$0")/.."

ausDerListe() {
    sed -n 's/^\([^#[:space:]]*\)[[:space:]]*#[[:space:]]*Build-Depends\(.*\)$/\1\2/p' packages.txt |
        sed 's/[[:space:]]\+/ /g; s/ $//' | sort
}

ausDerSteuerdatei() {
    # The field with its continuation lines, one entry a line.
    awk '/^Build-Depends:/ { Feld = 1; sub(/^Build-Depends:/, ""); print; next }
         Feld && /^[ \t]/ { print; next }
         { Feld = 0 }' debian/control |
        tr ',' '\n' | sed 's/^[[:space:]]*//; s/[[:space:]]*$//; s/[[:space:]]\+/ /g; /^$/d' |
        sed 's/^debhelper-compat (= [0-9]*)/debhelper/' | sort
}

if [ "${1:-}" != --pruefen ]; then
    ausDerListe
    exit 0
fi
if ! Unterschied=$(diff <(ausDerListe) <(ausDerSteuerdatei)); then
    echo "debian/control und packages.txt nennen verschiedene Build-Depends" >&2
    echo "(< nur packages.txt, > nur debian/control):" >&2
    echo "$Unterschied" | grep '^[<>]' >&2
    exit 1
fi
echo "Build-Depends: wie packages.txt"
