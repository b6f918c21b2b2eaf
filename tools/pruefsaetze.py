#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Held-out German prose for the key search's benchmark: sentences of the
German manual pages (Debian package manpages-de, GPL-3+), which the German
statistics never saw (they come from fortunes-de). One sentence a line, in
Windows-1252, each of at least 60 characters; the order is fixed by a seed,
so that every run measures the same texts.

Run:  python3 tools/pruefsaetze.py [FOLDER] > saetze.txt
"""
import gzip
import os
import random
import re
import sys

ordner = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/man/de"


def absaetze(roff):
    absatz = []
    for zeile in roff.splitlines():
        if zeile.startswith((".", "'")):
            if re.match(r"^\.(PP|LP|P|TP|IP|SH|SS|HP|br|sp|RS|RE|nf|fi|TH|EX|EE)\b", zeile) and absatz:
                yield " ".join(absatz)
                absatz = []
            continue
        absatz.append(zeile)
    if absatz:
        yield " ".join(absatz)


def bereinigt(text):
    text = re.sub(r"\\f(\[[^\]]*\]|\(..|.)", "", text)
    text = text.replace("\\-", "-").replace("\\(em", "-").replace("\\(en", "-").replace("\\ ", " ")
    text = re.sub(r"\\[,/&%|^]", "", text)
    text = text.replace("\\e", "\\")
    return re.sub(r"\s+", " ", text).strip()


saetze = set()
for wurzel, _, dateien in sorted(os.walk(ordner)):
    for name in sorted(dateien):
        if not name.endswith(".gz"):
            continue
        try:
            roff = gzip.open(os.path.join(wurzel, name), "rt", encoding="utf-8").read()
        except (OSError, UnicodeDecodeError):
            continue
        for absatz in absaetze(roff):
            absatz = bereinigt(absatz)
            if "\\" in absatz:
                continue
            for satz in re.split(r"(?<=[.!?])\s+(?=[A-ZÄÖÜ])", absatz):
                buchstaben = sum(c.isalpha() for c in satz)
                # Prose: mostly letters, few marks of code, a sentence's end.
                if len(satz) < 60 or buchstaben < 0.75 * len(satz) or not satz.endswith("."):
                    continue
                if re.search(r"[<>{}\[\]=_/|$#~*]", satz):
                    continue
                try:
                    satz.encode("cp1252")
                except UnicodeEncodeError:
                    continue
                saetze.add(satz)

liste = sorted(saetze)
random.Random(20270105).shuffle(liste)
sys.stdout.buffer.write("".join(s + "\n" for s in liste).encode("cp1252"))
