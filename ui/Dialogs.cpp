/*
 * CurrentDialogs returns the installed Dialogs when there is one. Otherwise it returns a QtDialogs
 * created on first use.
 */
#include "ui/Dialogs.h"

#include "ui/QtDialogs.h"

namespace lintaro {
namespace {

Dialogs* installed = nullptr;

} // namespace

Dialogs& CurrentDialogs() {
    static QtDialogs real;
    return installed != nullptr ? *installed : real;
}

void InstallDialogs(Dialogs* dialogs) {
    installed = dialogs;
}

} // namespace lintaro
