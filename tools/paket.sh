#!/usr/bin/env bash
# Builds the Debian package as Debian builds its own and checks it:
#   tools/paket.sh [ZIELORDNER]
# - twice, in two build folders, with the flags of dpkg-buildflags
#   (hardening=+all: PIE, BIND_NOW, FORTIFY, stack protector) and
#   SOURCE_DATE_EPOCH from the Debian changelog; the two packages must be
#   byte for byte the same;
# - the programs in it are hardened and carry no .comment section;
# - both manual pages render without a warning;
# - lintian --pedantic finds nothing (its overrides give their reasons).
# The package is left in ZIELORDNER (default: build-paket).
set -euo pipefail
cd "$(dirname "$0")/.."
Wurzel=$PWD
Ziel=${1:-build-paket}
mkdir -p "$Ziel"
Ziel=$(cd "$Ziel" && pwd)
Jobs=$(nproc 2>/dev/null || echo 2)
[ "$Jobs" -gt 6 ] && Jobs=6

SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l packaging/changelog -STimestamp)
export SOURCE_DATE_EPOCH QT_RCC_SOURCE_DATE_OVERRIDE=$SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
Compiler="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
Linker=$(dpkg-buildflags --get LDFLAGS)

# Builds the package in folder $1; prints the package's path.
bauen() {
    local Bau=$1
    rm -rf "$Bau"
    # The build folder's own name must not reach the programs either.
    cmake -S "$Wurzel" -B "$Bau" -G Ninja -DCMAKE_BUILD_TYPE=None \
        -DCMAKE_CXX_FLAGS="$Compiler -ffile-prefix-map=$Bau=." -DCMAKE_EXE_LINKER_FLAGS="$Linker" \
        -DQUADRATSCHRIFT_TESTS=OFF -DQUADRATSCHRIFT_BENCHMARKS=OFF -DQUADRATSCHRIFT_WERROR=ON >/dev/null
    # Quiet unless it fails; then what went wrong is shown.
    if ! cmake --build "$Bau" -j "$Jobs" >"$Bau.log" 2>&1 || ! (cd "$Bau" && cpack -G DEB >>"$Bau.log" 2>&1); then
        cat "$Bau.log" >&2
        return 1
    fi
    ls "$Bau"/quadratschrift_*.deb
}

echo "Paket: erster Bau"
Erstes=$(bauen "$Ziel/a")
echo "Paket: zweiter Bau"
Zweites=$(bauen "$Ziel/b")
if ! cmp "$Erstes" "$Zweites"; then
    echo "Paket: die beiden Baus ergeben verschiedene Pakete" >&2
    exit 1
fi
Paket=$Ziel/$(basename "$Erstes")
cp "$Erstes" "$Paket"
rm -rf "$Ziel/b"
echo "Paket: $Paket, zweimal gleich gebaut"

Inhalt=$Ziel/inhalt
rm -rf "$Inhalt"
dpkg-deb -x "$Paket" "$Inhalt"
Fehler=0
# FORTIFY shows in a program only where the compiler could protect a call:
# every source must have been compiled with it.
if grep '"command"' "$Ziel/a/compile_commands.json" | grep -qv -- '-D_FORTIFY_SOURCE=2'; then
    echo "Paket: nicht jede Quelle mit _FORTIFY_SOURCE übersetzt" >&2
    Fehler=1
fi
for Programm in "$Inhalt"/usr/bin/*; do
    Name=$(basename "$Programm")
    pruefen() { "$@" || { echo "Paket: $Name: $Pruefung fehlt" >&2; Fehler=1; }; }
    Pruefung=PIE
    pruefen grep -q 'Type: *DYN' <(readelf -h "$Programm")
    Pruefung=BIND_NOW
    pruefen grep -qE 'BIND_NOW|FLAGS_1.*NOW' <(readelf -d "$Programm")
    Pruefung=RELRO
    pruefen grep -q GNU_RELRO <(readelf -l "$Programm")
    Pruefung=Stapelschutz
    pruefen grep -q '__stack_chk_fail@' <(readelf --dyn-syms -W "$Programm")
    if readelf -S -W "$Programm" | grep -q ' \.comment '; then
        echo "Paket: $Name hat einen .comment-Abschnitt" >&2
        Fehler=1
    fi
done
for Seite in "$Inhalt"/usr/share/man/man1/*.1.gz; do
    if zcat "$Seite" | groff -man -K utf8 -Tutf8 -ww -z 2>&1 | grep .; then
        echo "Paket: $(basename "$Seite") gibt Warnungen" >&2
        Fehler=1
    fi
done
[ "$(find "$Inhalt"/usr/share/man/man1 -name '*.1.gz' | wc -l)" -eq 2 ] || { echo "Paket: nicht beide Handbuchseiten" >&2; Fehler=1; }
rm -rf "$Inhalt"

lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$Paket" || Fehler=1
[ $Fehler -eq 0 ] && echo "Paket: alle Prüfungen bestanden"
exit $Fehler
