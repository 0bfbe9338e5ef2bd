#pragma once

#include "document/DocumentFile.h"
#include "ui/EditActions.h"

#include <QString>
#include <QWidget>

#include <optional>

class QAction;
class QMenu;

namespace lintaro {

class TMemo;
class TOverviewStrip;

// An editor window: one document inside the frame. Its commands are run by the frame's menus on the
// active editor window.
class TEditForm : public QWidget {
    Q_OBJECT
public:
    explicit TEditForm(QWidget* parent = nullptr);

    // The full path of the document's file; empty for a window made by New.
    QString FileName;
    TMemo* const Memo1;
    // The line ends the document's file had when it was loaded (CR LF once it is saved: the editor
    // writes every line break so).
    LineEnds FileLineEnds = LineEnds::None;

    // Loads the file into the window; caption and file name become `fileName`. Throws on failure,
    // leaving the window empty with an empty caption.
    void Open(const QString& fileName);
    // Saves under FileName (through Save As when there is none), keeping the previous version as the
    // ".BAK" backup. Returns false when the user cancelled Save As; throws when the save fails.
    bool Save1Click();
    // Asks for a new name and saves under it. Returns false when the user cancelled.
    bool SaveAs1Click();
    // Prints the text as the window shows it, through the print dialog; throws on a printer error.
    void Print1Click();
    // The printer setup, kept for later printing.
    void PrintSetup1Click();
    // Closes the window, through the close query.
    void Close1Click();
    // Whether the window may close: asks about unsaved changes and saves them if the user wants.
    bool FormCloseQuery() noexcept;
    // The text's context menu: Cut, Copy, Paste and Delete, as in the Edit menu.
    // Beside the text's scroll bar: where the marked differences lie.
    TOverviewStrip* const OverviewStrip1;
    QMenu* const PopupMenu1;
    const EditActions PopupItems;
    QAction* const Cut2;
    QAction* const Copy2;
    QAction* const Paste2;
    QAction* const Delete2;

    // Brings the edit items of the frame's Edit menu and of the context menu up to date, just before
    // either opens: Paste enabled exactly when the clipboard holds text; Cut, Copy and Delete exactly
    // when something is selected.
    void SetEditItems();
    void SetPopUpItems() { SetEditItems(); }
    // Runs an editing command as its item (of the Edit menu or the context menu) does: the item states are
    // brought up to date first, and the command acts only if `item` is still enabled. A shortcut whose
    // item is disabled never gets here: EditActions::RouteOf says where its key goes.
    void RunEditCommand(const QAction* item);

    // Alignment of the whole text by the item's tag: 0 left, 1 right, 2 centred.
    void AlignClick(int tag);
    int AlignmentTag() const;
    // Turns word wrap on or off.
    void SetWordWrap();
    // Lets the user choose this window's font and text colour.
    void SetFont();

    // F9: selects the next difference between the frame's two editor windows, scanning each from the
    // end of its selection; the active window's text is A. Refuses with a message unless exactly two
    // windows are open; throws when a text is too long to scan, leaving both selections as they were.
    void Compare();

signals:
    // The document has just been saved under `fileName`.
    void Saved(const QString& fileName);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the file may be saved over: yes unless another program has changed, replaced or deleted it
    // since it was loaded or last saved here, and the user does not want to replace it.
    bool MayReplaceFileOnDisk();
    // Writes the text to `fileName` with its backup, telling the user (once per window) when no backup
    // could be kept; throws when it was not saved.
    void SaveTo(const QString& fileName);

    // The file as it was when loaded or last saved here.
    std::optional<FileIdentity> diskIdentity;
    bool toldOfNoBackup = false;
};

} // namespace lintaro
