#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of the program's windows on a virtual X server:
#   tools/bildschirmfotos.sh ZIELORDNER [BUILDORDNER [BILD...]]
# BILD is one of
#   hauptfenster  the main window (build/app/quadratschrift) after the key
#                 prompt of Alphabet → erweitertes Alphabet, with a text
#                 enciphered by Start, all done by keys;
#   regeln        the rules window;
#   info          the about window;
#   autor         info-link.png and info-mail.png (the about window with the
#                 mouse on the web and the mail link), autor.png (opened from
#                 the about window's copyright line) and autor-hinweis.png
#                 (mouse resting on the picture);
#   schritte      schritte.png: the main window and the window „Schritte“
#                 beside it (Nachricht → Schritt für Schritt, F5), a pair
#                 selected and its cells marked in the grid;
#   schrittegross schritte-gross.png: the window „Schritte“ alone in its large
#                 form, as for a projector: made large, Ctrl++ twice, the
#                 pair WI of „WIR TREFFEN UNS“ selected;
#   suche         a ciphertext of a random key typed in, then Nachricht →
#                 Schlüssel suchen with a known start over all 2^32 keys:
#                 suche-laeuft.png while it runs, suche.png when it is done
#                 (with the time it took), uebernommen.png the main window
#                 after Übernehmen has decoded the text;
#   schluesselwort  schluesselwort-abfrage.png: Alphabet → Schlüsselwort…
#                 with the textbook's word typed in and its live note;
#                 schluesselwort.png: the main window with that square, the
#                 textbook's message enciphered, and the window „Schritte“
#                 beginning with how the square was made;
#   knacken       a German text of 120 letters enciphered by the filter under
#                 a keyword square, typed in, then Nachricht → Quadrat
#                 knacken: knacken-laeuft.png while it runs, knacken.png when
#                 it is done, geknackt.png the main window after Übernehmen
#                 has set the keyword mode and decoded the text;
#   langezeile    the main window after Laden of a UTF-8 file with a line of
#                 21,000 characters and a snowman in it, with the box's note;
#   klartext      the main window after Start of a sentence in ordinary
#                 German under the standard matrix, with the note at the foot
#                 of „Ausgabe“ of what stayed as it was.
# Without BILD all of them. Each picture is cropped to its window. The
# pictures of the README are made with
#   tools/bildschirmfotos.sh docs/bilder build hauptfenster regeln info langezeile klartext
# Needs xvfb, xdotool and imagemagick (packages.txt); builds what it shows in
# BUILDORDNER (default: build). BILDSCHIRM sets the virtual screen (default
# 1280x800x24), e.g. larger for a run with QT_SCALE_FACTOR=2.
set -euo pipefail
cd "$(dirname "$0")/.."

