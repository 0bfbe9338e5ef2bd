#include "ui/Guarded.h"

#include <QDebug>

namespace lintaro {

void ShowErrorBox(const QString& message) {
    // The box itself may fail (out of memory); nothing may escape from here either.
    try {
        CurrentDialogs().ErrorBox(message);
    } catch (...) {
        qCritical("%s", qUtf8Printable(message));
    }
}

} // namespace lintaro
