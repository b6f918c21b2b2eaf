// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The keyword prompt: the word, the square's size, and beneath them, as the
// word is typed, the characters the square will begin with and those it
// leaves out.

#include "ui/Dialoge.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace Quadratschrift::Oberflaeche {

class TWortdialog : public QDialog {
    Q_OBJECT
public:
    TWortdialog(QWidget* Eltern, const Wortwahl& Vorgabe);

    Wortwahl Wahl() const;

private:
    void VorschauNachfuehren();

    QLineEdit* Wortfeld;
    QRadioButton* FuenfMalFuenf;
    QRadioButton* ZehnMalZehn;
    QLabel* Vorschau;
};

} // namespace Quadratschrift::Oberflaeche
