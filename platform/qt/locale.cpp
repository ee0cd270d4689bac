#include "platform/platform.h"

#include <QLocale>

namespace korva {

char separatoreDelLocale() {
    return QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.';
}

} // namespace korva
