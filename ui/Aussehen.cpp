#include "Aussehen.h"

#include <QFont>
#include <QStringList>

namespace Quadratschrift::Oberflaeche::Aussehen {

QStringList Familien(std::span<const QStringView> Namen)
{
    QStringList Liste;
    for (const QStringView Name : Namen)
        Liste << Name.toString();
    return Liste;
}

QFont Schrift(std::span<const QStringView> Namen, int Pixel, bool Fett)
{
    QFont Ergebnis;
    Ergebnis.setFamilies(Familien(Namen));
    Ergebnis.setPixelSize(Pixel);
    Ergebnis.setBold(Fett);
    return Ergebnis;
}

} // namespace Quadratschrift::Oberflaeche::Aussehen
