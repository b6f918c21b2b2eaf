// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window tests share to stand in for the user and the desktop:
// answers to modal windows, a window shown as the user sees it, and a catcher
// for the addresses that the about window hands to the desktop.

#include <QApplication>
#include <QList>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <functional>

// Polls for the active modal window and hands it to Antwort until Antwort
// takes it (returns true). Each poll is its own single-shot timer, so an
// answer may open the next modal window and poll for that one too.
inline void BeiModalemFenster(QObject* Kontext, const std::function<bool(QWidget*)>& Antwort, int Versuche = 500)
{
    QTimer::singleShot(10, Kontext, [Kontext, Antwort, Versuche] {
        QWidget* Modal = QApplication::activeModalWidget();
        if (Modal && Antwort(Modal))
            return;
        if (Versuche > 0)
            BeiModalemFenster(Kontext, Antwort, Versuche - 1);
    });
}

// Hands the next modal window to Antwort once it is shown.
inline void Beantworten(QObject* Kontext, const std::function<void(QWidget*)>& Antwort, int Versuche = 500)
{
    BeiModalemFenster(
        Kontext,
        [Antwort](QWidget* Modal) {
            if (!Modal->isVisible())
                return false;
            Antwort(Modal);
            return true;
        },
        Versuche);
}

// Shows the window and gives its child of that name once it is on screen,
// or null.
template <class Element>
Element* Gezeigt(QWidget& Fenster, const QString& Name)
{
    Fenster.show();
    return QTest::qWaitForWindowExposed(&Fenster) ? Fenster.findChild<Element*>(Name) : nullptr;
}

// Takes the addresses the about window hands to the desktop, so nothing is
// launched: set it with QDesktopServices::setUrlHandler(Schema, &Faenger, "Oeffnen").
class TUrlFaenger : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Adressen;

public slots:
    void Oeffnen(const QUrl& Adresse) { Adressen.append(Adresse); }
};
