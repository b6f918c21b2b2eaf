#pragma once

#include <QApplication>
#include <QTimer>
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
