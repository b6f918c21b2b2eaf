// The main window under a real window manager (openbox on Xvfb, started by
// MitFenstermanager.sh): what only a window manager decides, driven with
// xdotool as a user's keys and clicks.

#include "ui/HilfeRegeln.h"
#include "ui/Matrixver.h"
#include "MatrixverTestbasis.h"
#include "ModaleFenster.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

bool Xdotool(const QStringList& Argumente)
{
    return QProcess::execute(QStringLiteral("xdotool"), Argumente) == 0;
}

QString Zahl(int Wert)
{
    return QString::number(Wert);
}

// Where the window's frame stands against the screen's free area, as text for
// the failure message.
QString Lage(const QWidget* Fenster)
{
    const QRect Rahmen = Fenster->frameGeometry();
    const QRect Frei = Fenster->screen()->availableGeometry();
    return QStringLiteral("Rahmen %1,%2 %3x%4, frei %5,%6 %7x%8")
        .arg(Rahmen.x()).arg(Rahmen.y()).arg(Rahmen.width()).arg(Rahmen.height())
        .arg(Frei.x()).arg(Frei.y()).arg(Frei.width()).arg(Frei.height());
}

// Centred by its real frame when it fits, else with its top left corner on
// the screen; inside the free area as far as it fits.
bool RichtigPlatziert(const QWidget* Fenster)
{
    if (!Fenster->windowHandle() || Fenster->windowHandle()->frameMargins().isNull())
        return false;
    const QRect Rahmen = Fenster->frameGeometry();
    const QRect Frei = Fenster->screen()->availableGeometry();
    const auto Achse = [](int Anfang, int Laenge, int FreiAnfang, int FreiLaenge) {
        if (Laenge > FreiLaenge)
            return Anfang == FreiAnfang;
        return std::abs(2 * Anfang + Laenge - (2 * FreiAnfang + FreiLaenge)) <= 2;
    };
    return Achse(Rahmen.x(), Rahmen.width(), Frei.x(), Frei.width())
        && Achse(Rahmen.y(), Rahmen.height(), Frei.y(), Frei.height());
}

} // namespace

class FenstermanagerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void Platz();
    void RegelnfensterPlatz();
    void NichtMaximieren();
    void NachDemDateidialog();

private:
    std::unique_ptr<TMatrixcode> Fenster;
};

void FenstermanagerTest::init()
{
    Fenster = std::make_unique<TMatrixcode>();
    Fenster->show();
    QVERIFY(QTest::qWaitForWindowActive(Fenster.get()));
}

void FenstermanagerTest::cleanup()
{
    Fenster.reset();
}

// Centred on the free area by the frame the window manager really draws; at
// QT_SCALE_FACTOR=2 on a 1280 x 1024 screen the window is larger than the
// screen and keeps its menu and grid on it.
void FenstermanagerTest::Platz()
{
    QTRY_VERIFY2(RichtigPlatziert(Fenster.get()), qPrintable(Lage(Fenster.get())));
    const QRect Frei = Fenster->screen()->availableGeometry();
    QVERIFY2(Frei.contains(Fenster->frameGeometry().topLeft()), qPrintable(Lage(Fenster.get())));
    QVERIFY(Frei.contains(Fenster->mapToGlobal(QPoint(16, 64 + 20))));  // the grid's left column
}

void FenstermanagerTest::RegelnfensterPlatz()
{
    TRegelnBox Regeln;
    Regeln.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Regeln));
    QTRY_VERIFY2(RichtigPlatziert(&Regeln), qPrintable(Lage(&Regeln)));
}

// openbox offers maximising by a double click on the title bar, although the
// window asks for no maximise box: the window undoes it.
void FenstermanagerTest::NichtMaximieren()
{
    QTRY_VERIFY(!Fenster->windowHandle()->frameMargins().isNull());
    const QSize Vorher = Fenster->size();
    bool Maximiert = false;
    connect(Fenster->windowHandle(), &QWindow::windowStateChanged, this,
            [&](Qt::WindowState Zustand) { Maximiert = Maximiert || Zustand == Qt::WindowMaximized; });

    const QRect Rahmen = Fenster->frameGeometry();
    const QPoint Titel(Rahmen.center().x(), Rahmen.top() + Fenster->windowHandle()->frameMargins().top() / 2);
    QVERIFY(Xdotool({QStringLiteral("mousemove"), Zahl(Titel.x()), Zahl(Titel.y()), QStringLiteral("click"),
                     QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"),
                     QStringLiteral("1")}));
    QTRY_VERIFY(Maximiert);  // the window manager did maximise
    QTRY_VERIFY(!Fenster->isMaximized());
    QTRY_COMPARE(Fenster->size(), Vorher);
}

// A path typed into Laden's name field and confirmed with Return; the next key
// goes to the main window: Alt+S starts the run.
void FenstermanagerTest::NachDemDateidialog()
{
    QTemporaryDir Ordner;
    QVERIFY(QDir(Ordner.path()).mkdir(QStringLiteral("neu")));
    const QString Datei = Ordner.filePath(QStringLiteral("neu/eingabe.txt"));
    Schreiben(Datei, QByteArray("TECHNIK\n"));
    // Typed once the dialog has the keyboard; the dialog runs its own loop.
    bool Getippt = false;
    BeiModalemFenster(this, [&](QWidget* Modal) {
        if (!qobject_cast<QFileDialog*>(Modal) || !Modal->isActiveWindow())
            return false;
        Getippt = Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), Datei})
               && Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        return true;
    });
    QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+o")}));
    auto* Eingabe = Fenster->findChild<QPlainTextEdit*>(QStringLiteral("Eingabe"));
    QTRY_COMPARE(Eingabe->toPlainText(), QStringLiteral("TECHNIK\n"));
    QVERIFY(Getippt);
    QTRY_VERIFY(Fenster->isActiveWindow());
    // Time for the dialog's model to finish reading the folder.
    QTest::qWait(1000);
    QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("alt+s")}));
    auto* Ausgabe = Fenster->findChild<QPlainTextEdit*>(QStringLiteral("Ausgabe"));
    QTRY_VERIFY(!Ausgabe->toPlainText().isEmpty());
}

QTEST_MAIN(FenstermanagerTest)
#include "FenstermanagerTest.moc"
