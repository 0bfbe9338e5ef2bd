/*
 * Builds the main frame: an MDI area of editor windows, the menus wired to their handlers, the
 * status bar, and the difference marks shared by the windows. Menu actions go through OnTriggered,
 * which wraps each handler in RunGuarded, or OnActiveEditor, which also finds the current editor
 * window first. Creating, opening and destroying editor windows end in SetWindows, which
 * rearranges them according to Settings.WindowOption, and WatchEditors, which hands
 * TDifferenceMarks the current window list. Closing the frame or ending the desktop session asks
 * each editor in turn through QueryCloseAll; exiting then stops further arranging and watching.
 */
#include "ui/Main.h"

#include "document/DocumentFile.h"
#include "document/LoadRules.h"
#include "ui/About.h"
#include "ui/Child.h"
#include "ui/Dialogs.h"
#include "ui/DifferenceMarks.h"
#include "ui/FilePath.h"
#include "ui/Find.h"
#include "ui/Guarded.h"
#include "ui/Help.h"
#include "ui/Memo.h"
#include "ui/Options.h"
#include "ui/OverviewStrip.h"
#include "ui/RecentFiles.h"
#include "ui/Tiling.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace lintaro {
namespace {

// Names the line-end style for the status bar; None, and any value not listed, falls through to
// "none".
QString LineEndsName(LineEnds ends) {
    switch (ends) {
    case LineEnds::CrLf:
        return QStringLiteral("CR LF");
    case LineEnds::Lf:
        return QStringLiteral("LF");
    case LineEnds::Cr:
        return QStringLiteral("CR");
    case LineEnds::Mixed:
        return QObject::tr("mixed");
    case LineEnds::None:
        break;
    }
    return QObject::tr("none");
}

// The local files among what a file manager drops.
QStringList DroppedFiles(const QMimeData* dropped) {
    QStringList files;
    // No mime data gives an empty list; URLs that are not local files are left out.
    if (dropped == nullptr)
        return files;
    for (const QUrl& url : dropped->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

} // namespace

TFrameForm* FrameForm = nullptr;

TFrameForm::TFrameForm(QWidget* parent)
    : QMainWindow(parent), MdiArea(new QMdiArea(this)), DifferenceMarks(new TDifferenceMarks(this)),
      RecentFiles(new TRecentFiles(this)), FindDlg(new TFindDlg(
                                               [this]() -> TMemo* {
                                                   // Asked each time the dialog searches, so Find
                                                   // follows whichever window is current at that
                                                   // moment.
                                                   TEditForm* editor = ActiveEditor();
                                                   return editor != nullptr ? editor->Memo1 : nullptr;
                                               },
                                               this)) {
    setWindowTitle(tr("Lintaro"));
    // Closing a window activates the one active before it, which keeps the editor-window list in order.
    MdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCentralWidget(MdiArea);

    // ConnectMenus needs the actions that BuildMenus creates, so the two must run in this order.
    BuildMenus(this, MainMenu1, EditorMenu1);
    ConnectMenus();
    connect(RecentFiles, &TRecentFiles::Changed, this, &TFrameForm::ListRecentFiles);
    // Fills the recent-file entries once now; later changes arrive through Changed.
    ListRecentFiles();
    connect(MdiArea, &QMdiArea::subWindowActivated, this, &TFrameForm::UpdateMenus);
    connect(MdiArea, &QMdiArea::subWindowActivated, this, &TFrameForm::UpdateStatus);
    // The left label takes the spare width; the four document labels sit at the right as permanent
    // widgets and are hidden while no editor is current.
    statusText = new QLabel(this);
    statusBar()->addWidget(statusText, 1);
    for (QLabel** label : {&encodingText, &lineEndsText, &sizeText, &modifiedText}) {
        *label = new QLabel(this);
        statusBar()->addPermanentWidget(*label);
    }
    connect(MdiArea, &QMdiArea::subWindowActivated, this, &TFrameForm::UpdateDocumentStatus);
    setAcceptDrops(true);
    connect(DifferenceMarks, &TDifferenceMarks::Changed, this, &TFrameForm::UpdateStatus);
    // A desktop session that ends asks the same questions as Exit; a refusal refuses the logout.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        // Without interaction no question can be asked, so the session goes on unasked.
        if (!manager.allowsInteraction())
            return;
        const bool agreed = QueryCloseAll();
        // Interaction is released once every question is answered; a refusal then cancels the
        // shutdown.
        manager.release();
        if (!agreed)
            manager.cancel();
    });
    // Lets eventFilter see Escape pressed on the menu bar.
    menuBar()->installEventFilter(this);
    UpdateMenus();
    MainSetup();
}

