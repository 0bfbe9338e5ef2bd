#include "ui/Child.h"

#include "document/DocumentFile.h"
#include "engine/CompareStart.h"
#include "engine/Difference.h"
#include "ui/Dialogs.h"
#include "ui/FilePath.h"
#include "ui/Guarded.h"
#include "ui/Main.h"
#include "ui/Memo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace lintaro {
namespace {

// One window's part of a comparison: a private copy of its text and where the scan starts in it.
struct CompareInput {
    explicit CompareInput(const TMemo& memo)
        : start(CompareStart(memo.SelStart(), memo.SelLength(), memo.GetTextLen())), text(memo.Text()) {}

    const std::uint8_t* Data() const { return reinterpret_cast<const std::uint8_t*>(text.data()); }
    std::uint16_t Length() const { return static_cast<std::uint16_t>(text.size()); }

    std::uint16_t start;
    std::string text;
};

// The busy cursor while a scan runs: a reach of 0 (from the settings file) searches the whole texts.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

void Select(TMemo& memo, TextSpan span) {
    memo.SetSelStart(span.start);
    memo.SetSelLength(span.length);
}

} // namespace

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

void TEditForm::Compare() {
    const QList<TEditForm*> editors = FrameForm->EditorWindows();
    if (editors.size() != 2) {
        CurrentDialogs().information(tr("Two open files required for comparing."));
        return;
    }
    TMemo& memoA = *editors[0]->Memo1;
    TMemo& memoB = *editors[1]->Memo1;
    const CompareInput a(memoA);
    const CompareInput b(memoB);
    const CompareSettings& settings = FrameForm->Settings;
    DifferenceSpans difference;
    {
        const BusyCursor busy;
        difference = FindDifference(a.Data(), a.Length(), a.start, b.Data(), b.Length(), b.start,
                                    settings.SyncReach, settings.MatchReach);
    }
    Select(memoA, difference.spanA);
    Select(memoB, difference.spanB);
}

void TEditForm::closeEvent(QCloseEvent* event) {
    event->setAccepted(FormCloseQuery());
}

} // namespace lintaro
