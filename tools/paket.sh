#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages as Debian builds its own and checks them:
#   tools/paket.sh [ZIELORDNER]
# - the package of debian/, by dpkg-buildpackage -us -uc -b in a copy of the
#   sources: debhelper with CMake and Ninja, the flags of dpkg-buildflags
#   (hardening=+all: PIE, BIND_NOW, FORTIFY, stack protector), the tests run
#   by dh_auto_test; every test it skipped is named;
# - the upstream package (CPack, the project's own install), twice: once from
#   the tree that dpkg-buildpackage built, once from a build of its own in a
#   second copy, without tests; both with SOURCE_DATE_EPOCH from the Debian
#   changelog, and they must be byte for byte the same;
# - in both packages, the programs are hardened and carry no .comment
#   section, both manual pages render without a warning, and lintian
#   --pedantic finds nothing (its overrides give their reasons).
# The packages are left in ZIELORDNER (default: build-paket): the upstream
# one as quadratschrift_VERSION_ARCH.deb, the Debian one under debian/.
# DEB_BUILD_OPTIONS=nocheck leaves the tests out, and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
Wurzel=$PWD
Ziel=${1:-build-paket}
mkdir -p "$Ziel"
Ziel=$(cd "$Ziel" && pwd)
Jobs=$(nproc 2>/dev/null || echo 2)
[ "$Jobs" -gt 6 ] && Jobs=6

Version=$(dpkg-parsechangelog -l debian/changelog -SVersion)
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l debian/changelog -STimestamp)
export SOURCE_DATE_EPOCH QT_RCC_SOURCE_DATE_OVERRIDE=$SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
Bauordner=obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)

# A copy of the sources in folder $1 as a source package would unpack them:
# what git tracks or would track where the tree is a clone of its own, else
# the tree without its build folders.
kopieren() {
    rm -rf "$1"
    mkdir -p "$1"
    if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$Wurzel" ]; then
        git ls-files -z -co --exclude-standard | tar --null -T - -cf - | tar -xf - -C "$1"
    else
        tar --exclude='./build*' --exclude='./obj-*' --exclude=./.git -cf - . | tar -xf - -C "$1"
    fi
}

# Runs a step quietly into the log $1; if it fails, the log is shown.
leise() {
    local Protokoll=$1
    shift
    if ! "$@" >"$Protokoll" 2>&1; then
        tail -n 200 "$Protokoll" >&2
        echo "Paket: $* ist gescheitert (ganz in $Protokoll)" >&2
        return 1
    fi
}

echo "Paket: Debian-Paket mit dpkg-buildpackage"
Debian=$Ziel/debian
Quelle=$Debian/quadratschrift-$Version
kopieren "$Quelle"
case " ${DEB_BUILD_OPTIONS:-} " in
*" nocheck "*) echo "Paket: DEB_BUILD_OPTIONS=nocheck: dh_auto_test lässt alle Tests aus" >&2 ;;
esac
(cd "$Quelle" && leise "$Debian/bau.log" dpkg-buildpackage -us -uc -b -j"$Jobs")
# What the tests left out, and why: nothing of it is silent.
if grep -q 'The following tests did not run' "$Debian/bau.log"; then
    echo "Paket: dh_auto_test hat Tests ausgelassen:" >&2
    sed -n '/The following tests did not run/,/^$/p' "$Debian/bau.log" >&2
fi
DebianPaket=$(ls "$Debian"/quadratschrift_"$Version"_*.deb)
echo "Paket: $DebianPaket"