bool TFrameForm::eventFilter(QObject* watched, QEvent* event) {
    // Escape on the bar itself (no menu open) leaves it. Qt gives the keys back to the widget that had
    // them when the bar was entered, but when the bar is entered again while it still has them (Alt+F,
    // Escape, Alt+F) that widget is the bar itself, and typing goes nowhere.
    if (watched == menuBar() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        QApplication::activePopupWidget() == nullptr)
        QMetaObject::invokeMethod(this, &TFrameForm::ReturnKeysFromMenuBar, Qt::QueuedConnection);
    return QMainWindow::eventFilter(watched, event);
}

void TFrameForm::ReturnKeysFromMenuBar() {
    // Only when the frame is active and the focus is nowhere or on the bar; otherwise the keys
    // already went somewhere, and the focus is left alone.
    if (!isActiveWindow())
        return;
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && focus != menuBar())
        return;
    if (TEditForm* editor = ActiveEditor())
        editor->Memo1->setFocus(Qt::MenuBarFocusReason);
    else
        MdiArea->setFocus(Qt::MenuBarFocusReason);
}

TFrameForm::~TFrameForm() {
    // The editor windows are destroyed after this part of the frame: their activation signals must no
    // longer reach it.
    disconnect(MdiArea, nullptr, this, nullptr);
}

void TFrameForm::OnTriggered(QAction* action, std::function<void()> handler) {
    // The handler is moved into the slot, and each trigger runs it under RunGuarded.
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { RunGuarded(handler); });
}

void TFrameForm::OnActiveEditor(QAction* action, std::function<void(TEditForm&)> handler) {
    OnTriggered(action, [this, handler = std::move(handler)] {
        // Without a current editor the action does nothing, silently.
        if (TEditForm* editor = ActiveEditor())
            handler(*editor);
    });
}

