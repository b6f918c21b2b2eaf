// SPDX-License-Identifier: GPL-3.0-or-later
#include "XServer.h"

#include "ui/XcbAntwort.h"

#include <QScreen>
#include <QWindow>

#include <QtMath>

#include <cstring>

using Quadratschrift::Oberflaeche::XcbNehmen;

// Each question goes out as a request on one connection of its own and blocks until the reply is
// there; a missing reply comes back as zero, false or an empty result. Names of properties and
// states are turned into atoms on the spot, which costs a round trip per name. When connecting
// fails, the root window stays 0, so Verbunden() has to be asked before anything else. The free
// functions at the end set the frame found by the server against Qt's free screen area, both in
// the server's pixels.
XServer::XServer()
{
    int Bildschirm = 0;
    Verbindung = xcb_connect(nullptr, &Bildschirm);
    // xcb_connect returns an object even on failure, so the pointer alone proves nothing, and the
    // destructor still has to release it.
    if (!Verbunden())
        return;
    xcb_screen_iterator_t Iterator = xcb_setup_roots_iterator(xcb_get_setup(Verbindung));
    // A display of ":0.1" gives Bildschirm 1, hence one step to the second screen.
    for (int i = 0; i < Bildschirm && Iterator.rem; ++i)
        xcb_screen_next(&Iterator);
    Wurzel = Iterator.data->root;
}

XServer::~XServer()
{
    if (Verbindung)
        xcb_disconnect(Verbindung);
}

xcb_atom_t XServer::Atom(const char* Name)
{
    // The 0 lets the server create an unknown name, so NONE means that the request failed.
    const auto Antwort = XcbNehmen(xcb_intern_atom_reply(
        Verbindung, xcb_intern_atom(Verbindung, 0, static_cast<uint16_t>(std::strlen(Name)), Name), nullptr));
    return Antwort ? Antwort->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t XServer::Besitzer(const char* Auswahl)
{
    const auto Antwort = XcbNehmen(
        xcb_get_selection_owner_reply(Verbindung, xcb_get_selection_owner(Verbindung, Atom(Auswahl)), nullptr));
    return Antwort ? Antwort->owner : xcb_window_t{XCB_WINDOW_NONE};
}

QList<quint32> XServer::Werte(xcb_window_t Fenster, const char* Eigenschaft, xcb_atom_t Typ)
{
    QList<quint32> Gelesen;
    // The length counts 32-bit units: at most 1024 values are read, and a longer property is cut
    // off.
    const auto Antwort = XcbNehmen(xcb_get_property_reply(
        Verbindung, xcb_get_property(Verbindung, 0, Fenster, Atom(Eigenschaft), Typ, 0, 1024), nullptr));
    if (!Antwort || Antwort->format != 32)
        return Gelesen;
    const auto* Daten = static_cast<const quint32*>(xcb_get_property_value(Antwort.get()));
    // The length is in bytes: 12 bytes give three values. A property of another type than the one
    // asked for has length 0 and leaves the list empty.
    for (int i = 0; i < xcb_get_property_value_length(Antwort.get()) / 4; ++i)
        Gelesen << Daten[i];
    return Gelesen;
}

QList<xcb_atom_t> XServer::Atome(xcb_window_t Fenster, const char* Eigenschaft)
{
    return Werte(Fenster, Eigenschaft, XCB_ATOM_ATOM);
}

QList<quint32> XServer::Zahlen(xcb_window_t Fenster, const char* Eigenschaft)
{
    return Werte(Fenster, Eigenschaft, XCB_GET_PROPERTY_TYPE_ANY);
}

bool XServer::Enthaelt(xcb_window_t Fenster, const char* Eigenschaft, const char* Wert)
{
    return Atome(Fenster, Eigenschaft).contains(Atom(Wert));
}

xcb_window_t XServer::Fensterangabe(xcb_window_t Fenster, const char* Eigenschaft)
{
    const auto Antwort = XcbNehmen(xcb_get_property_reply(
        Verbindung, xcb_get_property(Verbindung, 0, Fenster, Atom(Eigenschaft), XCB_ATOM_WINDOW, 0, 1), nullptr));
    // A property of another type can still report format 32, but without data; the length check
    // keeps the read below inside the reply.
    if (!Antwort || Antwort->format != 32 || xcb_get_property_value_length(Antwort.get()) < 4)
        return 0;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(Antwort.get()));
}

QRect XServer::Rahmen(xcb_window_t Fenster)
{
    xcb_window_t Aussen = Fenster;
    // Climbs from parent to parent, as a window manager may nest the window several levels deep;
    // if a query fails, the last window reached counts.
    for (;;) {
        const auto Baum = XcbNehmen(xcb_query_tree_reply(Verbindung, xcb_query_tree(Verbindung, Aussen), nullptr));
        if (!Baum || Baum->parent == Wurzel || Baum->parent == XCB_WINDOW_NONE)
            break;
        Aussen = Baum->parent;
    }
    const auto Lage = XcbNehmen(xcb_get_geometry_reply(Verbindung, xcb_get_geometry(Verbindung, Aussen), nullptr));
    if (!Lage)
        return {};
    // X leaves the border out of width and height: 100 wide with a border of 2 is 104 outside.
    const int Rand = 2 * Lage->border_width;
    return QRect(Lage->x, Lage->y, Lage->width + Rand, Lage->height + Rand);
}

