// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

class QRect;
class QDialog;
class QSize;
class QString;

namespace Quadratschrift::Oberflaeche {

// What the rules, about and author windows share: a fixed green frame with the
// program's icon, centred on the screen whenever it is shown.
void InfofensterEinrichten(QDialog* Fenster, const QString& Titel, QSize Client, bool MitMinimieren);

// A heading stands centred on the box it was laid out in, whatever width the
// stand-in face gives its text; a wider text widens the box on both sides.
void ImKastenZentrieren(QLabel* Label, const QRect& Kasten);

// A label that reports clicks and the mouse entering and leaving it. It takes
// the focus with Tab, and Return, Enter or Space click it as the mouse does.
class TKlickLabel : public QLabel {
    Q_OBJECT
public:
    explicit TKlickLabel(const QString& Text, QWidget* parent = nullptr);

signals:
    void Geklickt();
    void Betreten();
    void Verlassen();

protected:
    void keyPressEvent(QKeyEvent* Ereignis) override;
    void paintEvent(QPaintEvent* Ereignis) override;
    void mousePressEvent(QMouseEvent* Ereignis) override;
    void mouseReleaseEvent(QMouseEvent* Ereignis) override;
    void enterEvent(QEnterEvent* Ereignis) override;
    void leaveEvent(QEvent* Ereignis) override;

private:
    bool Gedrueckt = false;
};

} // namespace Quadratschrift::Oberflaeche