void TFrameForm::ConnectMenus() {
    OnTriggered(MainMenu1.New1, [this] { NewChild(); });
    OnTriggered(MainMenu1.Open1, [this] { OpenChild(); });
    OnTriggered(MainMenu1.Exit1, [this] { Exit1Click(); });
    OnTriggered(MainMenu1.Contents1, [this] { Contents1Click(); });
    OnTriggered(MainMenu1.About1, [this] { About1Click(); });

    EditorMenu& m = EditorMenu1;
    // The editor menu has its own New, Open and Exit actions, wired to the same handlers as the
    // main menu's.
    OnTriggered(m.New1, [this] { NewChild(); });
    OnTriggered(m.Open1, [this] { OpenChild(); });
    OnActiveEditor(m.Close1, [](TEditForm& editor) { editor.Close1Click(); });
    OnActiveEditor(m.Save1, [](TEditForm& editor) { editor.Save1Click(); });
    OnActiveEditor(m.SaveAs1, [](TEditForm& editor) { editor.SaveAs1Click(); });
    OnActiveEditor(m.Print1, [](TEditForm& editor) { editor.Print1Click(); });
    OnActiveEditor(m.PrintSetup1, [](TEditForm& editor) { editor.PrintSetup1Click(); });
    OnTriggered(m.Exit1, [this] { Exit1Click(); });

    // The Edit items are brought up to date just before the menu opens, from the current editor's
    // selection and the clipboard.
    connect(m.Edit1, &QMenu::aboutToShow, this, [this] {
        if (TEditForm* editor = ActiveEditor())
            editor->SetEditItems();
    });
    for (QAction* item : m.EditItems().Items())
        OnActiveEditor(item, [item](TEditForm& editor) { editor.RunEditCommand(item); });
    OnActiveEditor(m.SelectAll1, [](TEditForm& editor) { editor.Memo1->SelectAll(); });
    // Find and Find Next need a current editor; with none they do nothing.
    OnActiveEditor(m.Find1, [this](TEditForm&) { FindDlg->ShowFind(); });
    OnActiveEditor(m.FindNext1, [this](TEditForm&) { FindDlg->FindAgain(); });

    // The tag is the position in this list: 0 left, 1 right, 2 center, the same numbers
    // UpdateCharacterItems reads back from AlignmentTag.
    QAction* const alignItems[] = {m.Left1, m.Right1, m.Center1};
    for (int tag = 0; tag < 3; ++tag) {
        OnActiveEditor(alignItems[tag], [this, tag](TEditForm& editor) {
            editor.AlignClick(tag);
            // The check marks are refreshed right after the change, from the editor's new state.
            UpdateCharacterItems();
        });
    }
    OnActiveEditor(m.WordWrap1, [this](TEditForm& editor) {
        editor.SetWordWrap();
        UpdateCharacterItems();
    });
    OnActiveEditor(m.Font1, [](TEditForm& editor) { editor.SetFont(); });

    OnActiveEditor(m.Compare2, [](TEditForm& editor) { editor.Compare(); });
    OnTriggered(m.SetOptions1, [] {
        // OptionsDlg may be null, and then the item does nothing.
        if (OptionsDlg != nullptr)
            OptionsDlg->exec();
    });
    connect(m.MarkDifferences1, &QAction::toggled, this, [this](bool on) {
        // Besides switching the computing, WatchEditors runs again so the overview strips are
        // shown or hidden to match.
        DifferenceMarks->SetEnabled(on);
        WatchEditors();
    });
    connect(m.ScrollTogether1, &QAction::toggled, DifferenceMarks, &TDifferenceMarks::SetScrollTogether);
    OnActiveEditor(m.NextMarked1, [this](TEditForm& editor) {
        // A beep when there is no marked stretch that way.
        if (!DifferenceMarks->SelectNext(&editor))
            QApplication::beep();
    });
    OnActiveEditor(m.PreviousMarked1, [this](TEditForm& editor) {
        if (!DifferenceMarks->SelectPrevious(&editor))
            QApplication::beep();
    });
    OnTriggered(m.Cascade1, [this] { Cascade1Click(); });
    OnTriggered(m.Tile1, [this] { Tile1Click(); });
    OnTriggered(m.TileSideBySide1, [this] { TileSideBySide1Click(); });
    connect(m.Window1, &QMenu::aboutToShow, this, &TFrameForm::ListWindows);
}

void TFrameForm::ListWindows() {
    QMenu* menu = EditorMenu1.Window1;
    // The previous list is removed first, so the list is rebuilt each time the menu opens.
    for (QAction* item : std::exchange(windowListItems, {})) {
        menu->removeAction(item);
        item->deleteLater();
    }
    // In the order they were opened, so that each keeps its number while others come and go.
    int number = 0;
    for (QMdiSubWindow* window : MdiArea->subWindowList(QMdiArea::CreationOrder)) {
        const auto* editor = qobject_cast<TEditForm*>(window->widget());
        if (editor == nullptr)
            continue;
        // One separator, only before the first editor window.
        if (number++ == 0)
            windowListItems << menu->addSeparator();
        QString title = editor->windowTitle().isEmpty() ? tr("Untitled") : editor->windowTitle();
        // Ampersands are doubled, so a title's "&" is shown instead of making a mnemonic.
        title.replace(u'&', QStringLiteral("&&"));
        QAction* item =
            menu->addAction(number <= 9 ? QStringLiteral("&%1 %2").arg(number).arg(title) : title);
        item->setCheckable(true);
        item->setChecked(window == MdiArea->currentSubWindow());
        // The window may be gone by the time the item is chosen; QPointer makes it null and the
        // item then does nothing.
        connect(item, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(window)] {
            if (window.isNull())
                return;
            const bool minimised = window->isMinimized();
            if (minimised)
                window->showNormal();
            MdiArea->setActiveSubWindow(window);
            // Back among the others, it takes its place in their arrangement.
            if (minimised)
                SetWindows();
        });
        windowListItems << item;
    }
}

