#include "ui/Child.h"

#include "document/DocumentFile.h"
#include "engine/CompareStart.h"
#include "engine/Difference.h"
#include "ui/Dialogs.h"
#include "ui/FilePath.h"
#include "ui/Guarded.h"
#include "ui/Main.h"
#include "ui/Memo.h"
#include "ui/OverviewStrip.h"
#include "ui/Printing.h"
#include "ui/ScanProgress.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>

#include <algorithm>
#include <array>
#include <utility>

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

void Select(TMemo& memo, TextSpan span) {
    memo.SetSelStart(span.start);
    memo.SetSelLength(span.length);
}

// The alignments by item tag: Left, Right, Center.
constexpr Qt::Alignment Alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};

} // namespace

TEditForm::TEditForm(QWidget* parent)
    : QWidget(parent), Memo1(new TMemo(this)), OverviewStrip1(new TOverviewStrip(Memo1, this)),
      PopupMenu1(new QMenu(this)), PopupItems(EditActions::AddTo(PopupMenu1, false)), Cut2(PopupItems.Cut),
      Copy2(PopupItems.Copy), Paste2(PopupItems.Paste), Delete2(PopupItems.Delete) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Memo1);
    layout->addWidget(OverviewStrip1);
    OverviewStrip1->hide(); // shown while the window's differences are marked
    setFocusProxy(Memo1);

    // The context menu replaces the text control's own.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { PopupMenu1->popup(Memo1->viewport()->mapToGlobal(position)); });
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TEditForm::SetPopUpItems);
    Memo1->installEventFilter(this);
    for (QAction* item : PopupItems.Items())
        connect(item, &QAction::triggered, this, [this, item] { RunGuarded([&] { RunEditCommand(item); }); });
}

void TEditForm::SetEditItems() {
    PopupItems.Update(*Memo1);
    if (FrameForm != nullptr)
        FrameForm->EditorMenu1.EditItems().Update(*Memo1);
}

void TEditForm::RunEditCommand(const QAction* item) {
    SetEditItems();
    if (!PopupItems.Run(item, *Memo1) && FrameForm != nullptr)
        FrameForm->EditorMenu1.EditItems().Run(item, *Memo1);
}

void TEditForm::AlignClick(int tag) {
    Memo1->SetAlignment(Alignments[std::clamp(tag, 0, 2)]);
}

int TEditForm::AlignmentTag() const {
    const Qt::Alignment horizontal = Memo1->Alignment() & Qt::AlignHorizontal_Mask;
    for (int tag = 0; tag < 3; ++tag) {
        if (horizontal == Alignments[tag])
            return tag;
    }
    return 0;
}

void TEditForm::SetWordWrap() {
    Memo1->SetWordWrap(!Memo1->WordWrap());
}

void TEditForm::SetFont() {
    QFont start = Memo1->font();
    // The dialog offers point sizes; the window's first font is given in pixels.
    if (start.pointSizeF() <= 0)
        start.setPointSizeF(QFontInfo(start).pointSizeF());
    const std::optional<FontChoice> choice = CurrentDialogs().GetFont(this, {start, Memo1->TextColor()});
    if (!choice)
        return;
    Memo1->setFont(choice->font);
    Memo1->SetTextColor(choice->color);
}

void TEditForm::Open(const QString& fileName) {
    // Bound to the file only once it has loaded: a window whose load failed must never save over it.
    FileName.clear();
    diskIdentity.reset();
    setWindowTitle(QString());
    Memo1->LoadBytes({});
    const LoadedDocument loaded = LoadDocument(ToFilePath(fileName));
    Memo1->LoadBytes(loaded.text);
    FileName = fileName;
    diskIdentity = loaded.identity;
    FileLineEnds = loaded.lineEnds;
    setWindowTitle(fileName);
    if (loaded.droppedBytes > 0) {
        // Not what the file holds: closing asks first, and the user knows what a save would drop.
        Memo1->SetModified(true);
        const QString bytes =
            loaded.droppedBytes == 1 ? tr("1 byte") : tr("%1 bytes").arg(loaded.droppedBytes);
        CurrentDialogs().Information(
            tr("%1 holds a NUL byte, where its text ends: the %2 from there on are not "
               "shown, and saving will not keep them.")
                .arg(fileName, bytes));
    }
}

