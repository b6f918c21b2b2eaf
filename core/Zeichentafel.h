// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Grundtypen.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quadratschrift {

inline constexpr int Tafelgroesse = 12;     // 10 x 10 square plus its border
inline constexpr Tafelzeichen Marke = '*';  // corners, and every cell not yet filled

// The fixed bordered table of the standard-matrix mode, 7 rows of 7.
inline constexpr std::string_view Standardtafel =
    "*VWXYZ*SGRAUSGKTEHCKTLINDFLIQMOBPQMZVWXYZV*GRAUS*";

// A cell of the square; (0, 0) stands for "not in the square".
struct Feld {
    int Zeile = 0;
    int Spalte = 0;

    constexpr bool ImQuadrat() const { return Zeile > 0; }
    friend constexpr bool operator==(Feld, Feld) = default;
};

// The key square with a one-cell border that repeats its opposite edges, so
// that the cipher reads every neighbour, wrap-around included, directly.
class Zeichentafel {
public:
    using Zeilen = std::array<std::array<Tafelzeichen, Tafelgroesse>, Tafelgroesse>;

    Zeilen Zellen{};            // [row][column]; rows and columns 0..N+1 in use
    std::string Zeichenfolge;   // the characters the keyed fill places, in order
    std::int32_t Seitenlaenge = 5;

    // Sets N and writes the marker into rows and columns 0..N+1.
    void Zuruecksetzen(int N);
    // Copies the 49 characters of the standard table into rows and columns 0..6.
    void StandardtafelLaden();
    // Applies the border rule from the interior: rows first, then columns.
    void RandVervollstaendigen();

    // The last interior cell in row-major order that holds x, or (0, 0).
    Feld Finden(Tafelzeichen x) const;

    // Range-checked read of any cell; throws std::out_of_range beyond 0..11.
    Tafelzeichen Zelle(int Zeile, int Spalte) const;

    // Number of rows and columns shown: N + 2.
    int Anzeigegroesse() const { return Seitenlaenge + 2; }
    // The cells shown, border included, row after row: Anzeigegroesse()
    // rows of Anzeigegroesse() characters.
    std::string Anzeigezellen() const;
    // The same cells as text: one row per line, each ended by '\n'.
    std::string Anzeigetext() const;
};

} // namespace Quadratschrift