void TFrameForm::UpdateCharacterItems() {
    const TEditForm* editor = ActiveEditor();
    if (editor == nullptr)
        return;
    const EditorMenu& m = EditorMenu1;
    // The three alignment items act as one choice: only the one whose tag matches is checked.
    const int tag = editor->AlignmentTag();
    m.Left1->setChecked(tag == 0);
    m.Right1->setChecked(tag == 1);
    m.Center1->setChecked(tag == 2);
    m.WordWrap1->setChecked(editor->Memo1->WordWrap());
}

void TFrameForm::UpdateMenus() {
    const bool editorActive = ActiveEditor() != nullptr;
    ShowMenus(menuBar(), MainMenu1, EditorMenu1, editorActive);
    // Disabled, not only hidden, so that their shortcuts cannot act without an editor window.
    const EditorMenu& m = EditorMenu1;
    // The editor menu's New, Open and Exit are in this list as well as its window commands.
    for (QAction* command :
         {m.New1, m.Open1, m.Close1, m.Save1, m.SaveAs1, m.Exit1, m.Compare2, m.Cascade1, m.Tile1})
        command->setEnabled(editorActive);
    // The Character items show the state of the window they act on.
    UpdateCharacterItems();
}

QList<TEditForm*> TFrameForm::EditorWindows() const {
    // Qt lists the active window last.
    const QList<QMdiSubWindow*> windows = MdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    QList<TEditForm*> editors;
    // Reversed so the list starts with the active window and runs back through the activation
    // history; sub-windows holding no editor are skipped.
    for (auto window = windows.crbegin(); window != windows.crend(); ++window) {
        if (auto* editor = qobject_cast<TEditForm*>((*window)->widget()))
            editors.append(editor);
    }
    return editors;
}

TEditForm* TFrameForm::ActiveEditor() const {
    // currentSubWindow() rather than activeSubWindow(): the latter is empty while a dialog or another
    // program has the focus, and the menus must not change then.
    QMdiSubWindow* window = MdiArea->currentSubWindow();
    return window != nullptr ? qobject_cast<TEditForm*>(window->widget()) : nullptr;
}

void TFrameForm::MainSetup() {
    // Fills the screen's available area.
    const QRect screenArea = screen()->availableGeometry();
    resize(screenArea.size());
    move(screenArea.topLeft());
    // Under RunGuarded, a settings file that fails to load shows an error box instead of the
    // exception leaving the constructor.
    RunGuarded([this] { LoadCompareSettings(Settings, DefaultSettingsFile()); });
}

TEditForm* TFrameForm::CreateChild() {
    auto* editor = new TEditForm;
    QMdiSubWindow* window = MdiArea->addSubWindow(editor);
    // A window that no arrangement will place takes the next place of a cascade, at a useful size.
    if (Settings.WindowOption > 1) {
        const int count = static_cast<int>(MdiArea->subWindowList().size());
        window->setGeometry(CascadeRects(count, MdiArea->viewport()->rect(), CascadeStep()).last());
    }
    // The status of the active window's document follows its edits.
    const auto followDocument = [this, editor] {
        if (ActiveEditor() == editor)
            UpdateDocumentStatus();
    };
    // Typing, saving and a change of the modified flag all refresh the document labels, but only
    // while this editor is the current one.
    connect(editor->Memo1, &QPlainTextEdit::textChanged, this, followDocument);
    connect(editor, &TEditForm::Saved, this, [this, followDocument](const QString& fileName) {
        RecentFiles->Add(fileName);
        followDocument(); // the line ends are CR LF now
    });
    connect(editor->Memo1, &QPlainTextEdit::modificationChanged, this, followDocument);
    // The note of the last F9 holds until a caret moves.
    connect(editor->Memo1, &QPlainTextEdit::cursorPositionChanged, this, [this, editor] {
        // Caret moves from a program selection, such as F9's own, keep the note.
        if (!compareNote.isEmpty() && !editor->Memo1->SelectingByProgram()) {
            compareNote.clear();
            UpdateStatus();
        }
    });
    // Queued: the remaining windows are arranged once the closed one is entirely gone.
    connect(window, &QObject::destroyed, this, &TFrameForm::EditorDestroyed, Qt::QueuedConnection);
    editor->show();
    return editor;
}