Ziel=${1:?Aufruf: tools/bildschirmfotos.sh ZIELORDNER [BUILDORDNER [BILD...]]}
Bau=${2:-build}
shift $(($# < 2 ? $# : 2))
Bilder=("$@")
[ ${#Bilder[@]} -eq 0 ] && Bilder=(hauptfenster regeln info autor schritte schrittegross schluesselwort suche knacken langezeile klartext)
for Bild in "${Bilder[@]}"; do
    case $Bild in
        hauptfenster | regeln | info | autor | schritte | schrittegross | schluesselwort | suche | knacken | langezeile | klartext) ;;
        *) echo "unbekanntes Bild: $Bild (hauptfenster, regeln, info, autor, schritte, schrittegross, schluesselwort, suche, knacken, langezeile, klartext)" >&2
           exit 2 ;;
    esac
done
mkdir -p "$Ziel"
Ziel=$(cd "$Ziel" && pwd)

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 ${BILDSCHIRM:-1280x800x24}" "$0" "$Ziel" "$Bau" "${Bilder[@]}"
fi

if [ ! -f "$Bau/build.ninja" ] && [ ! -f "$Bau/Makefile" ]; then
    cmake -S . -B "$Bau" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$Bau" --target quadratschrift-fensterschau quadratschrift quadratschrift-cli
Schau=$(find "$Bau" -name quadratschrift-fensterschau -type f -perm -u+x | head -n 1)
Programm=$Bau/app/quadratschrift

# German captions, no platform theme: as a plain desktop shows the windows.
export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= LC_ALL=C.UTF-8

Pid=
Texte=
aufraeumen() {
    [ -n "$Pid" ] && kill "$Pid" 2>/dev/null
    [ -n "$Texte" ] && rm -rf "$Texte"
    true
}
trap aufraeumen EXIT

# Waits for the window with this caption; prints its id.
fenster() { timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1; }

# Saves the whole screen, then the part the window covers and RAND pixels
# below and to the right of it (room for a tooltip).
foto() {
    local Id=$1 Name=$2 Rand=${3:-0}
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$Id")"
    import -window root "$Ziel/.bildschirm.png"
    # No time stamps in the file: the same window gives the same bytes.
    convert "$Ziel/.bildschirm.png" -crop "$((WIDTH + Rand))x$((HEIGHT + Rand))+${X}+${Y}" +repage -strip \
        "$Ziel/$Name.png"
    rm -f "$Ziel/.bildschirm.png"
    echo "$Ziel/$Name.png"
}

# Saves the part of the screen that two windows cover together.
foto2() {
    local Erstes=$1 Zweites=$2 Name=$3 X1 Y1 X2 Y2
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$Erstes")"
    X1=$X Y1=$Y X2=$((X + WIDTH)) Y2=$((Y + HEIGHT))
    eval "$(xdotool getwindowgeometry --shell "$Zweites")"
    X1=$((X < X1 ? X : X1)) Y1=$((Y < Y1 ? Y : Y1))
    X2=$((X + WIDTH > X2 ? X + WIDTH : X2)) Y2=$((Y + HEIGHT > Y2 ? Y + HEIGHT : Y2))
    import -window root "$Ziel/.bildschirm.png"
    convert "$Ziel/.bildschirm.png" -crop "$((X2 - X1))x$((Y2 - Y1))+${X1}+${Y1}" +repage -strip "$Ziel/$Name.png"
    rm -f "$Ziel/.bildschirm.png"
    echo "$Ziel/$Name.png"
}

beenden() {
    kill "$Pid" 2>/dev/null || true
    wait "$Pid" 2>/dev/null || true
    Pid=
}

gewaehlt() {
    local Bild
    for Bild in "${Bilder[@]}"; do [ "$Bild" = "$1" ] && return 0; done
    return 1
}

# Starts the window program and gives its main window the keyboard (there is
# no window manager to do it); sets Pid and Id.
starten() {
    "$Programm" & Pid=$!
    Id=$(fenster Quadratschrift)
    xdotool windowfocus --sync "$Id"
    sleep 0.5
}

# Picks an entry of a menu of the main window by their keys, e.g. "menue a e"
# for Alphabet → &erweitertes Alphabet.
menue() {
    xdotool key "alt+$1"
    sleep 0.5
    xdotool key "$2"
}

# Waits for the window with this caption and gives it the keyboard; prints its id.
fokus() {
    local Fenster
    Fenster=$(fenster "$1")
    xdotool windowfocus --sync "$Fenster"
    echo "$Fenster"
}

# Types a key into the prompt „Eingabe“ and gives the main window back the keyboard.
schluessel() {
    fokus Eingabe > /dev/null
    xdotool type --delay 50 -- "$1"    # replaces the selected default key
    xdotool key Return
    sleep 0.5
    xdotool windowfocus --sync "$Id"
}

# Waits until the window's picture stops changing, at most SEKUNDEN seconds:
# the long task it shows is done.
stillstand() {
    local Fenster=$1 Sekunden=$2 Vorher= Jetzt
    for _ in $(seq "$Sekunden"); do
        sleep 1
        eval "$(xdotool getwindowgeometry --shell "$Fenster")"
        Jetzt=$(import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" png:- | md5sum)
        [ "$Jetzt" = "$Vorher" ] && break
        Vorher=$Jetzt
    done
}

if gewaehlt hauptfenster; then
    # The way a user keys it in: there is no window manager, so the window
    # gets the keyboard focus from xdotool, the dialogs take it themselves.
    starten
    menue a e                          # &erweitertes Alphabet: the key prompt
    schluessel 815
    xdotool key ctrl+a                 # in the box Eingabe, which has the keyboard
    xdotool type --delay 30 "TREFFPUNKT BAHNHOF"
    xdotool key Return                 # every line is enciphered by itself
    xdotool type --delay 30 "UM ZEHN UHR"
    xdotool key alt+s                  # &Start, straight from the menu bar
    foto "$Id" hauptfenster
    beenden
fi

if gewaehlt regeln; then
    "$Schau" regeln & Pid=$!
    foto "$(fenster Anleitung)" regeln
    beenden
fi

if gewaehlt info || gewaehlt autor; then
    "$Schau" info & Pid=$!
    Id=$(fenster "Über das Programm")
fi
if gewaehlt info; then
    foto "$Id" info
fi
if gewaehlt autor; then
    # The panel's labels sit at panel 16,16 plus their own place.
    eval "$(xdotool getwindowgeometry --shell "$Id")"
    xdotool mousemove $((X + 16 + 96 + 20)) $((Y + 16 + 128 + 6))
    foto "$Id" info-link
    xdotool mousemove $((X + 16 + 112 + 20)) $((Y + 16 + 160 + 6))
    foto "$Id" info-mail
    xdotool mousemove $((X + 16 + 136 + 10)) $((Y + 16 + 72 + 6)) click 1
    Id=$(fenster "Der Autor")
    foto "$Id" autor
    # The mouse resting on the picture shows its hint.
    eval "$(xdotool getwindowgeometry --shell "$Id")"
    xdotool mousemove $((X + 90)) $((Y + 120))
    sleep 1.5
    foto "$Id" autor-hinweis 60
fi
if gewaehlt info || gewaehlt autor; then
    beenden
fi

if gewaehlt schritte; then
    starten
    xdotool key ctrl+a
    xdotool type --delay 30 "JAGDSCHIFFE"
    xdotool key F5                     # Schritt für Schritt
    Schritte=$(fokus Schritte)
    xdotool key Down Down Down Down    # the fifth pair, FF read as FQ
    foto2 "$Id" "$Schritte" schritte
    beenden
fi

if gewaehlt schrittegross; then
    starten
    xdotool key ctrl+a
    xdotool type --delay 30 "WIR TREFFEN UNS"
    xdotool key F5                     # Schritt für Schritt
    Schritte=$(fenster Schritte)
    xdotool windowmove --sync "$Schritte" 0 0
    xdotool windowsize --sync "$Schritte" 760 600
    xdotool windowfocus --sync "$Schritte"
    xdotool key ctrl+plus ctrl+plus    # square and text larger
    sleep 0.5
    foto "$Schritte" schritte-gross
    beenden
fi

if gewaehlt schluesselwort; then
    starten
    menue a w                          # Schlüssel&wort…: the keyword prompt
    Frage=$(fokus Schlüsselwort)
    xdotool type --delay 50 "PLAYFAIR EXAMPLE"
    foto "$Frage" schluesselwort-abfrage
    xdotool key Return
    sleep 0.5
    xdotool windowfocus --sync "$Id"
    xdotool key ctrl+a                 # „Eingabe“ has the keyboard after the dialog
    xdotool type --delay 30 "HIDETHEGOLDINTHETREXESTUMP"
    xdotool key alt+s                  # &Start
    xdotool key F5                     # Schritt für Schritt
    Schritte=$(fokus Schritte)
    xdotool key Down                   # the second pair, DE, by the column rule
    foto2 "$Id" "$Schritte" schluesselwort
    beenden
fi

if gewaehlt suche; then
    # A key no one chose: four random bytes as a signed number.
    Schluessel=$(od -An -N4 -td4 /dev/urandom | tr -d ' ')
    echo "Schlüssel: $Schluessel"
    starten
    menue a t                          # S&tandardalphabet: the key prompt
    schluessel "$Schluessel"
    xdotool key ctrl+a
    xdotool type --delay 20 "DIESITZUNGBEGINNTMORGENUMNEUNUHRIMGROSSENSAALDESRATHAUSES"
    xdotool key alt+s                  # the ciphertext in Ausgabe
    sleep 0.5
    xdotool key Tab ctrl+a ctrl+c shift+Tab ctrl+a ctrl+v
    menue a s                          # back to the &Standardmatrix
    sleep 0.5
    menue n u                          # Schlüssel s&uchen
    Suche=$(fokus "Schlüssel suchen")
    xdotool key alt+a                  # Bekannter &Anfang
    xdotool type --delay 30 "DIESITZUNG"
    xdotool key Return                 # &Suchen
    sleep 3
    foto "$Suche" suche-laeuft
    # Done once the list has taken the focus and Übernehmen is the default:
    # the window's picture stops changing.
    stillstand "$Suche" 600
    foto "$Suche" suche
    xdotool key Return                 # &Übernehmen
    sleep 1
    foto "$Id" uebernommen
    beenden
fi

if gewaehlt knacken; then
    Geheim=$(printf 'IM GARTEN BLUEHEN SCHON DIE ERSTEN TULPEN UND DIE KINDER HABEN HEUTE ZUM ERSTEN MAL WIEDER DRAUSSEN GESPIELT BIS ES DUNKEL WURDE' |
        tr -d ' ' | "$Bau/cli/quadratschrift-cli" -a standardalphabet -w Fruehlingsanfang | tr -d '\r\n')
    starten
    xdotool key ctrl+a
    xdotool type --delay 20 "$Geheim"
    menue n k                          # Quadrat &knacken
    Knacken=$(fokus "Quadrat knacken")
    xdotool key Return                 # &Knacken
    sleep 0.3
    foto "$Knacken" knacken-laeuft
    # Done once Übernehmen has the focus: the window's picture stops changing.
    stillstand "$Knacken" 120
    foto "$Knacken" knacken
    xdotool key Return                 # &Übernehmen
    sleep 1
    foto "$Id" geknackt
    beenden
fi

if gewaehlt langezeile; then
    # UTF-8 with a snowman at the start of the long line: Laden asks, and
    # as UTF-8 the snowman becomes "?", which the box's note says.
    Texte=$(mktemp -d)
    {
        printf 'KURZE ZEILE\r\n\xe2\x98\x83'
        for _ in $(seq 700); do printf 'EINE LANGE ZEILE OHNE UMBRUCH '; done
        printf '\r\nNOCH EINE ZEILE\r\n'
    } > "$Texte/lang.txt"
    starten
    xdotool key ctrl+o
    fokus "Öffnen|Open" > /dev/null
    xdotool type --delay 20 "$Texte/lang.txt"
    xdotool key Return
    # The question „… ist wohl UTF-8-kodiert. Als UTF-8 laden?“ is captioned
    # with the program's name in small letters; the search ignores case.
    Frage=
    for _ in $(seq 100); do
        for W in $(xdotool search --onlyvisible --name '^quadratschrift$'); do
            [ "$(xdotool getwindowname "$W")" = quadratschrift ] && Frage=$W
        done
        [ -n "$Frage" ] && break
        sleep 0.2
    done
    xdotool windowfocus --sync "$Frage"
    xdotool key Return                 # &Ja
    sleep 1
    foto "$Id" langezeile
    beenden
fi

if gewaehlt klartext; then
    starten
    xdotool key ctrl+a
    xdotool type --delay 30 "Wir treffen uns am Bahnhof"
    xdotool key alt+s                  # &Start: every pair stays as it was
    foto "$Id" klartext
    beenden
fi
