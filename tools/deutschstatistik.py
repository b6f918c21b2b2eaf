#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes suche/Deutschstatistik.cpp: how German reads, as trigram costs.

Source: the German sayings, quotations, jokes and anecdotes of the Debian
package fortunes-de (by Andreas Tille and others, GPL-2+), in
/usr/share/games/fortunes/de: running prose, with frequent words often and
short words between long ones, as real texts are. Lists (names, the
dictionary), pictures, chat logs and recipe tables are left out, and so are
the few sayings with a number of nine digits or more (tables of constants).
Each saying's lines are joined by spaces, whitespace runs become one space,
and the lines naming an author ("-- ...") are left out.

For each trigram abc of symbols the script writes the cost -log2 p(c | ab)
in quarter bits (0..78, add-half smoothing), one character per trigram
('0' + cost), as raw string literals:

  Fuenf: the 5 x 5 squares. 26 symbols: the 25 capitals A-Z without J, then
         one for every other character. The prose is written as capitals,
         Ä Ö Ü as AE OE UE, ß as SS, J as I, all else left out; half of the
         word gaps are left out too, since such texts are often written
         without spaces.
  Zehn:  the extended square. 48 symbols (see SYMBOLE_ZEHN): the letters
         with case folded, the space, a digit by its place in a run of
         digits (1st, 2nd, 3rd, 4th and later), each common mark, one
         symbol for the rarer marks of the square and one for everything
         else. The cost of a digit or a rare mark includes choosing it
         among its class (log2 10, log2 of the rare marks), so that noise
         made of them costs what it really costs.
  ZehnGross, ZehnKlein: for the extended square, the cost of a letter
         being a capital or a small letter after the two symbols before it,
         in quarter bits, one character per pair of symbols: German writes
         capitals at sentence starts and nouns, hardly ever inside a word.
  Vier:  the solver of any 5 x 5 square. Quadgrams of the 25 capitals
         alone (written as for Fuenf, without any gaps: such ciphertexts
         come without spaces), -log2 p(d | abc) in quarter bits, with
         Witten-Bell smoothing down to single letters. On the texts left
         out of the counts (every tenth), quadgrams need fewer bits per
         letter than trigrams (2.61 against 3.02); the script prints both
         to standard error.

