#pragma once

#include "ui/Dialogs.h"

#include <exception>
#include <utility>

namespace lintaro {

// Shows a failure in the error box.
void ShowErrorBox(const QString& message);

// The boundary of every event handler: runs `handler`, and shows a failure in the error box instead of
// letting it reach Qt's event loop. Returns false when the handler failed.
template <typename Handler>
bool RunGuarded(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorBox(QStringLiteral("Unexpected error"));
    }
    return false;
}

} // namespace lintaro
