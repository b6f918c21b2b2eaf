#include "About.h"

TAutor* Autor = nullptr;

TAutor::TAutor(QWidget* parent) : QDialog(parent) {}