bool XServer::Gerahmt(xcb_window_t Fenster)
{
    const auto Baum = XcbNehmen(xcb_query_tree_reply(Verbindung, xcb_query_tree(Verbindung, Fenster), nullptr));
    const auto Attribute = XcbNehmen(
        xcb_get_window_attributes_reply(Verbindung, xcb_get_window_attributes(Verbindung, Fenster), nullptr));
    const auto Ausmass = XcbNehmen(xcb_get_property_reply(
        Verbindung,
        xcb_get_property(Verbindung, 0, Fenster, Atom("_NET_FRAME_EXTENTS"), XCB_GET_PROPERTY_TYPE_ANY, 0, 4), nullptr));
    // Viewable means that the ancestors are mapped too; 16 bytes are the four frame widths.
    return Baum && Baum->parent != Wurzel && Attribute && Attribute->map_state == XCB_MAP_STATE_VIEWABLE && Ausmass
        && xcb_get_property_value_length(Ausmass.get()) == 16;
}

void XServer::Zustand(xcb_window_t Fenster, int Aktion, const char* Erster, const char* Zweiter)
{
    xcb_client_message_event_t Nachricht;
    std::memset(&Nachricht, 0, sizeof Nachricht);
    Nachricht.response_type = XCB_CLIENT_MESSAGE;
    Nachricht.format = 32;
    Nachricht.window = Fenster;
    Nachricht.type = Atom("_NET_WM_STATE");
    Nachricht.data.data32[0] = static_cast<uint32_t>(Aktion);
    Nachricht.data.data32[1] = Atom(Erster);
    Nachricht.data.data32[2] = Zweiter ? Atom(Zweiter) : 0;
    Nachricht.data.data32[3] = 2;  // sent as a pager does, for the user
    // Goes to the root window with these masks because the window manager listens there.
    xcb_send_event(Verbindung, 0, Wurzel, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&Nachricht));
    // Sends the buffered request off; the window manager may still act on it later.
    Abgleichen();
}

void XServer::Abgleichen()
{
    // The server answers a connection's requests in order, so this reply proves the earlier ones
    // were handled.
    XcbNehmen(xcb_get_input_focus_reply(Verbindung, xcb_get_input_focus(Verbindung), nullptr));
}

QRect FreiNativ(const QWidget* Fenster)
{
    const QRect Frei = Fenster->screen()->availableGeometry();
    const qreal Faktor = Fenster->windowHandle()->devicePixelRatio();
    return QRect((QPointF(Frei.topLeft()) * Faktor).toPoint(), (QSizeF(Frei.size()) * Faktor).toSize());
}

bool RichtigPlatziert(XServer& X, const QWidget* Fenster)
{
    if (!X.Gerahmt(XServer::Kennung(Fenster)))
        return false;
    const QRect Rahmen = X.Rahmen(XServer::Kennung(Fenster));
    const QRect Frei = FreiNativ(Fenster);
    // One Qt pixel, rounded up: a ratio of 1.5 allows 2.
    const int Toleranz = qCeil(Fenster->windowHandle()->devicePixelRatio());
    const auto Achse = [Toleranz](int Anfang, int Laenge, int FreiAnfang, int FreiLaenge) {
        if (Laenge > FreiLaenge)
            return std::abs(Anfang - FreiAnfang) <= Toleranz;
        // Compares doubled centres, so odd lengths need no halving: 801 at 560 in 0 to 1920 gives
        // 1921 against 1920.
        return std::abs(2 * Anfang + Laenge - (2 * FreiAnfang + FreiLaenge)) <= 2 * Toleranz;
    };
    // Each axis is judged alone: a window only too tall must still be centred across.
    return Achse(Rahmen.x(), Rahmen.width(), Frei.x(), Frei.width())
        && Achse(Rahmen.y(), Rahmen.height(), Frei.y(), Frei.height());
}

QString Lage(XServer& X, const QWidget* Fenster)
{
    // Asks the server afresh, so the numbers may differ from those of an earlier check.
    const QRect Rahmen = X.Rahmen(XServer::Kennung(Fenster));
    const QRect Frei = FreiNativ(Fenster);
    return QStringLiteral("Rahmen %1,%2 %3x%4, frei %5,%6 %7x%8")
        .arg(Rahmen.x()).arg(Rahmen.y()).arg(Rahmen.width()).arg(Rahmen.height())
        .arg(Frei.x()).arg(Frei.y()).arg(Frei.width()).arg(Frei.height());
}
