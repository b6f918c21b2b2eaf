// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>

// The author window: a picture of the author with a one-word hint.
class TAutor : public QDialog {
    Q_OBJECT
public:
    explicit TAutor(QWidget* parent = nullptr);
};

// Null once the window is gone.
extern QPointer<TAutor> Autor;
