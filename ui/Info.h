#pragma once

#include <QDialog>
#include <QPointer>

class QFrame;
class QLabel;
class TKlickLabel;

// The about window: product name, version, copyright, web and mail link.
class TInfoBox : public QDialog {
    Q_OBJECT
public:
    explicit TInfoBox(QWidget* parent = nullptr);

    // The window CopyrightClick shows.
    void AutorfensterSetzen(QDialog* Autorfenster);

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
    TKlickLabel* Copyright;
    QLabel* Hinweis;
    TKlickLabel* Internet;
    TKlickLabel* MailTo;
    QPointer<QDialog> Autorfenster;
};

extern TInfoBox* InfoBox;
