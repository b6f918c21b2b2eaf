#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Held-out German prose for the key search's benchmark: sentences of the
German manual pages (Debian package manpages-de, GPL-3+) of sections 5 to 8,
which the German statistics never saw (tools/deutschstatistik.py takes
sections 1 to 4, and no sentence of those is taken here). One sentence a
line, in Windows-1252, each of at least 60 characters; the order is fixed by
a seed, so that every run measures the same texts.

Run:  python3 tools/pruefsaetze.py [FOLDER] > saetze.txt
      python3 tools/pruefsaetze.py --haelfte abstimmung|bericht [FOLDER] > HALF.txt
The halves: the odd lines of the whole list (abstimmung), on which the key
search's weights are tuned, and the even ones (bericht), on which its
figures are reported.
"""
import gzip
import os
import random
import re
import sys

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


UEBUNG = ("man1", "man2", "man3", "man4")  # the statistics' sections
PRUEFUNG = ("man5", "man6", "man7", "man8")


def saetze(ordner, abschnitte):
    """The prose sentences of the manual pages in the given sections."""
    gefunden = set()
    for abschnitt in abschnitte:
        wurzel = os.path.join(ordner, abschnitt)
        if not os.path.isdir(wurzel):
            continue
        for name in sorted(os.listdir(wurzel)):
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
                    gefunden.add(satz)
    return gefunden


if __name__ == "__main__":
    argumente = sys.argv[1:]
    haelfte = None
    if argumente[:1] == ["--haelfte"]:
        haelfte = argumente[1]
        argumente = argumente[2:]
        if haelfte not in ("abstimmung", "bericht"):
            sys.exit("--haelfte abstimmung oder bericht")
    ordner = argumente[0] if argumente else "/usr/share/man/de"
    liste = sorted(saetze(ordner, PRUEFUNG) - saetze(ordner, UEBUNG))
    random.Random(20270105).shuffle(liste)
    if haelfte is not None:
        liste = liste[0 if haelfte == "abstimmung" else 1::2]
    sys.stdout.buffer.write("".join(s + "\n" for s in liste).encode("cp1252"))
