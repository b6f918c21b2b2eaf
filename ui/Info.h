#pragma once

#include <QDialog>

// The about window: product name, version, copyright, web and mail link.
class TInfoBox : public QDialog {
    Q_OBJECT
public:
    explicit TInfoBox(QWidget* parent = nullptr);

    // The window CopyrightClick shows.
    void AutorfensterSetzen(QDialog* Autorfenster);
};

extern TInfoBox* InfoBox;
