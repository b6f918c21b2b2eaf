#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages as Debian builds its own and checks them:
#   tools/paket.sh [ZIELORDNER]
# - the packages of debian/ (quadratschrift-cli, the filter without Qt, and
#   quadratschrift, the window), by dpkg-buildpackage -us -uc -b in a git
#   clone of the sources, as a maintainer builds them (with what the tree
#   has that isn't committed yet laid over it): debhelper with CMake and
#   Ninja, the flags of dpkg-buildflags (hardening=+all: PIE, BIND_NOW,
#   FORTIFY, stack protector), the tests run by dh_auto_test; every test it
#   skipped is named; the source package made from the same clone by
#   dpkg-source -b;
# - the upstream package (CPack, the project's own install), twice: once from
#   the tree that dpkg-buildpackage built, once from a build of its own in a
#   second copy, without tests; both with SOURCE_DATE_EPOCH from the Debian
#   changelog, and they must be byte for byte the same;
# - in every package, the programs are hardened and carry no .comment
#   section, the manual pages render without a warning, and lintian
#   --pedantic finds nothing, also in the source package (its overrides give
#   their reasons); the filter's package depends on nothing of Qt or X11;
# - the tests of debian/tests against the packages, installed here, by
#   autopkgtest's null runner (as root only: it installs them, and removes
#   them again unless they were installed before).
# The packages are left in ZIELORDNER (default: build-paket): the upstream
# one as quadratschrift_VERSION_ARCH.deb, the Debian ones under debian/.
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

