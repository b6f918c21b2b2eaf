#include "ui/Anwendungssymbol.h"

#include <QIcon>

namespace Quadratschrift::Oberflaeche {

QIcon Anwendungssymbol()
{
    return QIcon(QStringLiteral(":/quadratschrift/symbol-32.png"));
}

} // namespace Quadratschrift::Oberflaeche