Run:  python3 tools/deutschstatistik.py [FOLDER] > suche/Deutschstatistik.cpp
The output depends only on the files: the same package gives the same file.
The script prints the counts it used to standard error.
"""

import math
import os
import random
import re
import sys

VIERTELBITS = 4
HOECHSTKOSTEN = 78  # '0' + 78 is '~', the last printable character

# Files of running prose; the others are lists, pictures, chat logs or tables.
DATEIEN = [
    "anekdoten", "bahnhof", "computer", "debian", "doppelsinnig", "elefanten", "fussball", "gedichte",
    "holenlassen", "huhn", "kinderzitate", "letzteworte", "lieberals", "loewe", "mathematiker", "ms",
    "murphy", "quiz", "regeln", "sicherheitshinweise", "sprichworte", "sprichwortev", "sprueche",
    "stilblueten", "tips", "unfug", "warmduscher", "witze", "wusstensie", "zitate",
]

BUCHSTABEN = "abcdefghijklmnopqrstuvwxyzäöüß"
LEER = 30
ZIFFER = 31  # 31..34: a digit as the 1st, 2nd, 3rd, 4th or later of its run
HAEUFIGE_ZEICHEN = ",.-?!:;\"'()"
SELTENE_ZEICHEN = "#$%&*+<=>[\\]^_{}§/"  # the other marks of the extended square
SELTEN = 35 + len(HAEUFIGE_ZEICHEN)
ANDERES = SELTEN + 1
SYMBOLE_ZEHN = ANDERES + 1
assert SYMBOLE_ZEHN == 48


def fuenf_symbol(c):
    i = "ABCDEFGHIKLMNOPQRSTUVWXYZ".find(c)
    return i if i >= 0 else 25


def zehn_folge(text):
    """The symbols of a text and, for each letter, whether it is a capital."""
    folge = []
    gross = []
    for c in text:
        k = c.lower()
        if k in BUCHSTABEN:
            s = BUCHSTABEN.index(k)
        elif c == " ":
            s = LEER
        elif c.isdigit() and c in "0123456789":
            s = min(folge[-1] + 1, ZIFFER + 3) if folge and ZIFFER <= folge[-1] <= ZIFFER + 3 else ZIFFER
        elif c in HAEUFIGE_ZEICHEN:
            s = 35 + HAEUFIGE_ZEICHEN.index(c)
        elif c in SELTENE_ZEICHEN:
            s = SELTEN
        else:
            s = ANDERES
        folge.append(s)
        gross.append(c != k)
    return folge, gross


def fuenf_text(text):
    w = text.upper().replace("Ä", "AE").replace("Ö", "OE").replace("Ü", "UE").replace("ß", "SS").replace("J", "I")
    return "".join(c if "A" <= c <= "Z" else " " for c in w).split()


def zeichen(bits):
    return chr(ord("0") + min(HOECHSTKOSTEN, round(bits * VIERTELBITS)))


def kosten(folge, s, luecke, klasse=lambda c: 0.0):
    """Trigram costs over s symbols; a text starts as if after two gaps.
    klasse(c): the bits of choosing the character among its symbol's class.
    A rare context leans on the shorter one (Witten-Bell): p(c | ab) mixes
    the counts after ab with p(c | b) by as much weight as ab has different
    successors, p(c | b) likewise with p(c), so that a context seen a few
    times does not make its few successors cheap and all else dear."""
    n3 = [0] * (s * s * s)
    n2 = [0] * (s * s)
    n1 = [0] * s
    a, b = luecke, luecke
    for c in folge:
        n3[(a * s + b) * s + c] += 1
        n2[b * s + c] += 1
        n1[c] += 1
        a, b = b, c
    gesamt = sum(n1) + 0.5 * s
    p1 = [(n + 0.5) / gesamt for n in n1]

    def gemischt(zaehler, tiefer):
        summe = sum(zaehler)
        arten = max(1, sum(1 for n in zaehler if n))
        return [(n + arten * q) / (summe + arten) for n, q in zip(zaehler, tiefer)]

    p2 = [gemischt(n2[b * s:(b + 1) * s], p1) for b in range(s)]
    ausgabe = []
    for ab in range(s * s):
        p3 = gemischt(n3[ab * s:(ab + 1) * s], p2[ab % s])
        for c, p in enumerate(p3):
            ausgabe.append(zeichen(-math.log2(p) + klasse(c)))
    return "".join(ausgabe)


def grossschreibung(folge, gross, s, luecke):
    """The cost of a capital and of a small letter after each pair of symbols."""
    n = [[0, 0] for _ in range(s * s)]
    a, b = luecke, luecke
    for c, g in zip(folge, gross):
        if c < 29:  # ß has no capital
            n[a * s + b][1 if g else 0] += 1
        a, b = b, c
    gross_kosten = []
    klein_kosten = []
    for klein, gr in n:
        summe = klein + gr + 1.0
        gross_kosten.append(zeichen(-math.log2((gr + 0.5) / summe)))
        klein_kosten.append(zeichen(-math.log2((klein + 0.5) / summe)))
    return "".join(gross_kosten), "".join(klein_kosten)


def zehn_klasse(c):
    if ZIFFER <= c <= ZIFFER + 3:
        return math.log2(10)
    if c == SELTEN:
        return math.log2(len(set(SELTENE_ZEICHEN)))
    return 0.0


def vierer_folge(texte):
    """The letters of the sayings for Vier, one stream, indices 0..24."""
    folge = []
    for t in texte:
        for w in fuenf_text(t):
            folge.extend(fuenf_symbol(c) for c in w)
    return folge


def witten_bell(folge, ordnung, s=25):
    """p(c | the ordnung-1 letters before it) for every n-gram, as a list
    indexed by the n-gram's number in base s; interpolated Witten-Bell."""
    p = [(folge.count(c) + 0.5) / (len(folge) + 0.5 * s) for c in range(s)]
    for k in range(2, ordnung + 1):
        n = [0] * (s ** k)
        for i in range(len(folge) - k + 1):
            x = 0
            for c in folge[i:i + k]:
                x = x * s + c
            n[x] += 1
        neu = [0.0] * (s ** k)
        kuerzer = s ** (k - 1)
        for h in range(s ** (k - 1)):
            zeile = n[h * s:(h + 1) * s]
            summe = sum(zeile)
            arten = sum(1 for z in zeile if z)
            h2 = h % (s ** (k - 2)) if k > 2 else 0
            for c in range(s):
                tiefer = p[h2 * s + c] if k > 2 else p[c]
                if summe == 0:
                    neu[h * s + c] = tiefer
                else:
                    neu[h * s + c] = (zeile[c] + arten * tiefer) / (summe + arten)
        p = neu
        assert len(p) == kuerzer * s
    return p


