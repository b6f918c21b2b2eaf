#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the program's icon and the author's picture as PNG files.

    python3 resources/zeichnen.py [FOLDER]

writes symbol-16/22/24/32/48/64/128/256.png (each drawn on its own pixel grid,
with a palette; 32 is the original of 16 colours), symbol.svg (the scalable
drawing) and autor.png (150 x 156, 24-bit) into FOLDER
(default: the folder of this script). Only the standard library is used; the
files are committed, so the build never runs this.
"""

import math
import os
import struct
import sys
import zlib

# 5 x 7 letters, drawn for this program.
SCHRIFT = {
    "A": ".###.#...##...#######...##...##...#",
    "B": "####.#...##...#####.#...##...#####.",
    "C": ".###.#...##....#....#....#...#.###.",
    "D": "####.#...##...##...##...##...#####.",
    "E": "######....#....####.#....#....#####",
    "F": "######....#....####.#....#....#....",
    "G": ".###.#...##....#.####...##...#.####",
    "H": "#...##...##...#######...##...##...#",
    "I": ".###...#....#....#....#....#...###.",
    "K": "#...##..#.#.#..##...#.#..#..#.#...#",
    "L": "#....#....#....#....#....#....#####",
    "M": "#...###.###.#.##.#.##...##...##...#",
    "N": "#...##...###..##.#.##..###...##...#",
    "O": ".###.#...##...##...##...##...#.###.",
    "P": "####.#...##...#####.#....#....#....",
    "Q": ".###.#...##...##...##.#.##..#..##.#",
    "R": "####.#...##...#####.#.#..#..#.#...#",
    "S": ".#####....#.....###.....#....#####.",
    "T": "#####..#....#....#....#....#....#..",
    "U": "#...##...##...##...##...##...#.###.",
    "V": "#...##...##...##...##...#.#.#...#..",
    "W": "#...##...##...##.#.##.#.##.#.#.#.#.",
    "X": "#...##...#.#.#...#...#.#.#...##...#",
    "Y": "#...##...#.#.#...#....#....#....#..",
    "Z": "#####....#...#...#...#...#....#####",
}

# The square of the key word QUADRATSCHRIFT, as the program fills a 5 x 5 square.
QUADRAT = ["QUADR", "TSCHI", "FBEGK", "LMNOP", "VWXYZ"]

SCHWARZ = (0, 0, 0)
GRUEN = (0, 128, 0)
DUNKELGRUEN = (0, 64, 0)
BLAUGRUEN = (0, 128, 128)
GELB = (255, 255, 0)
ROT = (255, 0, 0)
BLAU = (0, 0, 255)
WEISS = (255, 255, 255)


def glyphe_punkt(Buchstabe, Spalte, Zeile):
    return SCHRIFT[Buchstabe][Zeile * 5 + Spalte] == "#"


# PNG ------------------------------------------------------------------------

def png_schreiben(Pfad, Breite, Hoehe, Farbtyp, Zeilen, Palette=None, Transparenz=None, Tiefe=8):
    def Block(Art, Daten):
        Inhalt = Art + Daten
        return struct.pack(">I", len(Daten)) + Inhalt + struct.pack(">I", zlib.crc32(Inhalt) & 0xFFFFFFFF)

    if Tiefe == 4:  # two palette indices to a byte, the left pixel in the high half
        Zeilen = [[(Zeile[i] << 4) | (Zeile[i + 1] if i + 1 < len(Zeile) else 0) for i in range(0, len(Zeile), 2)]
                  for Zeile in Zeilen]
    Roh = b"".join(b"\x00" + bytes(Zeile) for Zeile in Zeilen)
    Teile = [b"\x89PNG\r\n\x1a\n", Block(b"IHDR", struct.pack(">IIBBBBB", Breite, Hoehe, Tiefe, Farbtyp, 0, 0, 0))]
    if Palette is not None:
        Teile.append(Block(b"PLTE", b"".join(bytes(Farbe) for Farbe in Palette)))
    if Transparenz is not None:
        Teile.append(Block(b"tRNS", bytes(Transparenz)))
    Teile.append(Block(b"IDAT", zlib.compress(Roh, 9)))
    Teile.append(Block(b"IEND", b""))
    with open(Pfad, "wb") as Datei:
        Datei.write(b"".join(Teile))


# The icon --------------------------------------------------------------------
# A board with a shadow: the 5 x 5 square in yellow inside its one-cell border
# (teal) that repeats the opposite edges, and the rectangle rule marked: one
# diagonal pair red, the other pair blue. Each size is drawn on its own pixel
# grid, so that every cell and line is whole pixels wide: a size is
# (offset, cell, line, frame, shadow, letter scale), the letters of the 5 x 7
# font drawn at that scale where a cell has room for them (0: none).

GROESSEN = {
    16: (0, 2, 0, 1, 0, 0),
    22: (0, 2, 1, 1, 0, 0),
    24: (0, 2, 1, 1, 1, 0),
    32: (1, 3, 1, 1, 1, 0),
    48: (0, 5, 1, 2, 2, 0),
    64: (2, 7, 1, 1, 2, 0),
    128: (1, 16, 1, 2, 3, 2),
    256: (3, 32, 2, 4, 6, 3),
}

SCHATTEN = (48, 48, 48)
MARKIERT = {(2, 2): ROT, (4, 4): ROT, (2, 4): BLAU, (4, 2): BLAU}


def randzelle_buchstabe(Zeile, Spalte):
    """Letter of the bordered 7 x 7 table at (Zeile, Spalte), 0..6."""
    return QUADRAT[(Zeile - 1) % 5][(Spalte - 1) % 5]


def zellfarben(Zeile, Spalte):
    """Ground and letter colour of a cell of the bordered table."""
    if Spalte in (0, 6) or Zeile in (0, 6):
        return BLAUGRUEN, WEISS
    if (Zeile, Spalte) in MARKIERT:
        return MARKIERT[(Zeile, Spalte)], WEISS
    return GELB, BLAU


def brett_lage(Versatz, Zelle, Linie, Rahmen):
    """Where each cell starts along one axis, and the board's length."""
    Anfaenge = [Versatz + Rahmen + i * (Zelle + Linie) for i in range(7)]
    return Anfaenge, 7 * Zelle + 6 * Linie + 2 * Rahmen


