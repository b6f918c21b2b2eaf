#!/usr/bin/env bash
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
#                 (mouse resting on the picture).
# Without BILD all of them. Each picture is cropped to its window. The
# pictures of the README are made with
#   tools/bildschirmfotos.sh docs/bilder build hauptfenster regeln info
# Needs xvfb, xdotool and imagemagick (packages.txt); builds what it shows in
# BUILDORDNER (default: build). BILDSCHIRM sets the virtual screen (default
# 1280x800x24), e.g. larger for a run with QT_SCALE_FACTOR=2.
set -euo pipefail
cd "$(dirname "$0")/.."

Ziel=${1:?Aufruf: tools/bildschirmfotos.sh ZIELORDNER [BUILDORDNER [BILD...]]}
Bau=${2:-build}
shift $(($# < 2 ? $# : 2))
Bilder=("$@")
[ ${#Bilder[@]} -eq 0 ] && Bilder=(hauptfenster regeln info autor)
for Bild in "${Bilder[@]}"; do
    case $Bild in
        hauptfenster | regeln | info | autor) ;;
        *) echo "unbekanntes Bild: $Bild (hauptfenster, regeln, info, autor)" >&2; exit 2 ;;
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
cmake --build "$Bau" --target quadratschrift-fensterschau quadratschrift
Schau=$(find "$Bau" -name quadratschrift-fensterschau -type f -perm -u+x | head -n 1)
Programm=$Bau/app/quadratschrift

# German captions, no platform theme: as a plain desktop shows the windows.
export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= LC_ALL=C.UTF-8

Pid=
aufraeumen() { [ -n "$Pid" ] && kill "$Pid" 2>/dev/null || true; }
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

if gewaehlt hauptfenster; then
    # The way a user keys it in: there is no window manager, so the window
    # gets the keyboard focus from xdotool, the dialogs take it themselves.
    "$Programm" & Pid=$!
    Id=$(fenster Quadratschrift)
    xdotool windowfocus --sync "$Id"
    sleep 0.5
    xdotool key alt+a
    sleep 0.5
    xdotool key e                      # &erweitertes Alphabet: the key prompt
    Frage=$(fenster Eingabe)
    xdotool windowfocus --sync "$Frage"
    xdotool type --delay 50 815        # replaces the selected default key
    xdotool key Return
    sleep 0.5
    xdotool windowfocus --sync "$Id"
    xdotool key Tab                    # from the grid into the box Eingabe
    xdotool key ctrl+a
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
