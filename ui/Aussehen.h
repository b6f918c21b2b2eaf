// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The look of the four windows in one place: the named colours, the faces,
// and the places and sizes of the controls. Places and sizes are pixels at
// 96 dpi within a window's client area, as the windows were laid out; Qt
// scales them with the screen. Font sizes are pixel heights unless they are
// named points.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringView>
#include <QtContainerFwd>

#include <array>
#include <span>

class QFont;
class QWidget;

namespace Quadratschrift::Oberflaeche::Aussehen {

// The standard named colours.
inline constexpr QColor Gruen(0, 128, 0);
inline constexpr QColor Hellgruen(0, 255, 0);
inline constexpr QColor Rot(255, 0, 0);
inline constexpr QColor Blau(0, 0, 255);
inline constexpr QColor Blaugruen(0, 128, 128);
inline constexpr QColor Gelb(255, 255, 0);
inline constexpr QColor Schwarz(0, 0, 0);

// The background of every window.
inline constexpr QColor Fenstergrund = Gruen;

// Faces: the one the windows were laid out in first, then stand-ins that
// fontconfig may have. Cantarell is narrow enough for the widths the windows
// are laid out for (the rules keep their lines whole).
inline constexpr std::array<QStringView, 4> SansSerif = {u"MS Sans Serif", u"Cantarell", u"Liberation Sans",
                                                         u"DejaVu Sans"};
inline constexpr std::array<QStringView, 2> Serif = {u"Times New Roman", u"Liberation Serif"};
// The playful display face of the headings, with a packaged one where it is missing.
inline constexpr std::array<QStringView, 2> Kinderschrift = {u"Kids", u"Comic Neue"};

QStringList Familien(std::span<const QStringView> Namen);
QFont Schrift(std::span<const QStringView> Familien, int Pixel, bool Fett = false);

// A control's text colour, and its background filled with a colour.
void TextfarbeSetzen(QWidget* Element, const QColor& Farbe);
void HintergrundSetzen(QWidget* Element, const QColor& Farbe);

constexpr int PunkteInPixel(int Punkte)
{
    return (Punkte * 96 + 36) / 72;
}

// The main window.
namespace Matrixcode {

// The window was laid out at 718 x 524 outside, frame, title bar and menu bar
// included; the controls have the client area below the menu bar, 702 x 465.
// The desktop draws the frame and the style the menu bar at sizes of their
// own, so the window asks for the client area with the menu bar on top.
inline constexpr QSize Flaeche(702, 465);

inline constexpr int Fensterschrift = 11;
inline constexpr int Kopfzeilenschrift = 19;
inline constexpr int Textschrift = 13;

inline constexpr QRect Matrix(16, 64, 257, 257);
inline constexpr int Zellschrift = 8;  // points
// Cells of 20 pixels and the grid line after each.
inline constexpr int Zellschritt = 21;

inline constexpr QRect MatrixKopfzeile(71, 20, 138, 28);
inline constexpr QRect Eingabe(344, 39, 345, 189);
inline constexpr QRect EingabeKopfzeile(464, 11, 82, 28);
inline constexpr QRect Ausgabe(344, 267, 353, 189);
inline constexpr QRect AusgabeKopfzeile(479, 235, 80, 28);

} // namespace Matrixcode

// The rules window.
namespace RegelnBox {

inline constexpr QSize Flaeche(586, 329);
inline constexpr QRect Label1(181, 12, 219, 20);  // the heading, centred on it
inline constexpr int Label1Schrift = 16;
inline constexpr QRect MemoTip(13, 46, 556, 259);
inline constexpr int MemoTipSchrift = 15;

} // namespace RegelnBox

// The about window. Its labels take the size of their texts from the places
// given; the headings are centred on the boxes given.
namespace InfoBox {

inline constexpr QSize Flaeche(402, 226);
inline constexpr int Fensterschrift = 10;
inline constexpr QRect Panel1(16, 16, 369, 193);
inline constexpr QRect ProductName(88, 16, 197, 25);
inline constexpr int ProductNameSchrift = 20;
inline constexpr QRect Version(144, 48, 76, 13);
inline constexpr QRect Copyright(136, 72, 88, 13);
inline constexpr QRect Hinweis(40, 93, 297, 26);
inline constexpr int Kleinschrift = 10;  // version, copyright and the note
inline constexpr QPoint Internet(96, 128);
inline constexpr QPoint MailTo(112, 160);
// A link away from the mouse and under it, in points.
inline constexpr int LinkNormal = 10;
inline constexpr int LinkHervorgehoben = 14;
inline constexpr int Linkschrift = PunkteInPixel(LinkNormal);

} // namespace InfoBox

// The author window.
namespace Autor {

inline constexpr QSize Flaeche(186, 189);
inline constexpr QPoint Bild(16, 16);

} // namespace Autor

} // namespace Quadratschrift::Oberflaeche::Aussehen
