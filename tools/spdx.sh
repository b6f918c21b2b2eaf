#!/usr/bin/env bash
# Puts the licence line "SPDX-License-Identifier: GPL-3.0-or-later" at the top
# of every source file of the project that names no licence yet (after a
# "#!" line), as a comment of the file's language. Running it again changes
# nothing.
#   tools/spdx.sh            adds the line where it is missing
#   tools/spdx.sh --pruefen  only lists the files without one; fails if any
# A file that names another licence keeps it.
set -euo pipefail
cd "$(dirname "$0")/.."
Zeile="SPDX-License-Identifier: GPL-3.0-or-later"
Pruefen=0
[ "${1:-}" = --pruefen ] && Pruefen=1

# The sources: from git where the tree is a clone of its own (not a copy
# inside another's folder), else from the folders.
quellen() {
    if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$PWD" ]; then
        git ls-files -co --exclude-standard
    else
        find . -path ./.git -prune -o -path './build*' -prune -o -path './obj-*' -prune \
            -o -path ./debian/.debhelper -prune -o -path ./debian/quadratschrift -prune -o -path ./debian/quadratschrift-cli -prune \
            -o -path ./debian/tmp -prune \
            -o -type f -print | sed 's|^\./||'
    fi
}

# The comment that carries the line, by the file's kind; nothing for a file
# that is no source (pictures, texts, test data).
kommentar() {
    case $1 in
    *.cpp | *.h) echo "// $Zeile" ;;
    *.1) echo ".\\\" $Zeile" ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.bash | *.py | *.supp | debian/rules) echo "# $Zeile" ;;
    esac
}

Fehlend=0
while IFS= read -r Datei; do
    [ -f "$Datei" ] || continue
    Kommentar=$(kommentar "$Datei")
    [ -n "$Kommentar" ] || continue
    head -n 5 "$Datei" | grep -q 'SPDX-License-Identifier:' && continue
    if [ $Pruefen -eq 1 ]; then
        echo "ohne Lizenzzeile: $Datei" >&2
        Fehlend=1
        continue
    fi
    Neu=$(mktemp "$Datei.XXXXXX")
    if head -n 1 "$Datei" | grep -q '^#!'; then
        { head -n 1 "$Datei"; echo "$Kommentar"; tail -n +2 "$Datei"; } >"$Neu"
    else
        { echo "$Kommentar"; cat "$Datei"; } >"$Neu"
    fi
    # The file keeps its mode (a script stays executable).
    chmod --reference="$Datei" "$Neu"
    mv "$Neu" "$Datei"
done < <(quellen | sort)
exit $Fehlend
