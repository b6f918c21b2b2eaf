#pragma once

#include <QDialog>

// The rules window: how pairs of letters are enciphered.
class TRegelnBox : public QDialog {
    Q_OBJECT
public:
    explicit TRegelnBox(QWidget* parent = nullptr);
};

extern TRegelnBox* RegelnBox;
