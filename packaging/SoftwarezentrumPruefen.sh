#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates the metadata as strictly as appstreamcli can (--pedantic: every
# hint is a failure), then reads it as a software centre's catalogue holds it (appstreamcli
# convert, the form GNOME Software and KDE Discover load) and checks that the
# German text came through whole beside the English one, and what the
# centre's page shows: screenshots of the windows, the release's notes, the content
# rating and where to report a fault.
#   SoftwarezentrumPruefen.sh METAINFO BILDERORDNER
# Each screenshot is one of the README's pictures in BILDERORDNER, at the
# size the metadata gives.
set -euo pipefail
Ordner=$(mktemp -d)
trap 'rm -rf "$Ordner"' EXIT
cp "$1" "$Ordner/k.metainfo.xml"
appstreamcli convert "$Ordner/k.metainfo.xml" "$Ordner/k.yml" >/dev/null
Katalog=$Ordner/k.yml
Fehler=0
fehlt() { echo "im Katalog fehlt: $1" >&2; Fehler=1; }

# Two hints of Debian 12's validator (0.16) are known and stand: it takes the
# id's first part for a top-level domain and knows none called "example",
# the placeholder of the maker's addresses; and <developer id> is AppStream
# 1.0's, which 0.16 does not know yet (it reads <developer_name> beside it).
appstreamcli validate --pedantic --no-net --no-color "$Ordner/k.metainfo.xml" >"$Ordner/pruefung" 2>&1 || Fehler=1
if grep '^[EWIP]:' "$Ordner/pruefung" | grep -v -e ' cid-maybe-not-rdns example\.' -e ' unknown-tag developer$' | grep . >&2; then
    Fehler=1
fi
[ $Fehler -eq 0 ] || { cat "$Ordner/pruefung" >&2; exit 1; }

# Paragraphs of the description in one language (C: the untranslated one).
Absaetze() {
    awk -v Sprache="$1" '/^Description:/ { d = 1; next } d && /^[^ ]/ { d = 0 }
        d && /^  [A-Za-z_]+:/ { s = ($1 == Sprache ":") } d && s && /<p>/ { n++ } END { print n + 0 }' "$Katalog"
}
Englisch=$(Absaetze C)
Deutsch=$(Absaetze de)
[ "$Englisch" -gt 0 ] || fehlt "die Beschreibung"
[ "$Deutsch" -eq "$Englisch" ] || fehlt "die deutsche Beschreibung ganz ($Deutsch von $Englisch Absätzen)"
# url, then width and height: the picture must be in the folder, that size.
Bilder=0
while read -r Bild Breite Hoehe; do
    Bilder=$((Bilder + 1))
    Datei=$2/${Bild##*/}
    if [ ! -f "$Datei" ]; then
        fehlt "das Bild $Datei"
    elif [ "$(od -An -tx1 -j16 -N8 "$Datei" | tr -d ' \n')" != "$(printf '%08x%08x' "$Breite" "$Hoehe")" ]; then
        fehlt "$Datei in ${Breite} × ${Hoehe}"
    fi
done < <(awk '/^  source-image:/ { s = 1; next } s && /url:/ { u = $2 } s && /width:/ { w = $2 }
              s && /height:/ { print u, w, $2; s = 0 }' "$Katalog")
[ "$Bilder" -ge 3 ] || fehlt "die Bildschirmfotos der Fenster"
grep -q '^  bugtracker: https://' "$Katalog" || fehlt "die Adresse für Fehlermeldungen"
grep -q '^ContentRating:' "$Katalog" || fehlt "die Altersfreigabe"
awk '/^Releases:/ { r = 1 } r && /description:/ { d = 1 } r && d && /^    de:/ { de = 1 } END { exit !de }' "$Katalog" ||
    fehlt "die deutschen Hinweise zur Version"
exit $Fehler
