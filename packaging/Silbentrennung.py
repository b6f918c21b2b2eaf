#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks how groff breaks the lines of a manual page: no word with a hyphen
of its own, no program name at the hyphen it has, and no line wider than a
terminal of 80 columns, where man sets lines of 78.

    Silbentrennung.py SEITE.1

The page is rendered as man renders it for a terminal, at line lengths from
40 to 79 columns, and once so wide that no paragraph breaks. A line that ends
in a hyphen is joined with the next line's first word: where the wide
rendering has the joined word without the hyphen ("Speichern" for
"Spe-" "ichern"), groff split the word itself, and that fails. A hyphen that
stands in the text ("ver- und", "Windows-1252") may end a line.
"""

import re
import subprocess
import sys

BINDESTRICHE = "\u2010-"
# Names that are one word on the command line: never split at their hyphen.
NAMEN = ["quadratschrift-cli"]


def rendern(Seite, Breite):
    # -P-cbou: plain characters, no overstriking for bold or underlining.
    Ergebnis = subprocess.run(["groff", "-man", "-K", "utf8", "-Tutf8", "-P-cbou", "-rLL=%dn" % Breite, Seite],
                              check=True, capture_output=True, text=True, encoding="utf-8")
    return Ergebnis.stdout


def woerter(Text):
    return set(re.findall(r"[\w\u2010-]+", Text))


def main():
    Seite = sys.argv[1]
    Ganz = woerter(rendern(Seite, 2000))
    Fehler = {}
    for Breite in range(40, 80):
        Zeilen = [Zeile.strip() for Zeile in rendern(Seite, Breite).splitlines()]
        for Zeile, Naechste in zip(Zeilen, Zeilen[1:]):
            Treffer = re.search(r"(\w+)[" + BINDESTRICHE + r"]$", Zeile)
            Danach = re.match(r"\w+", Naechste)
            if not Treffer or not Danach:
                continue
            Vorn, Hinten = Treffer.group(1), Danach.group(0)
            Getrennt = any(Vorn + Strich + Hinten in Ganz for Strich in BINDESTRICHE)
            if not Getrennt and any(Vorn + Hinten in Wort for Wort in Ganz):
                Fehler.setdefault("%s\u2010%s" % (Vorn, Hinten), Breite)
            if (Vorn + "-" + Hinten) in NAMEN:
                Fehler.setdefault("%s-%s (ein Name)" % (Vorn, Hinten), Breite)
    Zubreit = [(Nummer, Zeile) for Nummer, Zeile in enumerate(rendern(Seite, 78).splitlines(), 1) if len(Zeile) > 80]
    for Nummer, Zeile in Zubreit:
        print("breiter als 80 Spalten: Zeile %d: %s" % (Nummer, Zeile))
    for Wort, Breite in sorted(Fehler.items()):
        print("getrennt: %s (bei %d Spalten)" % (Wort, Breite))
    return 1 if Fehler or Zubreit else 0


if __name__ == "__main__":
    sys.exit(main())
