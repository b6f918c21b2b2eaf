#pragma once

#include <QDialog>

// The author window: a picture of the author with a one-word hint.
class TAutor : public QDialog {
    Q_OBJECT
public:
    explicit TAutor(QWidget* parent = nullptr);
};

extern TAutor* Autor;