def symbol_pixel(Groesse):
    """The icon of this size as rows of (r, g, b, a)."""
    Versatz, Zelle, Linie, Rahmen, Schatten, Massstab = GROESSEN[Groesse]
    Anfaenge, Laenge = brett_lage(Versatz, Zelle, Linie, Rahmen)
    Zeilen = [[(0, 0, 0, 0)] * Groesse for _ in range(Groesse)]
    for Y in range(Groesse):
        for X in range(Groesse):
            if Versatz + Schatten <= X < Versatz + Schatten + Laenge and Versatz + Schatten <= Y < Versatz + Schatten + Laenge:
                Zeilen[Y][X] = SCHATTEN + (255,)
            if Versatz <= X < Versatz + Laenge and Versatz <= Y < Versatz + Laenge:
                Zeilen[Y][X] = SCHWARZ + (255,)
    for Zeile in range(7):
        for Spalte in range(7):
            Grund, Schrift = zellfarben(Zeile, Spalte)
            X0, Y0 = Anfaenge[Spalte], Anfaenge[Zeile]
            Rx, Ry = (Zelle - 5 * Massstab) // 2, (Zelle - 7 * Massstab) // 2
            for Y in range(Zelle):
                for X in range(Zelle):
                    Farbe = Grund
                    Px, Py = (X - Rx) // Massstab if Massstab else -1, (Y - Ry) // Massstab if Massstab else -1
                    if X >= Rx and Y >= Ry and 0 <= Px < 5 and 0 <= Py < 7 and \
                            glyphe_punkt(randzelle_buchstabe(Zeile, Spalte), Px, Py):
                        Farbe = Schrift
                    Zeilen[Y0 + Y][X0 + X] = Farbe + (255,)
    return Zeilen


def symbol_zeichnen(Ordner):
    # Written with a palette: each size has a handful of colours. The 32 x 32
    # original keeps to 16 of them, two pixels to a byte.
    for Groesse in GROESSEN:
        Palette, Zeilen = [], []
        for Zeile in symbol_pixel(Groesse):
            Indizes = []
            for Farbe in Zeile:
                if Farbe not in Palette:
                    Palette.append(Farbe)
                Indizes.append(Palette.index(Farbe))
            Zeilen.append(Indizes)
        assert len(Palette) <= 16, "the icon must keep to 16 colours"
        png_schreiben(os.path.join(Ordner, "symbol-%d.png" % Groesse), Groesse, Groesse, 3, Zeilen,
                      Palette=[Farbe[:3] for Farbe in Palette], Transparenz=[Farbe[3] for Farbe in Palette],
                      Tiefe=4 if Groesse == 32 else 8)
    svg_zeichnen(os.path.join(Ordner, "symbol.svg"))


