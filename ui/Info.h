// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>

class QFrame;
class QLabel;

namespace Quadratschrift::Oberflaeche {
class TKlickLabel;
} // namespace Quadratschrift::Oberflaeche

// The about window: product name, version, copyright, web and mail link.
class TInfoBox : public QDialog {
    Q_OBJECT
public:
    explicit TInfoBox(QWidget* parent = nullptr);

    // The window CopyrightClick shows.
    void AutorfensterSetzen(QDialog* Autorfenster);

protected:
    void showEvent(QShowEvent* Ereignis) override;

private slots:
    void CopyrightClick();
    void InternetClick();
    void MailToClick();
    void InternetMouseEnter();
    void InternetMouseLeave();
    void MailToMouseEnter();
    void MailToMouseLeave();

private:
    QFrame* Panel1;
    QLabel* ProductName;
    QLabel* Version;
    Quadratschrift::Oberflaeche::TKlickLabel* Copyright;
    QLabel* Hinweis;
    Quadratschrift::Oberflaeche::TKlickLabel* Internet;
    Quadratschrift::Oberflaeche::TKlickLabel* MailTo;
    QPointer<QDialog> Autorfenster;
};

// Null once the window is gone.
extern QPointer<TInfoBox> InfoBox;
