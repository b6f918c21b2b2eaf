#include "HilfeRegeln.h"

TRegelnBox* RegelnBox = nullptr;

TRegelnBox::TRegelnBox(QWidget* parent) : QDialog(parent) {}
