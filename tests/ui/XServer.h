// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window-manager tests ask the X server directly, over a connection
// of their own: what a window manager wrote on a window (its allowed actions,
// its states), where its frame really stands, and the requests a pager or
// wmctrl sends to the window manager.

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <xcb/xcb.h>

#include <memory>

class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Verbunden() const { return Verbindung && !xcb_connection_has_error(Verbindung); }

    xcb_atom_t Atom(const char* Name);
    // The atoms of an ATOM list property, e.g. _NET_WM_STATE.
    QList<xcb_atom_t> Atome(xcb_window_t Fenster, const char* Eigenschaft);
    bool Enthaelt(xcb_window_t Fenster, const char* Eigenschaft, const char* Wert);
    // The numbers of a property of 32-bit values of any type, e.g. _MOTIF_WM_HINTS.
    QList<quint32> Zahlen(xcb_window_t Fenster, const char* Eigenschaft);
    // The window a WINDOW property names (WM_TRANSIENT_FOR), or 0.
    xcb_window_t Fensterangabe(xcb_window_t Fenster, const char* Eigenschaft);
    // The window and its frame on the root window, as the server has them:
    // the child of the root window that holds the window.
    QRect Rahmen(xcb_window_t Fenster);
    // Whether the window manager has framed and mapped the window.
    bool Gerahmt(xcb_window_t Fenster);
    // A _NET_WM_STATE request: Aktion 1 adds, 0 removes.
    void Zustand(xcb_window_t Fenster, int Aktion, const char* Erster, const char* Zweiter = nullptr);
    // The window that owns a selection ("CLIPBOARD", "PRIMARY"), or 0.
    xcb_window_t Besitzer(const char* Auswahl);
    // Waits until every request of this connection has reached the server.
    void Abgleichen();

    static xcb_window_t Kennung(const QWidget* Fenster) { return static_cast<xcb_window_t>(Fenster->winId()); }

private:
    // The 32-bit values of a property of this type (or of any).
    QList<quint32> Werte(xcb_window_t Fenster, const char* Eigenschaft, xcb_atom_t Typ);

    xcb_connection_t* Verbindung = nullptr;
    xcb_window_t Wurzel = 0;
};

// The screen's free area in the X server's pixels.
QRect FreiNativ(const QWidget* Fenster);
// Centred by the frame the server really shows when it fits, else with its
// top left corner on the screen; inside the free area as far as it fits (to
// a pixel of Qt's, which may be more than one of the server's).
bool RichtigPlatziert(XServer& X, const QWidget* Fenster);
// Where the frame stands against the free area, for a failure message.
QString Lage(XServer& X, const QWidget* Fenster);