bool TEditForm::Save1Click() {
    if (FileName.isEmpty())
        return SaveAs1Click();
    if (!MayReplaceFileOnDisk())
        return false;
    SaveTo(FileName);
    return true;
}

bool TEditForm::SaveAs1Click() {
    // The Save dialog itself asks before an existing file is replaced.
    const QString fileName = CurrentDialogs().GetSaveFileName(this, FileName);
    if (fileName.isEmpty())
        return false;
    // The window takes the new name only once the file is there.
    SaveTo(fileName);
    FileName = fileName;
    setWindowTitle(fileName);
    return true;
}

bool TEditForm::MayReplaceFileOnDisk() {
    if (!diskIdentity || CurrentIdentity(ToFilePath(FileName)) == diskIdentity)
        return true;
    return CurrentDialogs().Question(
        tr("%1 has been changed, replaced or deleted by another program since Lintaro opened or last saved "
           "it.\nSave this window's text over it?")
            .arg(FileName));
}

void TEditForm::SaveTo(const QString& fileName) {
    // One message for every save that keeps no backup, once per window; in place, it comes first.
    const auto tell = [this, &fileName](SaveNotice notice) {
        if (std::exchange(toldOfNoBackup, true))
            return;
        const QString why = notice == SaveNotice::InPlace
                                ? tr("its folder takes no new files, so it is saved where it lies")
                                : tr("it is saved without one");
        CurrentDialogs().Information(tr("No backup of %1 can be kept: %2.").arg(fileName, why));
    };
    const std::string text = Memo1->Text();
    diskIdentity = SaveDocument(ToFilePath(fileName), text, tell);
    FileLineEnds = LineEndsOf(text); // CR LF now, or none
    Memo1->SetModified(false);
    emit Saved(fileName);
}

void TEditForm::Print1Click() {
    Print(*Memo1, this);
}

void TEditForm::PrintSetup1Click() {
    PrinterSetup(this);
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
        switch (CurrentDialogs().Confirm(tr("Save Changes to \"%1\"?").arg(name))) {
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
        CurrentDialogs().Information(tr("Two open files required for comparing."));
        return;
    }
    TMemo& memoA = *editors[0]->Memo1;
    TMemo& memoB = *editors[1]->Memo1;
    const CompareInput a(memoA);
    const CompareInput b(memoB);
    // The reaches as they are now, for the scan's own thread.
    const CompareSettings settings = FrameForm->Settings;
    const std::optional<DifferenceSpans> difference = RunScan(this, [&](const std::atomic<bool>& cancelled) {
        return FindDifference(a.Data(), a.Length(), a.start, b.Data(), b.Length(), b.start,
                              settings.SyncReach, settings.MatchReach, cancelled);
    });
    if (!difference)
        return; // cancelled: the selections stay as they were
    Select(memoA, difference->spanA);
    Select(memoB, difference->spanB);
    QStringList notes;
    if (difference->spanA.length == 0 && difference->spanB.length == 0)
        notes << tr("No more differences");
    if (memoA.Encoding() != memoB.Encoding()) {
        // Text that looks the same may then differ byte for byte.
        notes << tr("The two files are stored as %1 and %2: F9 compares their bytes")
                     .arg(EncodingName(memoA.Encoding()), EncodingName(memoB.Encoding()));
    }
    FrameForm->ShowCompareNote(notes.join(QStringLiteral(". ")));
}

bool TEditForm::eventFilter(QObject* watched, QEvent* event) {
    const bool keyEvent = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (watched == Memo1 && keyEvent && FrameForm != nullptr) {
        switch (FrameForm->EditorMenu1.EditItems().RouteOf(*static_cast<QKeyEvent*>(event))) {
        case EditActions::KeyRoute::Menu:
            // Not accepted as an override: the shortcut goes to the menu item.
            return event->type() == QEvent::ShortcutOverride;
        case EditActions::KeyRoute::Nowhere:
            return true;
        case EditActions::KeyRoute::Control:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TEditForm::closeEvent(QCloseEvent* event) {
    event->setAccepted(FormCloseQuery());
}

} // namespace lintaro