TEditForm* TFrameForm::NewChild() {
    TEditForm* editor = CreateChild();
    editor->setWindowTitle(tr("Untitled"));
    // The new window is arranged before the marks see the new window list.
    SetWindows();
    WatchEditors();
    return editor;
}

TEditForm* TFrameForm::OpenChild() {
    const QString fileName = CurrentDialogs().GetOpenFileName(this, OpenHistory);
    // An empty name means the dialog was cancelled; no window is made.
    if (fileName.isEmpty())
        return nullptr;
    return OpenFile(fileName);
}

TEditForm* TFrameForm::OpenFile(const QString& fileName) {
    // Checked before any window is made: a size over MaxOpenSize is refused, and a size of zero
    // gets the "Can't open" box, so no window opens for it.
    const std::uintmax_t size = ProbeFileSize(ToFilePath(fileName));
    if (size > MaxOpenSize) {
        CurrentDialogs().Information(tr("Maximum file size is 32K."));
        return nullptr;
    }
    if (size == 0) {
        CurrentDialogs().Information(tr("Can't open ") + fileName);
        return nullptr;
    }
    TEditForm* editor = CreateChild();
    // A window whose load fails stays (empty), and is compared like any other.
    const auto watch = qScopeGuard([this] {
        WatchEditors();
        UpdateDocumentStatus();
    });
    editor->Open(fileName);
    OpenHistory.append(fileName);
    RecentFiles->Add(fileName);
    SetWindows();
    return editor;
}

void TFrameForm::SetWindows() {
    // No arranging while the frame is closing.
    if (exiting)
        return;
    switch (Settings.WindowOption) {
    case 0:
        Tile1Click();
        break;
    case 1:
        Cascade1Click();
        break;
    default:
        break;
    }
}

void TFrameForm::SaveOptions1Click() {
    // The windows are rearranged whether the save succeeds or fails; a failure is rethrown after
    // that.
    try {
        SaveCompareSettings(Settings, DefaultSettingsFile());
    } catch (...) {
        SetWindows();
        throw;
    }
    SetWindows();
}

QList<QMdiSubWindow*> TFrameForm::ArrangedWindows(QMdiArea::WindowOrder order) const {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : MdiArea->subWindowList(order)) {
        // Minimised windows and sub-windows holding no editor are left out of every arrangement.
        if (qobject_cast<TEditForm*>(window->widget()) != nullptr && !window->isMinimized())
            windows.append(window);
    }
    return windows;
}

void TFrameForm::Arrange(const QList<QMdiSubWindow*>& windows, const QList<QRect>& places) {
    // places must hold at least as many rectangles as there are windows; each window is raised in
    // turn, so the last one ends up on top.
    for (qsizetype i = 0; i < windows.size(); ++i) {
        // A maximised window is restored first, so it takes the geometry it is given.
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(places[i]);
        windows[i]->raise();
    }
}

int TFrameForm::CascadeStep() const {
    // Each cascade step is one title-bar height of the current style.
    return style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, MdiArea);
}

void TFrameForm::Tile1Click() {
    QList<QMdiSubWindow*> windows = ArrangedWindows();
    // Tiles run from the top down in the order of the editor-window list, the active window first.
    std::reverse(windows.begin(), windows.end());
    Arrange(windows, HorizontalTiles(static_cast<int>(windows.size()), MdiArea->viewport()->rect()));
}

void TFrameForm::TileSideBySide1Click() {
    // Side by side uses creation order, so windows keep their left-to-right places whichever is
    // active.
    const QList<QMdiSubWindow*> windows = ArrangedWindows(QMdiArea::CreationOrder);
    Arrange(windows, SideBySideTiles(static_cast<int>(windows.size()), MdiArea->viewport()->rect()));
}

void TFrameForm::Cascade1Click() {
    const QList<QMdiSubWindow*> windows = ArrangedWindows();
    Arrange(windows,
            CascadeRects(static_cast<int>(windows.size()), MdiArea->viewport()->rect(), CascadeStep()));
}

void TFrameForm::Exit1Click() {
    close();
}

void TFrameForm::Contents1Click() {
    // The viewer is made on first use and reused after that.
    if (helpViewer == nullptr)
        helpViewer = new THelpViewer(this);
    helpViewer->ShowContents();
}

void TFrameForm::About1Click() {
    if (AboutBox != nullptr)
        AboutBox->exec();
}

