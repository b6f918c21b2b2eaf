#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The window program without a session bus (no DBUS_SESSION_BUS_ADDRESS) and
# with an empty home, on the X server of $DISPLAY: from start to Beenden it
# starts no bus of its own (no dbus-launch, nothing in $HOME/.dbus).
#   OhneSitzungsbus.sh PROGRAMM
set -eu
Programm=$1
for Werkzeug in strace xdotool; do
    command -v "$Werkzeug" >/dev/null || { echo "$Werkzeug fehlt (packages.txt)"; exit 77; }
done
Heim=$(mktemp -d "${TMPDIR:-/tmp}/quadratschrift-heim-XXXXXX")
trap 'rm -rf "$Heim"' EXIT
Aufrufe=$Heim/aufrufe.txt

# LeakSanitizer can't run under strace, in the sanitizer build.
env -u DBUS_SESSION_BUS_ADDRESS HOME="$Heim/home" XDG_CONFIG_HOME="$Heim/home/.config" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" strace -f -qq -e trace=execve -o "$Aufrufe" "$Programm" &
Lauf=$!
# Still running: an ended child stays a zombie until it is waited for.
laeuft() {
    [ -r "/proc/$Lauf/stat" ] && [ "$(cut -d' ' -f3 "/proc/$Lauf/stat" 2>/dev/null)" != Z ]
}
Fenster=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quadratschrift$' | head -n 1)
[ -n "$Fenster" ] || { echo "kein Fenster" >&2; kill "$Lauf"; exit 1; }
# Beenden, and „Ja“ in „Beenden?“. A slow start (the sanitizer build under
# strace) may not take the first key yet: ask again until the question is
# there, and answer again until the program has ended; no step waits for
# the focus without an end.
Frage=
for Versuch in 1 2 3 4 5 6; do
    timeout 10 xdotool windowfocus --sync "$Fenster" key ctrl+q || true
    Frage=$(timeout 10 xdotool search --sync --onlyvisible --name '^Bestätigung$' | head -n 1) || true
    [ -n "$Frage" ] && break
done
[ -n "$Frage" ] || { echo "keine Frage „Beenden?“" >&2; kill "$Lauf"; exit 1; }
for Versuch in 1 2 3 4 5 6; do
    laeuft || break
    timeout 10 xdotool windowfocus --sync "$Frage" key Return 2>/dev/null || true
    for Warten in 1 2 3 4 5 6 7 8 9 10; do
        laeuft || break
        sleep 0.5
    done
done
if laeuft; then
    echo "das Programm endet nicht" >&2
    kill "$Lauf"
    exit 1
fi
wait "$Lauf"

if grep dbus-launch "$Aufrufe" >&2 || [ -e "$Heim/home/.dbus" ]; then
    echo "ein Sitzungsbus wurde gestartet" >&2
    exit 1
fi
