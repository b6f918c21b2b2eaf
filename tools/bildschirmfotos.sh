#!/usr/bin/env bash
# Screenshots of the information windows on a virtual X server:
#   tools/bildschirmfotos.sh ZIELORDNER [BUILDORDNER]
# writes regeln.png, info.png, info-link.png and info-mail.png (mouse on
# the web and the mail link),
# autor.png (opened from the about window's copyright line) and
# autor-hinweis.png (mouse resting on the picture) into ZIELORDNER.
# Needs xvfb, xdotool and imagemagick (packages.txt); builds the window
# viewer quadratschrift-fensterschau in BUILDORDNER (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."

Ziel=${1:?Aufruf: tools/bildschirmfotos.sh ZIELORDNER [BUILDORDNER]}
Bau=${2:-build}
mkdir -p "$Ziel"
Ziel=$(cd "$Ziel" && pwd)

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$Ziel" "$Bau"
fi

if [ ! -f "$Bau/build.ninja" ] && [ ! -f "$Bau/Makefile" ]; then
    cmake -S . -B "$Bau" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$Bau" --target quadratschrift-fensterschau
Schau=$(find "$Bau" -name quadratschrift-fensterschau -type f -perm -u+x | head -n 1)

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
    convert "$Ziel/.bildschirm.png" -crop "$((WIDTH + Rand))x$((HEIGHT + Rand))+${X}+${Y}" +repage "$Ziel/$Name.png"
    rm -f "$Ziel/.bildschirm.png"
    echo "$Ziel/$Name.png"
}

beenden() {
    kill "$Pid" 2>/dev/null || true
    wait "$Pid" 2>/dev/null || true
    Pid=
}

"$Schau" regeln & Pid=$!
foto "$(fenster Anleitung)" regeln
beenden

"$Schau" info & Pid=$!
Id=$(fenster "Über das Programm")
foto "$Id" info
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
beenden
