// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Programmstart.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Quadratschrift::Programm {

namespace {

// Answers the command line and the environment with plain stdio before Qt's application object
// exists, then guards that object's creation with a message handler. Both early checks return a
// status to exit with, or nothing to let the start go on. The guard's constructor, the handler and
// the destructor share Vorher and Wartend, since a Qt handler is a plain function without an
// object; so one guard may exist at a time.
constexpr const char* Hilfetext =
    "Aufruf: quadratschrift [-h|--help] [--version]\n"
    "\n"
    "Verschlüsselt und entschlüsselt Texte mit der Playfair-Chiffre und zeigt das\n"
    "Schlüsselquadrat dazu, in einem Fenster: Text in „Eingabe“ tippen oder mit\n"
    "Datei → Laden holen, unter Alphabet das Quadrat und unter Nachricht die\n"
    "Richtung wählen, Start drücken. Das Programm braucht eine grafische\n"
    "Arbeitsfläche (X11 oder Wayland); Skripte nehmen den Filter quadratschrift-cli\n"
    "(quadratschrift-cli --help).\n"
    "\n"
    "  -h, --help     diese Hilfe zeigen und beenden\n"
    "      --version  die Version zeigen und beenden\n";

void Schreiben(std::FILE* Kanal, const std::string& Text)
{
    std::fputs(Text.c_str(), Kanal);
    // Flushing here brings a write error, such as a full disk, to light before the callers ask
    // ferror.
    std::fflush(Kanal);
}

std::string Arbeitsflaechenmeldung(const std::string& Grund)
{
    return "quadratschrift: Das Fensterprogramm braucht eine grafische Arbeitsfläche: " + Grund
           + ".\nFür Skripte und Server gibt es den Filter quadratschrift-cli (quadratschrift-cli --help).\n";
}

// Why the platform Qt tried can't start, as far as the environment tells.
std::string Grund()
{
    const QByteArray Plattform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray Anzeige = qgetenv("DISPLAY");
    // With no platform chosen and DISPLAY=:5 the message names :5; with QT_QPA_PLATFORM=wayland it
    // names the platform instead, even if DISPLAY is set. xcb with an empty DISPLAY also falls
    // through to the platform.
    if ((Plattform.isEmpty() || Plattform.startsWith("xcb")) && !Anzeige.isEmpty())
        return "die Anzeige " + Anzeige.toStdString() + " (DISPLAY) ist nicht erreichbar";
    if (!Plattform.isEmpty())
        return "die Plattform „" + Plattform.toStdString() + "“ (QT_QPA_PLATFORM) lässt sich nicht starten";
    return "keine Arbeitsfläche ist erreichbar";
}

// A message with its own copies of the place it came from: QMessageLogContext holds bare pointers,
// which need not outlive the handler's call.
struct Gehalten {
    QtMsgType Art;
    QString Text;
    QByteArray Datei;
    int Zeile;
    QByteArray Funktion;
    QByteArray Kategorie;
};

QtMessageHandler Vorher = nullptr;
QList<Gehalten>* Wartend = nullptr;

void Halten(QtMsgType Art, const QMessageLogContext& Ort, const QString& Text)
{
    if (Art == QtFatalMsg) {
        // Qt's platform didn't start; what it said before is English detail.
        Schreiben(stderr, Arbeitsflaechenmeldung(Grund()));
        // Qt aborts once a handler returns from a fatal message, so the process ends here. _Exit
        // runs no destructors or atexit functions, and the messages held so far are dropped.
        std::_Exit(1);
    }
    Wartend->append({Art, Text, Ort.file, Ort.line, Ort.function, Ort.category});
}

} // namespace

std::optional<int> BefehlszeileBeantworten(int argc, char* argv[])
{
    // The first match wins: "--version --help" prints the version. Other arguments are passed
    // over.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Schreiben(stdout, Hilfetext);
            return std::ferror(stdout) ? 1 : 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            // As the filter's, in the form of GNU's tools.
            Schreiben(stdout, "quadratschrift (Quadratschrift) " QUADRATSCHRIFT_VERSION "\n"
                              "Copyright (C) " QUADRATSCHRIFT_JAHRE " Quadratschrift-Team\n"
                              "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>.\n"
                              "Dies ist freie Software: Sie dürfen sie ändern und weitergeben.\n"
                              "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n");
            return std::ferror(stdout) ? 1 : 0;
        }
    }
    return std::nullopt;
}

std::optional<int> OhneArbeitsflaeche()
{
    // A variable set to an empty string counts as unset.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return std::nullopt;
    Schreiben(stderr, Arbeitsflaechenmeldung("weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt"));
    return 1;
}

Arbeitsflaechenwache::Arbeitsflaechenwache()
{
    Wartend = new QList<Gehalten>;
    // The list has to exist before this call, as Halten appends to it from the first message on.
    Vorher = qInstallMessageHandler(Halten);
}

Arbeitsflaechenwache::~Arbeitsflaechenwache()
{
    // The old handler returns first, so a message raised during the replay goes straight out
    // instead of growing the list being walked.
    qInstallMessageHandler(Vorher);
    QList<Gehalten>* Liste = Wartend;
    Wartend = nullptr;
    for (const Gehalten& g : *Liste) {
        // Ort borrows its strings from g and is valid for this one pass.
        const QMessageLogContext Ort(g.Datei.constData(), g.Zeile, g.Funktion.constData(), g.Kategorie.constData());
        if (Vorher)
            Vorher(g.Art, Ort, g.Text);
        else
            qt_message_output(g.Art, Ort, g.Text);
    }
    delete Liste;
}

} // namespace Quadratschrift::Programm
