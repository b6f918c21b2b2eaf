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
Fenster=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quadratschrift$' | head -n 1)
[ -n "$Fenster" ] || { echo "kein Fenster" >&2; kill "$Lauf"; exit 1; }
# Beenden, and „Ja“ in „Beenden?“.
xdotool windowfocus --sync "$Fenster" key ctrl+q
timeout 60 xdotool search --sync --onlyvisible --name '^Bestätigung$' >/dev/null
xdotool key Return
wait "$Lauf"

if grep dbus-launch "$Aufrufe" >&2 || [ -e "$Heim/home/.dbus" ]; then
    echo "ein Sitzungsbus wurde gestartet" >&2
    exit 1
fi
