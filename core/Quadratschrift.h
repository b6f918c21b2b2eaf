#pragma once

// The cipher core of Quadratschrift, free of any window toolkit.
//
// A Zeichentafel holds the key square with a border that repeats its opposite
// edges. MatrixAufbauen builds it for an Alphabetmodus: the fixed standard
// table, or a square filled by the Zufallsgenerator from the seed that
// SchluesselUmwandeln reads from the key text. ZeileUmwandeln applies the
// pair rules to one line; Paarumwandler precomputes them for a table so that
// NachrichtBearbeiten runs over a whole text at memory speed. Textregeln
// turn file bytes into text and back, Codepage maps Windows-1252 to Unicode.

#include "Alphabete.h"
#include "Codepage.h"
#include "Grundtypen.h"
#include "MatrixAufbau.h"
#include "Schluessel.h"
#include "Textregeln.h"
#include "Zeichentafel.h"
#include "Zeilenumwandlung.h"
#include "Zufallsgenerator.h"
