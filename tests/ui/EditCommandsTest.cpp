// The editor's Edit and Character menus and its context menu: when items are enabled, what the
// commands do, the shortcut rule, and that alignment, wrap and font keep the text and its state.
#include "ScriptedDialogs.h"
#include "ShownFrame.h"
#include "ui/Child.h"
#include "ui/Main.h"
#include "ui/Memo.h"
#include "ui/Options.h"

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <memory>

using lintaro::TEditForm;
using lintaro::TFrameForm;
using lintaro::TMemo;

namespace {

// "Cut Copy Paste Delete" for the enabled ones, "-" for each disabled one.
QString EnabledItems(const QList<QAction*>& items) {
    // Each item adds one word in the order given, so the data rows compare item by item. The
    // mnemonic ampersand is removed from a copy of the text, so "Cu&t" reads "Cut" and the action
    // keeps its caption.
    QStringList shown;
    for (const QAction* item : items)
        shown << (item->isEnabled() ? QString(item->text()).remove('&') : QString("-"));
    return shown.join(' ');
}

// Where the caret stands at the start of a paragraph, in the memo's viewport.
int StartX(const TMemo& memo, const QTextBlock& block) {
    // A cursor at the block's first position gives a zero-width rectangle in viewport coordinates,
    // so its left edge moves right when the paragraph is aligned right or centred.
    return memo.cursorRect(QTextCursor(block)).left();
}

} // namespace

// Each test gets a new frame with one editor window holding "one two three", with the memo focused
// and the clipboard empty. dialogs records what is shown (shown) and gives the scripted font
// answer (fontChoice, fontStart).
class EditCommandsTest : public QObject {
    Q_OBJECT

    std::optional<ScriptedDialogs> dialogs;
    // cleanup resets this before dialogs, so the frame and its windows are destroyed while the
    // scripted dialogs still exist.
    ShownFrame frame;
    // Cleared in cleanup after the frame is gone, so no test can read a window left over from the
    // one before.
    TEditForm* editor = nullptr;

    // Same order as popupItems and as the words in the data rows: Cut, Copy, Paste, Delete.
    QList<QAction*> menuItems() const {
        const lintaro::EditorMenu& m = frame->EditorMenu1;
        return {m.Cut1, m.Copy1, m.Paste1, m.Delete1};
    }
    QList<QAction*> popupItems() const {
        return {editor->Cut2, editor->Copy2, editor->Paste2, editor->Delete2};
    }

    // Opens the Edit menu as the user does, which brings its items up to date, and closes it.
    void openEditMenu() {
        // Emitting the signal runs the slots connected to it without putting a popup on screen.
        // processEvents then delivers anything those slots posted before the test reads the items.
        emit frame->EditorMenu1.Edit1->aboutToShow();
        QCoreApplication::processEvents();
    }

    // Keys go to Memo1, so shortcuts are resolved while the memo has focus, as when the user
    // types.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(editor->Memo1, static_cast<Qt::Key>(key), modifiers);
    }

