#pragma once

#include <QPlainTextEdit>

#include <string>
#include <string_view>

namespace Quadratschrift::Oberflaeche {

// A multi-line text box that holds Windows-1252 text, as a single-byte text box
// does: what it shows is exactly what the program reads from it. A character
// the code page can't hold becomes "?" as it enters the box, typed, pasted or
// dropped. A file dropped on it is not inserted but handed on.
class Cp1252Textfeld : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Cp1252Textfeld(QWidget* parent = nullptr);

    // The whole text, lines separated by '\n'.
    std::string Cp1252Text() const;
    void Cp1252TextSetzen(std::string_view Text);

signals:
    // A file of the file system was dropped on the box.
    void DateiAbgelegt(const QString& Dateiname);

protected:
    void insertFromMimeData(const QMimeData* Quelle) override;
    void dragEnterEvent(QDragEnterEvent* Ereignis) override;
    void dragMoveEvent(QDragMoveEvent* Ereignis) override;
    void dropEvent(QDropEvent* Ereignis) override;
    void keyPressEvent(QKeyEvent* Ereignis) override;
    void inputMethodEvent(QInputMethodEvent* Ereignis) override;
};

} // namespace Quadratschrift::Oberflaeche