bool TFrameForm::QueryCloseAll() {
    // Asks from the active window back through the history; the first refusal stops, and the
    // windows after it are not asked.
    for (TEditForm* editor : EditorWindows()) {
        if (!editor->FormCloseQuery())
            return false;
    }
    return true;
}

void TFrameForm::closeEvent(QCloseEvent* event) {
    // A refusal keeps the frame and every window open.
    if (!QueryCloseAll()) {
        event->ignore();
        return;
    }
    // The editor windows go with the frame: no more questions or arrangements.
    exiting = true;
    if (helpViewer != nullptr)
        helpViewer->close();
    event->accept();
}

void TFrameForm::EditorDestroyed() {
    // Runs queued after a window is destroyed, so the lists read here no longer hold it.
    SetWindows();
    UpdateMenus();
    WatchEditors();
}

void TFrameForm::WatchEditors() {
    if (exiting)
        return;
    QList<TEditForm*> editors;
    // Creation order, so the first window opened is the first of the compared pair, whichever is
    // active.
    for (QMdiSubWindow* window : MdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* editor = qobject_cast<TEditForm*>(window->widget()))
            editors.append(editor);
    }
    DifferenceMarks->Watch(editors);
    // The strips are shown only when a pair is compared with marking on; three windows or marking
    // off hide them.
    const bool marked = editors.size() == 2 && DifferenceMarks->Enabled();
    for (TEditForm* editor : editors)
        editor->OverviewStrip1->setVisible(marked);
}

void TFrameForm::ListRecentFiles() {
    const auto open = [this](const QString& file) { OpenFile(file); };
    // Both File menus get the list, each given its own Exit item.
    RecentFiles->Fill(MainMenu1.File1, MainMenu1.Exit1, open);
    RecentFiles->Fill(EditorMenu1.File1, EditorMenu1.Exit1, open);
}

void TFrameForm::ShowCompareNote(const QString& note) {
    compareNote = note;
    UpdateStatus();
}

QString TFrameForm::StatusText() const {
    // In order: the F9 note, then nothing while there are no marks, then the walk position, then
    // the count; for example, with 5 differences and the third selected: "Difference 3 of 5".
    if (!compareNote.isEmpty())
        return compareNote;
    const std::optional<int> count = DifferenceMarks->Count();
    if (!count)
        return {};
    if (const std::optional<int> number = DifferenceMarks->SelectedNumber(ActiveEditor()))
        return tr("Difference %1 of %2").arg(*number).arg(*count);
    if (*count == 0)
        return tr("No differences (layout aside)");
    return *count == 1 ? tr("1 difference") : tr("%1 differences").arg(*count);
}

void TFrameForm::UpdateStatus() {
    statusText->setText(StatusText());
}

void TFrameForm::UpdateDocumentStatus() {
    const TEditForm* editor = ActiveEditor();
    // Without a current editor the labels are hidden rather than left showing another window's
    // values.
    for (QLabel* label : {encodingText, lineEndsText, sizeText, modifiedText})
        label->setVisible(editor != nullptr);
    if (editor == nullptr)
        return;
    encodingText->setText(EncodingName(editor->Memo1->Encoding()));
    lineEndsText->setText(LineEndsName(editor->FileLineEnds));
    // English locale grouping for both numbers: 12345 is shown as "12,345".
    sizeText->setText(
        tr("%1 of %2 bytes")
            .arg(QLocale(QLocale::English).toString(static_cast<qulonglong>(editor->Memo1->GetTextLen())),
                 QLocale(QLocale::English).toString(static_cast<qulonglong>(MaxLoadSize))));
    modifiedText->setText(editor->Memo1->Modified() ? tr("Modified") : QString());
}

void TFrameForm::dragEnterEvent(QDragEnterEvent* event) {
    // A drag is accepted only when it carries at least one local file.
    if (!DroppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TFrameForm::dropEvent(QDropEvent* event) {
    const QStringList files = DroppedFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // After the drop has ended: the file manager must not wait for the boxes an open may show.
    QTimer::singleShot(0, this, [this, files] {
        for (const QString& file : files)
            RunGuarded([this, &file] { OpenFile(file); });
    });
}

} // namespace lintaro
