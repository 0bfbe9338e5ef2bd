#include "ui/Child.h"

#include "document/DocumentFile.h"
#include "ui/Dialogs.h"
#include "ui/FilePath.h"
#include "ui/Guarded.h"
#include "ui/Memo.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace lintaro {

TEditForm::TEditForm(QWidget* parent) : QWidget(parent), Memo1(new TMemo(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
    setFocusProxy(Memo1);
}

void TEditForm::Open(const QString& fileName) {
    FileName = fileName;
    setWindowTitle(QString());
    Memo1->LoadBytes({});
    Memo1->LoadBytes(LoadDocument(ToFilePath(fileName)));
    setWindowTitle(fileName);
}

bool TEditForm::Save1Click() {
    if (FileName.isEmpty())
        return SaveAs1Click();
    SaveDocument(ToFilePath(FileName), Memo1->Text());
    Memo1->SetModified(false);
    return true;
}

bool TEditForm::SaveAs1Click() {
    const QString fileName = CurrentDialogs().getSaveFileName(this, FileName);
    if (fileName.isEmpty())
        return false;
    FileName = fileName;
    setWindowTitle(fileName);
    return Save1Click();
}

void TEditForm::Close1Click() {
    // Inside the frame the sub-window closes, which asks this widget first.
    if (auto* subWindow = qobject_cast<QMdiSubWindow*>(parentWidget()))
        subWindow->close();
    else
        close();
}

bool TEditForm::FormCloseQuery() noexcept {
    if (!Memo1->Modified())
        return true;
    bool mayClose = false;
    RunGuarded([this, &mayClose] {
        const QString name = windowTitle().isEmpty() ? tr("Untitled") : windowTitle();
        switch (CurrentDialogs().confirm(tr("Save Changes to \"%1\"?").arg(name))) {
        case Answer::Yes:
            // A cancelled Save As keeps the window open: the user asked to keep the changes.
            mayClose = Save1Click();
            break;
        case Answer::No:
            mayClose = true;
            break;
        case Answer::Cancel:
            break;
        }
    });
    return mayClose;
}

void TEditForm::closeEvent(QCloseEvent* event) {
    event->setAccepted(FormCloseQuery());
}

} // namespace lintaro
