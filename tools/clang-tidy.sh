#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy with the checked-in .clang-tidy over the project's own
# sources, in parallel; any finding fails the run.
#   tools/clang-tidy.sh BUILD [BUILD...]
# Each BUILD folder gives its compile_commands.json; a source that stands in
# several is checked once, with the first. Qt's generated files live in the
# build folders and are not checked. A BUILD is looked for from the current
# folder, then from the top of the tree, so that the script works from
# anywhere.
set -euo pipefail
Wurzel=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "Aufruf: $0 BUILD [BUILD...]" >&2; exit 2; }
Jobs=$(nproc 2>/dev/null || echo 2)
Tidy=$(command -v clang-tidy-14 || command -v clang-tidy) || { echo "clang-tidy fehlt (packages.txt)" >&2; exit 2; }

Liste=$(mktemp)
trap 'rm -f "$Liste"' EXIT
for Build in "$@"; do
    if [ -d "$Build" ]; then
        Build=$(cd "$Build" && pwd)
    elif [ -d "$Wurzel/$Build" ]; then
        Build=$(cd "$Wurzel/$Build" && pwd)
    else
        echo "Build-Ordner $Build fehlt (weder hier noch in $Wurzel)" >&2
        exit 2
    fi
    [ -f "$Build/compile_commands.json" ] || { echo "Kein compile_commands.json in $Build" >&2; exit 2; }
    python3 - "$Wurzel" "$Build" >>"$Liste" <<'PY'
import json, os, sys
wurzel, build = sys.argv[1], sys.argv[2]
for eintrag in json.load(open(os.path.join(build, "compile_commands.json"))):
    datei = os.path.normpath(os.path.join(eintrag["directory"], eintrag["file"]))
    teil = os.path.relpath(datei, wurzel)
    if teil.split(os.sep)[0] in {"core", "suche", "dateien", "cli", "ui", "app", "fuzz", "bench", "tests"}:
        print(build + "\t" + datei)
PY
done

# First build folder per source; then one clang-tidy per source.
Anzahl=$(sort -t$'\t' -k2,2 -u -s "$Liste" | tee "$Liste.eins" | wc -l)
mv "$Liste.eins" "$Liste"
echo "clang-tidy: $Anzahl Quellen"
if [ "$Anzahl" -eq 0 ]; then
    echo "clang-tidy: keine Quellen von $Wurzel in den Build-Ordnern ($*)" >&2
    exit 2
fi
if ! tr '\t' '\n' <"$Liste" | tr '\n' '\0' |
    xargs -0 -r -n 2 -P "$Jobs" sh -c '"$0" -p "$1" --quiet --warnings-as-errors="*" "$2" 2>&1' "$Tidy" |
    sed -e '/^[0-9]* warnings\? generated\.$/d' -e '/^[0-9]* warnings\? treated as errors$/d'; then
    echo "clang-tidy: Befunde, siehe oben" >&2
    exit 1
fi
