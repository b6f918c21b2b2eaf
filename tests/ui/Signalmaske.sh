#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The window program leaves the signals that end it to its main thread: every
# thread that Qt starts holds them back, so that a SIGTERM sent to the
# process (a logout) never lands in a thread while the main thread saves; and
# the program still ends by it, once the main thread reads it.
#   Signalmaske.sh PROGRAMM
# Exits 77 (skipped) where Qt starts no thread of its own.
set -u
Heim=$(mktemp -d /tmp/quadratschrift-signalmaske-XXXXXX)
trap 'rm -rf "$Heim"' EXIT
HOME=$Heim XDG_RUNTIME_DIR=$Heim QT_QPA_PLATFORM=offscreen "$1" 2>"$Heim/fehler" &
p=$!

# SIGHUP and SIGTERM in the low word of the mask (a background job starts
# with SIGINT ignored, which stays so).
Erwartet=$(( (1 << 0) | (1 << 14) ))
i=0
while [ $i -lt 400 ]; do
    n=$(ls "/proc/$p/task" 2>/dev/null | wc -l)
    [ "$n" -gt 1 ] && break
    sleep 0.05
    i=$((i + 1))
done
if [ "$n" -le 1 ]; then
    kill -KILL "$p"
    echo "the program started no thread" >&2
    exit 77
fi

s=0
for t in /proc/"$p"/task/*; do
    Maske=$(sed -n 's/^SigBlk:[[:space:]]*//p' "$t/status")
    Unten=$(( 0x$(echo "$Maske" | tail -c 9) ))
    if [ $(( Unten & Erwartet )) -ne "$Erwartet" ]; then
        echo "thread $(cat "$t/comm") doesn't hold back SIGHUP and SIGTERM: SigBlk $Maske" >&2
        s=1
    fi
done

kill -TERM "$p"
wait "$p"
Ende=$?
if [ "$Ende" -ne 143 ]; then
    echo "SIGTERM ended the program with $Ende, not by the signal" >&2
    cat "$Heim/fehler" >&2
    s=1
fi
exit $s
