#include "dateien/Dateifehler.h"

namespace Quadratschrift::Dateien {

Dateifehler NichtGeoeffnet(std::string_view Anzeigename)
{
    return {Dateifehler::Art::Oeffnen, "Datei " + std::string(Anzeigename) + " kann nicht geöffnet werden"};
}

Dateifehler NichtErstellt(std::string_view Anzeigename)
{
    return {Dateifehler::Art::Erstellen, "Datei " + std::string(Anzeigename) + " kann nicht erstellt werden"};
}

Dateifehler Schreibfehler() { return {Dateifehler::Art::Schreiben, "Stream-Schreibfehler"}; }

Dateifehler Kapazitaetsfehler() { return {Dateifehler::Art::Kapazitaet, "Text überschreitet Memo-Kapazität"}; }

// Where a program survives a closed pipe, the text still wasn't written.
Dateifehler Rohrbruch() { return {Dateifehler::Art::KanalGeschlossen, "Stream-Schreibfehler"}; }

} // namespace Quadratschrift::Dateien
