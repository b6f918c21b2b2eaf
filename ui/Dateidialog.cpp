// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Dateidialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QSettings>

namespace Quadratschrift::Oberflaeche {

namespace {

// The completion list of the name field is a window of its own. The file
// system model fills it in the background, so it may open after the dialog
// has been confirmed, over the main window, and swallow the next key or click.
class TVorschlagsliste : public QObject {
public:
    TVorschlagsliste(QFileDialog* Dialog, QAbstractItemView* Liste) : QObject(Dialog), Dialog(Dialog), Liste(Liste)
    {
        Dialog->installEventFilter(this);
        Liste->installEventFilter(this);
    }

    bool eventFilter(QObject* Objekt, QEvent* Ereignis) override
    {
        if (Objekt == Dialog && Ereignis->type() == QEvent::Hide && Liste)
            Liste->hide();
        else if (Objekt == Liste && Ereignis->type() == QEvent::Show && !Dialog->isVisible())
            // Not while it is being shown: the window would still be mapped.
            QMetaObject::invokeMethod(Liste, &QWidget::hide, Qt::QueuedConnection);
        return false;
    }

private:
    QFileDialog* Dialog;
    // Held as a QWidget: the list's end sends events while it is no more
    // than one, and the comparison must not take it for a list view then.
    QPointer<QWidget> Liste;
};

// The dialog's list shows sizes and dates by the system's locale, which is
// C (English, "12 bytes") where LANG is unset: the program speaks German
// in every locale. Sorting stays the file system model's own.
class TDeutscheDateiangaben : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& Index, int Rolle) const override
    {
        const auto* Dateien = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (Rolle != Qt::DisplayRole || !Dateien || (Index.column() != Groessenspalte && Index.column() != Datumsspalte))
            return QIdentityProxyModel::data(Index, Rolle);
        const QModelIndex Quelle = mapToSource(Index);
        if (Index.column() == Datumsspalte)
            return Deutsch.toString(Dateien->lastModified(Quelle), QLocale::ShortFormat);
        // A folder has no size in the list.
        if (Dateien->isDir(Quelle))
            return QIdentityProxyModel::data(Index, Rolle);
        return Deutsch.formattedDataSize(Dateien->size(Quelle));
    }

private:
    static constexpr int Groessenspalte = 1;
    static constexpr int Datumsspalte = 3;
    const QLocale Deutsch{QLocale::German, QLocale::Germany};
};

// Qt keeps the state of its file dialogs in a settings file that every Qt
// program shares. Afterwards no settings are read or written by this process:
// they are in a folder that no one can create, not even root, so nothing is
// read, and not even a folder is made.
void EinstellungenAbschalten()
{
    for (const QSettings::Format Format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope Bereich : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(Format, Bereich, QStringLiteral("/dev/null"));
}

} // namespace

QFileDialog* DateidialogErstellen(QWidget* Fenster, const char* Name, QFileDialog::AcceptMode Art,
                                  const QList<Dateifilter>& Filter)
{
    EinstellungenAbschalten();
    auto* Dialog = new QFileDialog(Fenster);
    Dialog->setObjectName(QString::fromLatin1(Name));
    // First, as the other options take effect only on Qt's own dialog.
    Dialog->setOption(QFileDialog::DontUseNativeDialog);
    // The list shows the text, the pattern in brackets after it picks the files.
    Dialog->setOption(QFileDialog::HideNameFilterDetails);
    Dialog->setProxyModel(new TDeutscheDateiangaben(Dialog));
    Dialog->setAcceptMode(Art);
    Dialog->setFileMode(QFileDialog::AnyFile);
    QStringList Filtertexte;
    for (const Dateifilter& Eintrag : Filter)
        Filtertexte << QStringLiteral("%1 (%2)").arg(Eintrag.Anzeige, Eintrag.Muster);
    Dialog->setNameFilters(Filtertexte);
    if (auto* Feld = Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); Feld && Feld->completer())
        new TVorschlagsliste(Dialog, Feld->completer()->popup());
    return Dialog;
}

QString MitStandardendung(const QString& Dateiname, const QString& Endung)
{
    const QFileInfo Info(Dateiname);
    if (Info.fileName().contains(u'.') || Info.exists())
        return Dateiname;
    return Dateiname + u'.' + Endung;
}

} // namespace Quadratschrift::Oberflaeche