def svg_zeichnen(Pfad):
    """The scalable icon: the 256 x 256 drawing as rectangles."""
    Versatz, Zelle, Linie, Rahmen, Schatten, Massstab = GROESSEN[256]
    Anfaenge, Laenge = brett_lage(Versatz, Zelle, Linie, Rahmen)
    Farbe = lambda f: "#%02x%02x%02x" % f
    Teile = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
             '  <title>Quadratschrift</title>',
             '  <rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (Versatz + Schatten, Versatz + Schatten, Laenge, Laenge, Farbe(SCHATTEN)),
             '  <rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (Versatz, Versatz, Laenge, Laenge, Farbe(SCHWARZ))]
    Rx, Ry = (Zelle - 5 * Massstab) // 2, (Zelle - 7 * Massstab) // 2
    for Zeile in range(7):
        for Spalte in range(7):
            Grund, Schrift = zellfarben(Zeile, Spalte)
            X0, Y0 = Anfaenge[Spalte], Anfaenge[Zeile]
            Teile.append('  <rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (X0, Y0, Zelle, Zelle, Farbe(Grund)))
            Punkte = "".join("M%d %dh%dv%dh-%dz" % (X0 + Rx + Px * Massstab, Y0 + Ry + Py * Massstab, Massstab, Massstab, Massstab)
                             for Py in range(7) for Px in range(5)
                             if glyphe_punkt(randzelle_buchstabe(Zeile, Spalte), Px, Py))
            Teile.append('  <path d="%s" fill="%s"/>' % (Punkte, Farbe(Schrift)))
    Teile.append('</svg>')
    with open(Pfad, "w", encoding="utf-8") as Datei:
        Datei.write("\n".join(Teile) + "\n")


# The author's picture -------------------------------------------------------
# A tinkerer with glasses and a pencil behind his ear holds up a letter square,
# a light bulb above it, on graph paper.

def in_ellipse(x, y, Mx, My, Rx, Ry):
    return ((x - Mx) / Rx) ** 2 + ((y - My) / Ry) ** 2 <= 1


def in_ring(x, y, Mx, My, Innen, Aussen):
    Abstand = math.hypot(x - Mx, y - My)
    return Innen <= Abstand <= Aussen


def mischen(Unten, Oben, Anteil):
    return tuple(U + (O - U) * Anteil for U, O in zip(Unten, Oben))


HAUT = (238, 196, 158)
HAUT_DUNKEL = (214, 162, 124)
HAAR = (92, 58, 36)
PULLOVER = (40, 72, 160)
PULLOVER_DUNKEL = (28, 50, 118)
BRILLE = (36, 36, 36)
PAPIER = (252, 246, 226)
KAESTCHEN = (196, 216, 236)

# The letter square the figure holds: 5 cells of 10 pixels, lines 1 pixel.
TAFEL_X, TAFEL_Y, ZELLE = 92, 70, 10


def tafel_farbe(x, y):
    Gx, Gy = x - TAFEL_X, y - TAFEL_Y
    if not (0 <= Gx < 5 * ZELLE + 1 and 0 <= Gy < 5 * ZELLE + 1):
        return None
    if Gx % ZELLE < 1 or Gy % ZELLE < 1:
        return BLAU
    Spalte, Zeile = int(Gx // ZELLE), int(Gy // ZELLE)
    # The rectangle rule: one diagonal pair red, the other blue, on white.
    Markiert = {(0, 1): ROT, (2, 3): ROT, (0, 3): BLAU, (2, 1): BLAU}
    Schrift = Markiert.get((Zeile, Spalte), SCHWARZ)
    Px, Py = int(Gx % ZELLE) - 3, int(Gy % ZELLE) - 2
    if 0 <= Px < 5 and 0 <= Py < 7 and glyphe_punkt(QUADRAT[Zeile][Spalte], Px, Py):
        return Schrift
    return WEISS if (Zeile, Spalte) in Markiert else GELB


def bild_farbe(x, y):
    # Graph paper.
    Farbe = KAESTCHEN if (x % 10 < 1 or y % 10 < 1) else PAPIER

    # Light bulb with rays above the square.
    Bx, By = 118, 30
    for Winkel in range(0, 360, 45):
        if Winkel == 90:
            continue
        W = math.radians(Winkel)
        Rx, Ry = math.cos(W), math.sin(W)
        Entlang = (x - Bx) * Rx + (y - By) * Ry
        Quer = abs(-(x - Bx) * Ry + (y - By) * Rx)
        if 15 <= Entlang <= 22 and Quer <= 1.2:
            Farbe = (240, 170, 0)
    if in_ellipse(x, y, Bx, By, 11, 12):
        Farbe = mischen((255, 255, 150), GELB, min(1, math.hypot(x - Bx + 3, y - By + 4) / 12))
    if Bx - 5 <= x <= Bx + 5 and By + 10 <= y <= By + 18:
        Farbe = (150, 150, 150) if int(y) % 3 else (110, 110, 110)
    if in_ring(x, y, Bx - 4, By - 4, 3, 4.2) and x < Bx - 4 and y < By - 4:
        Farbe = WEISS

    # Body: shoulders in a pullover, the collar of a shirt.
    if in_ellipse(x, y, 52, 152, 50, 44):
        Farbe = PULLOVER if in_ellipse(x, y, 52, 156, 50, 44) else PULLOVER_DUNKEL
    if 44 <= x <= 60 and 88 <= y <= 112:
        Farbe = HAUT_DUNKEL
    if in_ellipse(x, y, 52, 114, 14, 8) and y >= 108:
        Farbe = PULLOVER_DUNKEL
    if (abs(x - 52) <= (y - 104) * 0.9) and 104 <= y <= 118 and in_ellipse(x, y, 52, 114, 14, 8):
        Farbe = WEISS

    # Hair behind the head, a few wild tufts on top.
    for Mx, My, R in ((52, 50, 31), (30, 40, 10), (42, 28, 11), (58, 25, 12), (74, 33, 11), (82, 48, 8)):
        if in_ellipse(x, y, Mx, My, R, R):
            Farbe = HAAR

    # Ears and head.
    for Mx in (24, 80):
        if in_ellipse(x, y, Mx, 66, 6, 9):
            Farbe = HAUT_DUNKEL
    if in_ellipse(x, y, 52, 64, 27, 31):
        Farbe = HAUT
        # Fringe.
        if y < 44 + 4 * math.sin(x / 3.5):
            Farbe = HAAR
        # Cheeks.
        for Mx in (36, 68):
            if in_ellipse(x, y, Mx, 80, 5, 3.5):
                Farbe = mischen(HAUT, (235, 130, 120), 0.5)
        # Eyebrows, raised.
        for Mx in (41, 63):
            if in_ring(x, y, Mx, 58, 8, 10) and y < 53:
                Farbe = HAAR
        # Eyes behind round glasses.
        for Mx in (41, 63):
            if in_ellipse(x, y, Mx, 64, 8, 8):
                Farbe = mischen(Farbe, (200, 230, 255), 0.45)
            if in_ellipse(x, y, Mx + 1, 65, 2.6, 3):
                Farbe = (30, 30, 60)
            if in_ellipse(x, y, Mx + 2, 63.6, 0.9, 0.9):
                Farbe = WEISS
            if in_ring(x, y, Mx, 64, 8, 10):
                Farbe = BRILLE
        if 50 <= x <= 54 and 62 <= y <= 64:
            Farbe = BRILLE
        # Nose.
        if in_ellipse(x, y, 53, 74, 3.5, 3) and y > 72:
            Farbe = HAUT_DUNKEL
        # Smile.
        if in_ring(x, y, 52, 76, 9, 11) and y > 80:
            Farbe = (170, 60, 60)
    # Glasses' arms to the ears.
    if 62 <= y <= 64 and (25 <= x <= 31 or 72 <= x <= 79):
        Farbe = BRILLE

    # Pencil behind the right ear: yellow body, wood tip, lead.
    Ax, Ay = x - 68, y - 40
    Entlang, Quer = Ax * 0.87 + Ay * 0.5, abs(-Ax * 0.5 + Ay * 0.87)
    if 0 <= Entlang <= 24 and Quer <= 2.5:
        Farbe = (250, 200, 40) if Entlang > 5 else (240, 160, 170)
    elif 24 < Entlang <= 30 and Quer <= (30 - Entlang) * 2.5 / 6:
        Farbe = (60, 60, 60) if Entlang > 28 else (230, 190, 140)

    # The letter square with its shadow, held by a hand.
    if TAFEL_X + 2 <= x < TAFEL_X + 5 * ZELLE + 4 and TAFEL_Y + 2 <= y < TAFEL_Y + 5 * ZELLE + 4:
        Farbe = mischen(Farbe, SCHWARZ, 0.35)
    Tafel = tafel_farbe(x, y)
    if Tafel is not None:
        Farbe = Tafel
    if in_ellipse(x, y, 90, 124, 7, 5):
        Farbe = HAUT
    if in_ellipse(x, y, 82, 132, 9, 9) and y > 126:
        Farbe = PULLOVER

    # Frame.
    if x < 1 or y < 1 or x >= 149 or y >= 155:
        Farbe = (0, 64, 0)
    return Farbe


def bild_zeichnen(Ordner):
    Breite, Hoehe, Proben = 150, 156, 3
    Zeilen = []
    for Y in range(Hoehe):
        Zeile = []
        for X in range(Breite):
            Summe = [0, 0, 0]
            for Sy in range(Proben):
                for Sx in range(Proben):
                    Farbe = bild_farbe(X + (Sx + 0.5) / Proben, Y + (Sy + 0.5) / Proben)
                    for K in range(3):
                        Summe[K] += Farbe[K]
            Zeile += [round(S / (Proben * Proben)) for S in Summe]
        Zeilen.append(Zeile)
    png_schreiben(os.path.join(Ordner, "autor.png"), Breite, Hoehe, 2, Zeilen)


if __name__ == "__main__":
    Ziel = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(Ziel, exist_ok=True)
    symbol_zeichnen(Ziel)
    bild_zeichnen(Ziel)
