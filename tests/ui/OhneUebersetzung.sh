#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs window tests with Qt's own translations out of reach, as where
# qt6-translations-l10n is not installed: the program is copied into a folder
# of its own with a qt.conf beside it that points them to nowhere.
#   OhneUebersetzung.sh TESTPROGRAMM QT_PLUGINORDNER TESTFUNKTION...
set -eu
Programm=$1 Plugins=$2
shift 2
Ordner=$(mktemp -d "${TMPDIR:-/tmp}/quadratschrift-ohne-uebersetzung-XXXXXX")
trap 'rm -rf "$Ordner"' EXIT
cp "$Programm" "$Ordner/"
printf '[Paths]\nPlugins=%s\nTranslations=/nonexistent\n' "$Plugins" >"$Ordner/qt.conf"
QUADRATSCHRIFT_OHNE_QT_TEXTE=1 "$Ordner/$(basename "$Programm")" "$@"
