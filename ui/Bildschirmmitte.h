#pragma once

class QWidget;

// Has the window centred on its screen each time it is shown; a dialog with a
// parent would otherwise be centred over the parent.
void InBildschirmmitteZeigen(QWidget* Fenster);