echo "Paket: Upstream-Paket aus dem Baum des Debian-Pakets und aus einem eigenen Bau"
upstream() {
    (cd "$1/$Bauordner" && leise "$1/cpack.log" cpack -G DEB)
    ls "$1/$Bauordner"/quadratschrift_*.deb
}
Erstes=$(upstream "$Quelle")
# The same compiler and linker flags, handed over as debhelper hands them, in
# a build folder at the same place of its tree: the two builds differ only
# in the tests, and the packages must not.
Eigener=$Ziel/upstream/quadratschrift-$Version
kopieren "$Eigener"
(
    cd "$Eigener"
    CFLAGS= CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
        LDFLAGS=$(dpkg-buildflags --get LDFLAGS) \
        leise "$Eigener/konfiguration.log" cmake -S . -B "$Bauordner" -G Ninja -DCMAKE_BUILD_TYPE=None \
        -DCMAKE_INSTALL_PREFIX=/usr -DQUADRATSCHRIFT_TESTS=OFF -DQUADRATSCHRIFT_BENCHMARKS=OFF -DQUADRATSCHRIFT_WERROR=ON
    leise "$Eigener/bau.log" cmake --build "$Bauordner" -j "$Jobs"
)
Zweites=$(upstream "$Eigener")
if ! cmp "$Erstes" "$Zweites"; then
    echo "Paket: die beiden Baus ergeben verschiedene Upstream-Pakete" >&2
    exit 1
fi
Paket=$Ziel/$(basename "$Erstes")
cp "$Erstes" "$Paket"
echo "Paket: $Paket, zweimal gleich gebaut"

Fehler=0
# FORTIFY shows in a program only where the compiler could protect a call:
# every source must have been compiled with it, in both builds.
for Befehle in "$Quelle/$Bauordner/compile_commands.json" "$Eigener/$Bauordner/compile_commands.json"; do
    if grep '"command"' "$Befehle" | grep -qv -- '-D_FORTIFY_SOURCE=2'; then
        echo "Paket: nicht jede Quelle mit _FORTIFY_SOURCE übersetzt ($Befehle)" >&2
        Fehler=1
    fi
done
rm -rf "$Ziel/upstream"

# The checks of one package's content.
inhalt_pruefen() {
    local Paket=$1 Inhalt=$Ziel/inhalt
    rm -rf "$Inhalt"
    dpkg-deb -x "$Paket" "$Inhalt"
    for Programm in "$Inhalt"/usr/bin/*; do
        Name=$(basename "$Programm")
        pruefen() { "$@" || { echo "Paket: $Name: $Pruefung fehlt ($Paket)" >&2; Fehler=1; }; }
        Pruefung=PIE
        pruefen grep -q 'Type: *DYN' <(readelf -h "$Programm")
        Pruefung=BIND_NOW
        pruefen grep -qE 'BIND_NOW|FLAGS_1.*NOW' <(readelf -d "$Programm")
        Pruefung=RELRO
        pruefen grep -q GNU_RELRO <(readelf -l "$Programm")
        Pruefung=Stapelschutz
        pruefen grep -q '__stack_chk_fail@' <(readelf --dyn-syms -W "$Programm")
        if readelf -S -W "$Programm" | grep -q ' \.comment '; then
            echo "Paket: $Name hat einen .comment-Abschnitt ($Paket)" >&2
            Fehler=1
        fi
    done
    for Seite in "$Inhalt"/usr/share/man/man1/*.1.gz; do
        if zcat "$Seite" | groff -man -K utf8 -Tutf8 -ww -z 2>&1 | grep .; then
            echo "Paket: $(basename "$Seite") gibt Warnungen ($Paket)" >&2
            Fehler=1
        fi
    done
    [ "$(find "$Inhalt"/usr/share/man/man1 -name '*.1.gz' | wc -l)" -eq 2 ] ||
        { echo "Paket: nicht beide Handbuchseiten ($Paket)" >&2; Fehler=1; }
    rm -rf "$Inhalt"
    lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$Paket" || Fehler=1
}

inhalt_pruefen "$Paket"
inhalt_pruefen "$DebianPaket"
[ $Fehler -eq 0 ] && echo "Paket: alle Prüfungen bestanden"
exit $Fehler