private slots:
    void init() {
        dialogs.emplace();
        frame = ShowFrame();
        QVERIFY(frame != nullptr);
        editor = frame->NewChild();
        // Positions used below: "one" is 0 to 3, a space, then "two" from 4 to 7.
        editor->Memo1->LoadBytes("one two three");
        editor->Memo1->setFocus();
        // Paste then starts with no clipboard text, and each row sets its own.
        QApplication::clipboard()->clear();
    }
    void cleanup() {
        // Reverse of init: frame first, then the dialogs it may still use while closing.
        frame.reset();
        dialogs.reset();
        editor = nullptr;
    }

    void itemsFollowSelectionAndClipboardWhenAMenuOpens_data() {
        // Paste depends only on clipboardText; Cut, Copy and Delete depend only on selection. The
        // expected string uses the EnabledItems format.
        QTest::addColumn<bool>("selection");
        QTest::addColumn<bool>("clipboardText");
        QTest::addColumn<QString>("enabled");
        QTest::newRow("nothing") << false << false << "- - - -";
        QTest::newRow("clipboard text") << false << true << "- - Paste -";
        QTest::newRow("selection") << true << false << "Cut Copy - Delete";
        QTest::newRow("both") << true << true << "Cut Copy Paste Delete";
    }
    void itemsFollowSelectionAndClipboardWhenAMenuOpens() {
        QFETCH(bool, selection);
        QFETCH(bool, clipboardText);
        QFETCH(QString, enabled);
        if (clipboardText)
            QApplication::clipboard()->setText("clip");
        editor->Memo1->SetSelStart(4);
        // A length of 3 selects "two". A length of 0 leaves the caret at 4 with nothing selected.
        editor->Memo1->SetSelLength(selection ? 3 : 0);

        openEditMenu();
        QCOMPARE(EnabledItems(menuItems()), enabled);
        // Select All stays enabled in all four rows, whatever the selection or clipboard.
        QVERIFY(frame->EditorMenu1.SelectAll1->isEnabled());

        // The context menu's items get the same update when it opens.
        for (QAction* item : popupItems())
            item->setEnabled(!item->isEnabled());
        // The items were just flipped, so the check below passes only if showing the popup sets
        // every item again. QTRY_VERIFY keeps processing events until the menu is visible.
        editor->PopupMenu1->popup(editor->Memo1->mapToGlobal(QPoint(5, 5)));
        QTRY_VERIFY(editor->PopupMenu1->isVisible());
        QCOMPARE(EnabledItems(popupItems()), enabled);
        editor->PopupMenu1->close();
    }

    void contextMenuReplacesTheControlsOwn() {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
        // QAbstractScrollArea takes context-menu events through its viewport, which is why the
        // event goes there and not to the memo.
        QApplication::sendEvent(editor->Memo1->viewport(), &event);
        QTRY_COMPARE(QApplication::activePopupWidget(), editor->PopupMenu1);
        // Each caption is the text with its shortcut appended. The expected list has no shortcut
        // on any item, so the context menu carries no keys of its own.
        QStringList captions;
        for (const QAction* item : editor->PopupMenu1->actions())
            captions << item->text() + item->shortcut().toString();
        QCOMPARE(captions, (QStringList{"Cu&t", "&Copy", "&Paste", "De&lete"}));
        editor->PopupMenu1->close();
    }

    void commandsActOnTheSelection() {
        TMemo& memo = *editor->Memo1;
        memo.SetSelStart(4);
        // Cut leaves "one three". With only the start set afterwards, nothing is selected, so
        // Paste inserts "two " at 0 without replacing text.
        memo.SetSelLength(4); // "two "
        frame->EditorMenu1.Copy1->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("two "));
        frame->EditorMenu1.Cut1->trigger();
        QCOMPARE(memo.Text(), std::string("one three"));
        memo.SetSelStart(0);
        frame->EditorMenu1.Paste1->trigger();
        QCOMPARE(memo.Text(), std::string("two one three"));

        QApplication::clipboard()->setText("kept");
        memo.SetSelStart(0);
        memo.SetSelLength(4);
        // Emitting aboutToShow updates Delete2 for the selection "two " before it is triggered.
        // The clipboard still reads "kept" afterwards, so Delete removes text without going
        // through the clipboard.
        emit editor->PopupMenu1->aboutToShow(); // the context menu opens, then Delete is chosen
        editor->Delete2->trigger();
        QCOMPARE(memo.Text(), std::string("one three"));
        QCOMPARE(QApplication::clipboard()->text(), QString("kept"));

        frame->EditorMenu1.SelectAll1->trigger();
        QCOMPARE(memo.SelLength(), memo.GetTextLen());
        // Still modified after the earlier cut, paste and delete.
        QVERIFY(memo.Modified());
    }

    void aShortcutActsOnlyIfItsItemStaysEnabled() {
        TMemo& memo = *editor->Memo1;
        // Clipboard text is set so that Paste's update keeps it enabled.
        QApplication::clipboard()->setText("clip");
        // All items start enabled. Ctrl+X with nothing selected: the update disables Cut, nothing is cut.
        press(Qt::Key_X);
        // Nothing is selected after loading, so the update runs first and disables Cut before the
        // command could act.
        QCOMPARE(memo.Text(), std::string("one two three"));
        QVERIFY(!frame->EditorMenu1.Cut1->isEnabled());
        QVERIFY(frame->EditorMenu1.Paste1->isEnabled());

        // Ctrl+V: its item is enabled and stays so, and the command pastes.
        press(Qt::Key_V);
        // The caret is still at 0, so "clip" goes in front of the text.
        QCOMPARE(memo.Text(), std::string("clipone two three"));
        // No message box appears for either key.
        QCOMPARE(dialogs->shown, QStringList());
    }

    void aShortcutWhoseItemIsDisabledReachesTheControl() {
        TMemo& memo = *editor->Memo1;
        openEditMenu(); // nothing selected: Copy disabled
        QVERIFY(!frame->EditorMenu1.Copy1->isEnabled());
        memo.SetSelStart(0);
        // Selects "one", positions 0 to 3.
        memo.SetSelLength(3);
        // The menu does not take Ctrl+C; the text control copies with its own key.
        press(Qt::Key_C);
        // Pressing the key does not update the items; only opening the menu does.
        QVERIFY(!frame->EditorMenu1.Copy1->isEnabled());
        QCOMPARE(QApplication::clipboard()->text(), QString("one"));
        // Opening the menu brings Copy back.
        openEditMenu();
        QVERIFY(frame->EditorMenu1.Copy1->isEnabled());
    }

    void alignmentIsOneChoiceForTheWholeText() {
        const lintaro::EditorMenu& m = frame->EditorMenu1;
        TMemo& memo = *editor->Memo1;
        // Measured before any change, with the default left alignment.
        const int leftX = StartX(memo, memo.document()->firstBlock());
        m.Right1->trigger();
        QVERIFY(m.Right1->isChecked() && !m.Left1->isChecked() && !m.Center1->isChecked());
        // Only the horizontal bits are compared, so any vertical flags in Alignment() are ignored.
        QCOMPARE(memo.Alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        // Lines typed later are right-aligned too.
        memo.moveCursor(QTextCursor::End);
        QTest::keyClick(&memo, Qt::Key_Return);
        QTest::keyClicks(&memo, "four");
        // The 50-pixel margin asks only for a clear shift, not an exact position, which would
        // depend on the viewport width and the font.
        QVERIFY(StartX(memo, memo.document()->lastBlock()) > leftX + 50);
        QVERIFY(StartX(memo, memo.document()->firstBlock()) > leftX + 50);

        m.Center1->trigger();
        QVERIFY(m.Center1->isChecked() && !m.Right1->isChecked());
        m.Left1->trigger();
        QVERIFY(m.Left1->isChecked() && !m.Right1->isChecked() && !m.Center1->isChecked());
        // Back to left alignment, the first line starts exactly where it did at the beginning.
        QCOMPARE(StartX(memo, memo.document()->firstBlock()), leftX);
    }

    void wordWrapSwitchesTheHorizontalScrollBar() {
        const lintaro::EditorMenu& m = frame->EditorMenu1;
        TMemo& memo = *editor->Memo1;
        // Wrap is on by default, with no horizontal scroll bar.
        QVERIFY(m.WordWrap1->isChecked());
        QCOMPARE(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        m.WordWrap1->trigger();
        QVERIFY(!m.WordWrap1->isChecked());
        QCOMPARE(memo.lineWrapMode(), QPlainTextEdit::NoWrap);
        // With wrap off, both bars are always shown.
        QCOMPARE(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        m.WordWrap1->trigger();
        QVERIFY(m.WordWrap1->isChecked());
        QCOMPARE(memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    void fontIsChosenForThisWindowOnly() {
        TEditForm* other = frame->NewChild();
        // The new window became active, so the first editor is activated again so that Font acts
        // on it. Its parent widget is the MDI sub-window.
        frame->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
        const QFont otherFont = other->Memo1->font();
        QFont chosen("DejaVu Serif", 17);
        chosen.setItalic(true);
        // The scripted answer to the font dialog: a font and a text colour.
        dialogs->fontChoice = lintaro::FontChoice{chosen, QColor(128, 0, 0)};

        const QFont before = editor->Memo1->font();
        frame->EditorMenu1.Font1->trigger();
        // fontStart records what the dialog was opened with, which must be the memo's current
        // family and a positive size.
        QVERIFY(dialogs->fontStart.has_value());
        QCOMPARE(dialogs->fontStart->font.family(), before.family());
        QVERIFY(dialogs->fontStart->font.pointSizeF() > 0);
        QCOMPARE(editor->Memo1->font().family(), QString("DejaVu Serif"));
        QCOMPARE(editor->Memo1->font().pointSize(), 17);
        QVERIFY(editor->Memo1->font().italic());
        QCOMPARE(editor->Memo1->TextColor(), QColor(128, 0, 0));
        // The other window keeps the font it had.
        QCOMPARE(other->Memo1->font(), otherFont);

        // Cancel changes nothing.
        dialogs->fontChoice.reset();
        frame->EditorMenu1.Font1->trigger();
        QCOMPARE(editor->Memo1->font().pointSize(), 17);
    }

    void characterChangesKeepTextSelectionAndModifiedFlag() {
        TMemo& memo = *editor->Memo1;
        memo.LoadBytes("caf\xC3\xA9\r\nsecond line");
        // The caret is at 0, so "x" goes first and the memo is now modified.
        QTest::keyClicks(&memo, "x");
        memo.SetSelStart(5); // inside the two bytes of "é"
        // SelStart and SelLength are in bytes. "x", "c", "a" and "f" take bytes 0 to 3, so 5 falls
        // on the second byte of the next character.
        memo.SetSelLength(3);
        dialogs->fontChoice = lintaro::FontChoice{QFont("DejaVu Sans Mono", 12), Qt::black};
        const lintaro::EditorMenu& m = frame->EditorMenu1;
        // WordWrap appears twice, so wrap ends as it began; the alignment ends on Left. After
        // every step the bytes, the byte selection and the modified flag must be unchanged.
        for (QAction* item : {m.Right1, m.WordWrap1, m.Font1, m.Center1, m.WordWrap1, m.Left1}) {
            item->trigger();
            QCOMPARE(memo.Text(), std::string("xcaf\xC3\xA9\r\nsecond line"));
            QCOMPARE(memo.SelStart(), std::size_t{5});
            QCOMPARE(memo.SelLength(), std::size_t{3});
            QVERIFY(memo.Modified());
        }
        // Font with a scripted choice shows no message.
        QVERIFY(dialogs->shown.isEmpty());
    }

    void setOptionsShowsTheOptionsDialog() {
        lintaro::TOptionsDlg options(frame.get());
        // The global OptionsDlg is pointed at this local dialog so that SetOptions shows this one.
        lintaro::OptionsDlg = &options;
        QWidget* shown = nullptr;
        // The timer fires only once the dialog's modal loop runs. It records the modal widget,
        // then rejects the dialog so that trigger() can return.
        QTimer::singleShot(0, [&] {
            shown = QApplication::activeModalWidget();
            options.reject();
        });
        frame->EditorMenu1.SetOptions1->trigger();
        // Cleared before the comparison, so a failing QCOMPARE cannot leave the global pointing at
        // the local dialog after it is destroyed.
        lintaro::OptionsDlg = nullptr;
        QCOMPARE(shown, &options);
    }

    void printingWithoutAPrinterSaysSo() {
        // The check needs a machine with no printer at all.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("a printer is installed here");
        const lintaro::EditorMenu& m = frame->EditorMenu1;
        QVERIFY(m.Print1->isEnabled() && m.PrintSetup1->isEnabled());
        m.Print1->trigger(); // a print dialog would wait here for ever
        m.PrintSetup1->trigger();
        // Each of the two items shows one identical information message.
        QCOMPARE(dialogs->shown, QStringList(2, "information: No printer is installed."));
    }

    void characterItemsShowTheActiveWindow() {
        const lintaro::EditorMenu& m = frame->EditorMenu1;
        m.Right1->trigger();
        // The first editor is now right-aligned and unwrapped.
        m.WordWrap1->trigger();
        TEditForm* other = frame->NewChild();
        // A new window becomes the active one.
        QCOMPARE(frame->ActiveEditor(), other);
        // The new window shows its own defaults: left-aligned and wrapped.
        QVERIFY(m.Left1->isChecked() && !m.Right1->isChecked() && m.WordWrap1->isChecked());
        frame->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
        // Activating the first editor brings its own checks back, so the items follow the window,
        // not one shared state.
        QVERIFY(m.Right1->isChecked() && !m.Left1->isChecked() && !m.WordWrap1->isChecked());
    }
};

// Creates the application and runs each private slot as a test, with init before and cleanup after
// each test function.
QTEST_MAIN(EditCommandsTest)
#include "EditCommandsTest.moc"
