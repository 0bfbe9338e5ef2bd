#pragma once

#include "settings/CompareSettings.h"
#include "ui/Menus.h"

#include <QList>
#include <QMainWindow>
#include <QMdiArea>
#include <QStringList>

#include <functional>

class QLabel;
class QMdiSubWindow;

namespace lintaro {

class TEditForm;
class THelpViewer;
class TDifferenceMarks;
class TFindDlg;
class TRecentFiles;

// The main window: the frame around the editor windows. It owns the compare settings, the menus
// (every editor command acts on the active editor window) and the arrangement of the windows.
class TFrameForm : public QMainWindow {
    Q_OBJECT
public:
    // Runs MainSetup: fills the screen and loads the settings.
    explicit TFrameForm(QWidget* parent = nullptr);
    ~TFrameForm() override;

    // The settings; all zero until MainSetup has loaded them.
    CompareSettings Settings{};
    // The names opened so far in this run, offered by the Open dialog.
    QStringList OpenHistory;

    // The editor windows in the order of their last activation, index 0 the active one.
    QList<TEditForm*> EditorWindows() const;
    // The active editor window (the one that was active when the program lost the focus), or nullptr.
    TEditForm* ActiveEditor() const;

    void MainSetup();
    // A new empty window captioned "Untitled".
    TEditForm* NewChild();
    // Asks for a file, probes it and opens it in a new window. Returns the new window, or nullptr when
    // cancelled or refused. Throws when the loading fails (the empty window then stays).
    TEditForm* OpenChild();
    // Opens `fileName` as File > Open does once a name is chosen: the probe, its refusals, the new window.
    TEditForm* OpenFile(const QString& fileName);
    // Arranges the windows as WindowOption says: 0 tile, 1 cascade, anything else leaves them.
    void SetWindows();
    // Writes the settings to the settings file, then arranges the windows (also after a failed write,
    // before the failure is reported).
    void SaveOptions1Click();
    void Tile1Click();
    // The windows next to each other, each as high as the frame, in the order they were opened.
    void TileSideBySide1Click();
    void Cascade1Click();
    void Exit1Click();
    void Contents1Click();
    void About1Click();

    // What the last F9 has to say (it found no further difference, the encodings differ): the status
    // shows it until a caret moves.
    void ShowCompareNote(const QString& note);
    // What the status bar says about the differences now.
    QString StatusText() const;

    QMdiArea* const MdiArea;
    TDifferenceMarks* const DifferenceMarks;
    // The last files opened or saved, listed in the File menu.
    TRecentFiles* const RecentFiles;
    TFindDlg* const FindDlg;
    FrameMenu MainMenu1;
    EditorMenu EditorMenu1;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Files dropped from a file manager open as File > Open opens them.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectMenus();
    void OnTriggered(QAction* action, std::function<void()> handler);
    void OnActiveEditor(QAction* action, std::function<void(TEditForm&)> handler);
    void UpdateMenus();
    void UpdateCharacterItems();
    // Lists the editor windows at the end of the Window menu, the active one checked, so that a window
    // that is minimised or covered can always be brought back.
    void ListWindows();
    // After Escape has left the menu bar: the keys go back to the document if the bar kept them.
    void ReturnKeysFromMenuBar();
    TEditForm* CreateChild();
    // The windows to arrange (not the minimised ones), in `order`: by activation the active one is last,
    // so that it ends up on top of a cascade.
    QList<QMdiSubWindow*>
    ArrangedWindows(QMdiArea::WindowOrder order = QMdiArea::ActivationHistoryOrder) const;
    void Arrange(const QList<QMdiSubWindow*>& windows, const QList<QRect>& places);
    int CascadeStep() const;
    void EditorDestroyed();
    // The marks follow the editor windows now open.
    void WatchEditors();
    void UpdateStatus();
    void UpdateDocumentStatus();
    void ListRecentFiles();
    // Runs every window's close query in list order; false at the first refusal.
    bool QueryCloseAll();

    THelpViewer* helpViewer = nullptr;
    QList<QAction*> windowListItems;
    QLabel* statusText = nullptr;
    QString compareNote;
    // The active window's document: encoding, line ends, size against the limit, modified.
    QLabel* encodingText = nullptr;
    QLabel* lineEndsText = nullptr;
    QLabel* sizeText = nullptr;
    QLabel* modifiedText = nullptr;
    bool exiting = false;
};

// The one frame window, from start-up to exit.
extern TFrameForm* FrameForm;

} // namespace lintaro
