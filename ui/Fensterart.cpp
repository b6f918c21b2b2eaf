// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Fensterart.h"

#include "ui/XcbAntwort.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QWidget>

#include <xcb/xcb.h>

#include <string_view>

namespace Quadratschrift::Oberflaeche {

namespace {

// Changes a dialog's window type on X11 when openbox manages its screen. VergroessernNichtAnbieten
// sorts out windows that need no change and platforms without an X11 connection, then asks for the
// window's root, from which Openbox finds the window manager's name. A missing geometry or
// property on the way leaves the window as it was. The queries wait for the server's reply, so
// they cost a round trip each.
xcb_atom_t Atom(xcb_connection_t* Verbindung, std::string_view Name)
{
    const auto Antwort = XcbNehmen(xcb_intern_atom_reply(
        Verbindung, xcb_intern_atom(Verbindung, 0, static_cast<uint16_t>(Name.size()), Name.data()), nullptr));
    return Antwort ? Antwort->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Laenge counts units of four bytes: 1 is room for one window number, 16 for 64 bytes of name. A
// property of another type still yields a reply, but without a value, so callers check more than
// the pointer.
XcbAntwort<xcb_get_property_reply_t> Eigenschaft(xcb_connection_t* Verbindung, xcb_window_t Fenster, std::string_view Name,
                                                 xcb_atom_t Typ, uint32_t Laenge)
{
    return XcbNehmen(xcb_get_property_reply(
        Verbindung, xcb_get_property(Verbindung, 0, Fenster, Atom(Verbindung, Name), Typ, 0, Laenge), nullptr));
}

// Whether openbox manages the screen of this root window: the window that
// its _NET_SUPPORTING_WM_CHECK names is called so.
bool Openbox(xcb_connection_t* Verbindung, xcb_window_t Wurzel)
{
    const auto Pruefung = Eigenschaft(Verbindung, Wurzel, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, 1);
    if (!Pruefung || Pruefung->format != 32 || xcb_get_property_value_length(Pruefung.get()) < 4)
        return false;
    const xcb_window_t Verwalter = *static_cast<const xcb_window_t*>(xcb_get_property_value(Pruefung.get()));
    const auto Name = Eigenschaft(Verbindung, Verwalter, "_NET_WM_NAME", Atom(Verbindung, "UTF8_STRING"), 16);
    if (!Name || Name->format != 8)
        return false;
    // The value has no closing zero, so its length comes from the reply.
    return std::string_view(static_cast<const char*>(xcb_get_property_value(Name.get())),
                            static_cast<std::size_t>(xcb_get_property_value_length(Name.get())))
        == "Openbox";
}

} // namespace

void VergroessernNichtAnbieten(QWidget* Fenster)
{
    // A window of one size gets no maximising from openbox anyway; a message
    // box takes one size only in its own handling of being shown, after this.
    if (Fenster->minimumSize() == Fenster->maximumSize() || qobject_cast<QMessageBox*>(Fenster))
        return;
    // Null where Qt runs on another platform than X11, such as Wayland.
    auto* X11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!X11 || !X11->connection())
        return;
    xcb_connection_t* const Verbindung = X11->connection();
    const auto Eigenes = static_cast<xcb_window_t>(Fenster->winId());
    const auto Lage = XcbNehmen(xcb_get_geometry_reply(Verbindung, xcb_get_geometry(Verbindung, Eigenes), nullptr));
    if (!Lage || !Openbox(Verbindung, Lage->root))
        return;
    const xcb_atom_t Arten[] = {Atom(Verbindung, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                Atom(Verbindung, "_NET_WM_WINDOW_TYPE_DIALOG"),
                                Atom(Verbindung, "_NET_WM_WINDOW_TYPE_NORMAL")};
    // The 3 is the number of entries in Arten and must change with it.
    xcb_change_property(Verbindung, XCB_PROP_MODE_REPLACE, Eigenes, Atom(Verbindung, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 3, Arten);
    xcb_flush(Verbindung);
}

} // namespace Quadratschrift::Oberflaeche
