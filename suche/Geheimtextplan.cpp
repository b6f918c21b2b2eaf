// SPDX-License-Identifier: GPL-3.0-or-later
#include "suche/Geheimtextplan.h"

#include "core/Alphabete.h"
#include "core/Paarregeln.h"
#include "core/Textregeln.h"

namespace Quadratschrift::Suchplan {

Geheimtextplan::Geheimtextplan(Alphabetmodus m, std::string_view Text, std::size_t Bedarf)
    : Modus(m), N(IstFuenfMalFuenf(m) ? 5 : 10), Alphabet(N == 5 ? Standardalphabet : ErweitertesAlphabet)
{
    Index.fill(-1);
    for (std::size_t i = 0; i < Alphabet.size(); ++i) {
        const auto b = static_cast<unsigned char>(Alphabet[i]);
        if (Alphabet[i] == Marke)
            Index[b] = MarkenZeichen;
        else
            Index[b] = Index[b] < 0 ? static_cast<int>(i) : DoppeltesZeichen;
    }
    for (const std::string_view Zeile : TextZuZeilen(Text)) {
        if (Laenge >= Bedarf)
            break;
        Planzeile z;
        z.Erstes = Paare.size();
        for (std::size_t j = 0; j < Zeile.size() && Laenge < Bedarf; j += 2) {
            Tafelzeichen a1 = Zeile[j];
            Tafelzeichen a2 = j + 1 < Zeile.size() ? Zeile[j + 1] : Fuellzeichen;
            Planpaar p;
            p.Strichpaar = a1 == a2 && Index[static_cast<unsigned char>(a1)] == DoppeltesZeichen;
            PaarVorbereiten(a1, a2, Modus);
            p.Roh1 = a1;
            p.Roh2 = a2;
            const int i1 = Index[static_cast<unsigned char>(a1)];
            const int i2 = Index[static_cast<unsigned char>(a2)];
            p.ImQuadrat = i1 >= 0 && i2 >= 0;
            p.Code1 = static_cast<std::uint8_t>(std::max(i1, 0));
            p.Code2 = static_cast<std::uint8_t>(std::max(i2, 0));
            p.Mehrdeutig = p.ImQuadrat && (i1 == DoppeltesZeichen || i2 == DoppeltesZeichen);
            Entschluesselbar |= p.ImQuadrat;
            Paare.push_back(p);
            Laenge += 2;
        }
        z.Paare = Paare.size() - z.Erstes;
        z.Ganz = z.Paare * 2 >= Zeile.size();
        Laenge += z.Ganz ? 1 : 0;
        Zeilen.push_back(z);
    }
}

} // namespace Quadratschrift::Suchplan