# A git clone of the tree in folder $1, as a maintainer makes one, with the
# files of the tree that differ from the last commit laid over it; a copy
# where the tree is no clone of its own.
klonen() {
    if [ "$(git rev-parse --show-toplevel 2>/dev/null)" != "$Wurzel" ]; then
        kopieren "$1"
        return
    fi
    rm -rf "$1"
    git clone -q --no-hardlinks "$Wurzel" "$1"
    git diff -z --name-only --diff-filter=D HEAD | (cd "$1" && xargs -0 -r rm -f --)
    git ls-files -z -co --exclude-standard | while IFS= read -r -d '' Datei; do
        [ -e "$Datei" ] && printf '%s\0' "$Datei"
    done | tar --null -T - -cf - | tar -xf - -C "$1"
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

echo "Paket: Debian-Pakete mit dpkg-buildpackage aus einem Klon"
Debian=$Ziel/debian
Quelle=$Debian/quadratschrift-$Version
rm -f "$Debian"/*.deb "$Debian"/*.dsc "$Debian"/*.tar.* "$Debian"/*.buildinfo "$Debian"/*.changes
klonen "$Quelle"
# The source package first, while the clone holds nothing built.
(cd "$Debian" && leise "$Debian/quelle.log" dpkg-source -b "quadratschrift-$Version")
QuellPaket=$Debian/quadratschrift_$Version.dsc
case " ${DEB_BUILD_OPTIONS:-} " in
*" nocheck "*) echo "Paket: DEB_BUILD_OPTIONS=nocheck: dh_auto_test lässt alle Tests aus" >&2 ;;
esac
(cd "$Quelle" && leise "$Debian/bau.log" dpkg-buildpackage -us -uc -b -j"$Jobs")
# What the tests left out, and why: nothing of it is silent.
if grep -q 'The following tests did not run' "$Debian/bau.log"; then
    echo "Paket: dh_auto_test hat Tests ausgelassen:" >&2
    sed -n '/The following tests did not run/,/^$/p' "$Debian/bau.log" >&2
fi
DebianPakete=("$Debian"/quadratschrift_"$Version"_*.deb "$Debian"/quadratschrift-cli_"$Version"_*.deb)
echo "Paket: ${DebianPakete[*]} und $QuellPaket"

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
    # Each program with its manual page, and no page without its program.
    for Programm in "$Inhalt"/usr/bin/*; do
        [ -f "$Inhalt/usr/share/man/man1/$(basename "$Programm").1.gz" ] ||
            { echo "Paket: keine Handbuchseite zu $(basename "$Programm") ($Paket)" >&2; Fehler=1; }
    done
    for Seite in "$Inhalt"/usr/share/man/man1/*.1.gz; do
        [ -f "$Inhalt/usr/bin/$(basename "$Seite" .1.gz)" ] ||
            { echo "Paket: $(basename "$Seite") ohne ihr Programm ($Paket)" >&2; Fehler=1; }
        if zcat "$Seite" | groff -man -K utf8 -Tutf8 -ww -z 2>&1 | grep .; then
            echo "Paket: $(basename "$Seite") gibt Warnungen ($Paket)" >&2
            Fehler=1
        fi
    done
    rm -rf "$Inhalt"
    lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$Paket" || Fehler=1
}

inhalt_pruefen "$Paket"
for DebianPaket in "${DebianPakete[@]}"; do
    inhalt_pruefen "$DebianPaket"
done
echo "Paket: lintian über das Quellpaket"
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$QuellPaket" || Fehler=1

# The filter without the window: nothing of Qt or X11 among its
# dependencies, nor among theirs.
Filterpaket=$(ls "$Debian"/quadratschrift-cli_"$Version"_*.deb)
Abhaengig=$(dpkg-deb -f "$Filterpaket" Depends | sed 's/([^)]*)//g; s/|/,/g' | tr ',' '\n' | tr -d ' ' | sed '/^$/d')
Alle=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
    --no-enhances $Abhaengig 2>/dev/null | grep -v '^ ' | sort -u)
if [ -z "$Alle" ] || echo "$Alle" | grep -E '^(libqt|qt6|libx11|libxcb|libgl)'; then
    echo "Paket: quadratschrift-cli hängt von Qt oder X11 ab (oder apt-cache kennt seine Abhängigkeiten nicht):" \
        "$(dpkg-deb -f "$Filterpaket" Depends)" >&2
    Fehler=1
else
    echo "Paket: quadratschrift-cli braucht $(echo "$Alle" | wc -l) Pakete, kein Qt und kein X11:" \
        "$(dpkg-deb -f "$Filterpaket" Depends)"
fi

# debian/tests against the packages as they are installed. autopkgtest's
# null runner installs them into this system, so it runs as root only, and
# what it installed goes again afterwards.
if [ "$(id -u)" -ne 0 ] || ! command -v autopkgtest >/dev/null; then
    echo "Paket: autopkgtest ausgelassen: es braucht root und das Paket autopkgtest" >&2
else
    echo "Paket: autopkgtest mit den gebauten Paketen"
    Anfang=$SECONDS
    Vorher=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' quadratschrift quadratschrift-cli 2>/dev/null |
        awk '$1 == "installed" { print $2 }' || true)
    Ergebnis=0
    rm -rf "$Debian/autopkgtest"
    autopkgtest --no-built-binaries -o "$Debian/autopkgtest" "${DebianPakete[@]}" "$QuellPaket" -- null \
        >"$Debian/autopkgtest.log" 2>&1 || Ergebnis=$?
    for Installiert in quadratschrift quadratschrift-cli; do
        case " $Vorher " in *" $Installiert "*) continue ;; esac
        dpkg --purge "$Installiert" >/dev/null 2>&1 || true
    done
    if [ $Ergebnis -ne 0 ]; then
        tail -n 60 "$Debian/autopkgtest.log" >&2
        echo "Paket: autopkgtest ist gescheitert ($Ergebnis, ganz in $Debian/autopkgtest.log)" >&2
        Fehler=1
    fi
    sed 's/^/Paket: autopkgtest: /' "$Debian/autopkgtest/summary" 2>/dev/null || true
    echo "Paket: autopkgtest in $((SECONDS - Anfang)) s"
fi
[ $Fehler -eq 0 ] && echo "Paket: alle Prüfungen bestanden"
exit $Fehler
