// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>

// The rules window: how pairs of letters are enciphered.
class TRegelnBox : public QDialog {
    Q_OBJECT
public:
    explicit TRegelnBox(QWidget* parent = nullptr);
};

// Null once the window is gone.
extern QPointer<TRegelnBox> RegelnBox;
