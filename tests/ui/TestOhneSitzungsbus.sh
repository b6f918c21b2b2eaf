#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A window test program, run as the suite runs it on the X server of
# $DISPLAY and with an empty home, starts no session bus of its own: the bus
# library would try dbus-launch (of dbus-x11) where it has no address, and
# the bus it started would outlive the run. The try shows under strace
# whether dbus-x11 is installed or not.
#   TestOhneSitzungsbus.sh TESTPROGRAMM [TESTFUNKTION...]
set -eu
command -v strace >/dev/null || { echo "strace fehlt (packages.txt)"; exit 77; }
Heim=$(mktemp -d "${TMPDIR:-/tmp}/quadratschrift-heim-XXXXXX")
trap 'rm -rf "$Heim"' EXIT
# A bus that was started keeps strace waiting for it: its time runs out.
Status=0
HOME=$Heim ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    timeout 60 strace -f -qq -e trace=execve -o "$Heim/aufrufe.txt" "$@" || Status=$?
if grep dbus-launch "$Heim/aufrufe.txt" >&2 || [ -e "$Heim/.dbus" ]; then
    echo "ein Sitzungsbus wurde gestartet" >&2
    exit 1
fi
exit "$Status"
