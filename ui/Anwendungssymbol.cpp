#include "Anwendungssymbol.h"

#include <QIcon>

QIcon Anwendungssymbol()
{
    return QIcon(QStringLiteral(":/quadratschrift/symbol-32.png"));
}