def bits_je_buchstabe(p, ordnung, folge, s=25):
    summe = 0.0
    for i in range(ordnung - 1, len(folge)):
        x = 0
        for c in folge[i - ordnung + 1:i + 1]:
            x = x * s + c
        summe += (ord(zeichen(-math.log2(p[x]))) - ord("0")) / VIERTELBITS
    return summe / (len(folge) - ordnung + 1)


def literal(name, text):
    zeilen = [text[i:i + 120] for i in range(0, len(text), 120)]
    return ("extern const char " + name + "[] =\n" + "\n".join('    R"(' + z + ')"' for z in zeilen) + ";\n")


def sprueche(ordner):
    for name in DATEIEN:
        with open(os.path.join(ordner, name), encoding="utf-8") as f:
            inhalt = f.read()
        for spruch in inhalt.split("\n%\n"):
            zeilen = [z for z in spruch.split("\n") if not re.match(r"\s*--", z) and z.strip() != "%"]
            text = " ".join(" ".join(zeilen).split())
            # A few sayings are tables of constants (pi to 78 places); as
            # prose they would make long runs of digits look German.
            if text and not re.search(r"[0-9]{9}", text):
                yield text


def main():
    ordner = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/games/fortunes/de"
    handbuch = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/man/de"
    texte = list(sprueche(ordner))
    # Prose of another kind: the German manual pages of sections 1 to 4
    # (sections 5 to 8 are held out for the benchmark, tools/pruefsaetze.py).
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import pruefsaetze
    anleitung = sorted(pruefsaetze.saetze(handbuch, pruefsaetze.UEBUNG))
    texte += anleitung

    zufall = random.Random(2016)
    fuenf = []
    for t in texte:
        for w in fuenf_text(t):
            fuenf.extend(fuenf_symbol(c) for c in w)
            if zufall.random() < 0.5:
                fuenf.append(25)
    zehn = []
    zehn_gross = []
    for t in texte:
        f, g = zehn_folge(t + " ")
        zehn.extend(f)
        zehn_gross.extend(g)

    print(f"{len(texte) - len(anleitung)} Sprüche, {len(anleitung)} Sätze der Handbuchseiten, {len(zehn)} Zeichen, "
          f"{sum(1 for s in fuenf if s < 25)} Buchstaben", file=sys.stderr)
    gross, klein = grossschreibung(zehn, zehn_gross, SYMBOLE_ZEHN, LEER)

    # Trigrams against quadgrams, counted without every tenth text and
    # measured on those, as the table stores them (quarter bits).
    lern = vierer_folge(t for i, t in enumerate(texte) if i % 10)
    probe = vierer_folge(t for i, t in enumerate(texte) if i % 10 == 0)
    for ordnung in (3, 4):
        bits = bits_je_buchstabe(witten_bell(lern, ordnung), ordnung, probe)
        print(f"{ordnung}-Gramme: {bits:.3f} Bit je Buchstabe auf {len(probe)} ungesehenen Buchstaben",
              file=sys.stderr)
    vier = "".join(zeichen(-math.log2(x)) for x in witten_bell(vierer_folge(texte), 4))

    # Derived from the sayings (GPL-2+) and the manual pages (GPL-3+), the
    # table carries the licence both allow.
    print("// SPDX-License-Identifier: GPL-3.0-or-later")
    print("// Generated by tools/deutschstatistik.py from the German sayings of the Debian")
    print("// package fortunes-de (/usr/share/games/fortunes/de, GPL-2+) and the German")
    print("// manual pages of sections 1 to 4 of manpages-de (/usr/share/man/de, GPL-3+).")
    print("// Do not edit: run the script again. Each character is '0' plus a cost in quarter bits: of one")
    print("// trigram, in the order of their symbols (first, second, third), or of a")
    print("// capital or small letter after a pair of symbols.")
    print()
    print('#include "suche/Deutschwertung.h"')
    print()
    print("// The extended square's table is one literal of 110,592 characters, the")
    print("// quadgrams' one of 390,625, longer than the 65,536 that a compiler must take;")
    print("// the ones the project builds with take it.")
    print('#pragma GCC diagnostic ignored "-Woverlength-strings"')
    print()
    print("namespace Quadratschrift::Deutschstatistik {")
    print()
    print(literal("Fuenf", kosten(fuenf, 26, 25)))
    print(literal("Zehn", kosten(zehn, SYMBOLE_ZEHN, LEER, zehn_klasse)))
    print(literal("ZehnGross", gross))
    print(literal("ZehnKlein", klein))
    print(literal("Vier", vier))
    print("} // namespace Quadratschrift::Deutschstatistik")


if __name__ == "__main__":
    main()
