#include "Info.h"

TInfoBox* InfoBox = nullptr;

TInfoBox::TInfoBox(QWidget* parent) : QDialog(parent) {}
void TInfoBox::AutorfensterSetzen(QDialog*) {}
