#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program with a real window manager (openbox) on the X server of
# $DISPLAY, as under xvfb-run: frames, a maximise box, focus handed back.
#   MitFenstermanager.sh PROGRAMM [ARGUMENTE...]
set -eu
command -v openbox >/dev/null || { echo "openbox fehlt (packages.txt)" >&2; exit 1; }
openbox --sm-disable >/dev/null 2>&1 &
Verwalter=$!
trap 'kill "$Verwalter" 2>/dev/null || true' EXIT
# Until openbox has taken over the screen.
Versuche=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    Versuche=$((Versuche + 1))
    [ "$Versuche" -le 100 ] || { echo "openbox startet nicht" >&2; exit 1; }
    sleep 0.1
done
"$@"
