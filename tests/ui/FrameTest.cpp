// The frame: menus per state, shortcuts, the editor-window list, arrangement, Open with its refusals,
// Exit, start-up, help and About.
#include "ScriptedDialogs.h"
#include "TestFiles.h"
#include "settings/CompareSettings.h"
#include "ui/About.h"
#include "ui/Child.h"
#include "ui/Guarded.h"
#include "ui/Help.h"
#include "ui/Main.h"
#include "ui/Memo.h"
#include "ui/Tiling.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include <fstream>

#include <memory>
#include <sys/stat.h>

using lintaro::Answer;
using lintaro::TEditForm;
using lintaro::TFrameForm;
using lintaro::TMemo;

namespace {

// Hidden menu-bar entries are left out, so the result shows which set of menus the frame presents.
QStringList VisibleMenus(QMenuBar* bar) {
    QStringList captions;
    for (QAction* menu : bar->actions()) {
        if (menu->isVisible())
            captions << menu->text();
    }
    return captions;
}

// "caption shortcut" per item, "-" for a separator.
QStringList Items(QMenu* menu) {
    // trimmed() drops the trailing space of an item with no shortcut, so "&New" is listed, not
    // "&New ".
    QStringList items;
    for (QAction* item : menu->actions()) {
        items << (item->isSeparator() ? QString("-")
                                      : (item->text() + ' ' + item->shortcut().toString()).trimmed());
    }
    return items;
}

// Each editor sits inside an MDI sub-window. The cast gives null if the parent is something else.
QMdiSubWindow* SubWindow(TEditForm* editor) {
    return qobject_cast<QMdiSubWindow*>(editor->parentWidget());
}

} // namespace

// Each test builds its own frame with makeFrame, because the window option differs between tests.
// folder holds the files the tests write and read. dialogs records the messages shown and supplies
// scripted file names (openNames, saveNames) and answers.
class FrameTest : public QObject {
    Q_OBJECT

    std::optional<ScriptedDialogs> dialogs;
    std::optional<TestFolder> folder;
    std::unique_ptr<TFrameForm> frame;

    // The option is set before the frame is shown. The tests use 0 to tile, 1 to cascade and 2 to
    // leave windows where they are. Waiting until the frame is active makes the key events below
    // reach it.
    void makeFrame(quint16 windowOption = 0) {
        frame = std::make_unique<TFrameForm>();
        frame->Settings.WindowOption = windowOption;
        frame->show();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
    }

    // Closes a window as its close box would, and waits until it is gone and the rest re-arranged.
    void closeWindow(TEditForm* editor) {
        // The QPointer becomes null once the sub-window is deleted, so QTRY_VERIFY waits for a
        // deferred deletion. processEvents afterwards lets the remaining windows be re-arranged.
        QPointer<QMdiSubWindow> window = SubWindow(editor);
        window->close();
        QTRY_VERIFY(window.isNull());
        QCoreApplication::processEvents();
    }

    // Listed in EditorWindows order, which puts the most recently active window first.
    QList<QRect> geometries() const {
        QList<QRect> rects;
        for (TEditForm* editor : frame->EditorWindows())
            rects << SubWindow(editor)->geometry();
        return rects;
    }

private slots:
    // The frame is not made here because each test chooses its window option.
    void init() {
        dialogs.emplace();
        folder.emplace();
    }
    void cleanup() {
        frame.reset();
        dialogs.reset();
        folder.reset();
    }

    void menusFollowTheActiveWindow() {
        makeFrame();
        QMenuBar* bar = frame->menuBar();
        QCOMPARE(VisibleMenus(bar), (QStringList{"&File", "&Help"}));
        // Without an editor window the File menu items carry no shortcuts.
        QCOMPARE(Items(frame->MainMenu1.File1), (QStringList{"&New", "&Open", "-", "E&xit"}));
        QCOMPARE(Items(frame->MainMenu1.Help1), (QStringList{"&Contents F1", "-", "&About..."}));

        TEditForm* editor = frame->NewChild();
        QCOMPARE(VisibleMenus(bar),
                 (QStringList{"&File", "&Edit", "&Character", "C&ompare", "&Window", "&Help"}));
        const lintaro::EditorMenu& m = frame->EditorMenu1;
        QCOMPARE(Items(m.File1),
                 (QStringList{"&New Ctrl+N", "&Open Ctrl+O", "&Close", "-", "&Save Ctrl+S", "Save &As...",
                              "-", "&Print Ctrl+P", "Prin&t Setup...", "-", "E&xit"}));
        QCOMPARE(Items(m.Edit1),
                 (QStringList{"Cu&t Ctrl+X", "&Copy Ctrl+C", "&Paste Ctrl+V", "De&lete Ctrl+D", "-",
                              "Select &All", "-", "&Find... Ctrl+F", "Find &Next F3"}));
        QCOMPARE(Items(m.Character1),
                 (QStringList{"&Left", "&Right", "&Center", "-", "&Word Wrap", "-", "&Font..."}));
        QCOMPARE(Items(m.Compare1), (QStringList{"C&ompare F9", "Set &Options", "-", "&Mark Differences",
                                                 "&Next Marked Difference Alt+Down",
                                                 "&Previous Marked Difference Alt+Up", "Scroll &Together"}));
        // Mark Differences and Scroll Together start checked.
        QVERIFY(m.MarkDifferences1->isChecked() && m.ScrollTogether1->isChecked());
        QCOMPARE(Items(m.Window1), (QStringList{"&Cascade", "&Tile", "Tile &Side by Side"}));
        QVERIFY(m.Left1->isChecked() && m.WordWrap1->isChecked() && !m.Right1->isChecked());
        QVERIFY(m.Save1->isEnabled() && m.Tile1->isEnabled());

        closeWindow(editor);
        QCOMPARE(VisibleMenus(bar), (QStringList{"&File", "&Help"}));
        // The editor's items stay in place but are disabled once no editor window is left.
        QVERIFY(!m.Save1->isEnabled());
    }

    void altLetterOpensItsMenuAtEveryPress() {
        makeFrame();
        // Keys go to the focused widget, or to the frame when nothing has focus.
        const auto pressAlt = [this](Qt::Key letter) {
            QWidget* target =
                QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : frame.get();
            QTest::keyClick(target, letter, Qt::AltModifier);
        };
        for (const bool withEditor : {false, true}) {
            if (withEditor)
                frame->NewChild();
            QMenu* file = withEditor ? frame->EditorMenu1.File1 : frame->MainMenu1.File1;
            // Three presses each, without and then with an editor, so the menu must open every
            // time and not only the first time.
            for (int press = 0; press < 3; ++press) {
                pressAlt(Qt::Key_F);
                QTRY_COMPARE(QApplication::activePopupWidget(), file);
                QTest::keyClick(file, Qt::Key_Escape);
                QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
                QTest::keyClick(frame->menuBar(), Qt::Key_Escape); // leaves the bar's keyboard mode
            }
        }
        // The letters of the editor's menus do nothing without an editor window, and take no focus.
        closeWindow(frame->EditorWindows().first());
        QWidget* focused = QApplication::focusWidget();
        for (const Qt::Key letter : {Qt::Key_E, Qt::Key_O, Qt::Key_W, Qt::Key_C}) {
            pressAlt(letter);
            QCoreApplication::processEvents();
            QCOMPARE(QApplication::activePopupWidget(), nullptr);
            // Each of those letters opens no popup and leaves focus where it was.
            QCOMPARE(QApplication::focusWidget(), focused);
        }
    }

    void shortcutsActOnceOnTheActiveWindow() {
        // Option 2 leaves the windows where they are.
        makeFrame(2);
        QTest::keyClick(frame.get(), Qt::Key_N, Qt::ControlModifier); // no editor: the frame's New has none
        QCOMPARE(frame->EditorWindows().size(), 0);

        TEditForm* first = frame->NewChild();
        // Open is given a path written by folder, and the window loads that file.
        first->Open(folder->write("first.txt", "first"));
        TEditForm* second = frame->NewChild();
        second->Open(folder->write("second.txt", "second"));
        for (TEditForm* editor : {first, second}) {
            editor->Memo1->moveCursor(QTextCursor::End);
            QTest::keyClicks(editor->Memo1, "!");
        }

        // Ctrl+S in the second window writes only its file; the first file keeps its bytes and its
        // window stays modified.
        QTest::keyClick(second->Memo1, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(folder->read("second.txt"), QByteArray("second!"));
        QCOMPARE(folder->read("first.txt"), QByteArray("first"));
        QVERIFY(first->Memo1->Modified());

        QTest::keyClick(second->Memo1, Qt::Key_N, Qt::ControlModifier);
        // One Ctrl+N gives exactly one new window, which becomes active and so is listed first.
        QCOMPARE(frame->EditorWindows().size(), 3);
        QCOMPARE(frame->EditorWindows().first()->windowTitle(), QString("Untitled"));
        QVERIFY(dialogs->shown.isEmpty());
    }

    void editorWindowListFollowsActivation() {
        makeFrame();
        TEditForm* a = frame->NewChild();
        TEditForm* b = frame->NewChild();
        TEditForm* c = frame->NewChild();
        // The newest window is first, since each new window becomes the active one.
        QCOMPARE(frame->EditorWindows(), (QList<TEditForm*>{c, b, a}));
        frame->MdiArea->setActiveSubWindow(SubWindow(a));
        // Activating a window moves it to the front of the list; the others keep their order.
        QCOMPARE(frame->EditorWindows(), (QList<TEditForm*>{a, c, b}));
        QCOMPARE(frame->ActiveEditor(), a);
        closeWindow(a);
        QCOMPARE(frame->EditorWindows(), (QList<TEditForm*>{c, b}));
        // After the active window closes, the next one in the list becomes active.
        QCOMPARE(frame->ActiveEditor(), c);
    }

    // A minimised window that the others cover can always be brought back through the Window menu.
    void windowMenuListsTheWindowsAndBringsOneBack() {
        makeFrame(0);
        // The "&" in the name must be doubled in the menu entry to show as a plain character
        // instead of marking a mnemonic.
        const QString first = folder->write("a&b.txt", "1");
        dialogs->openNames << first;
        TEditForm* a = frame->OpenChild();
        TEditForm* b = frame->NewChild();
        SubWindow(a)->showMinimized();
        frame->Tile1Click();
        // Window a is minimised behind the tiled window, and b is active.
        frame->MdiArea->setActiveSubWindow(SubWindow(b));

        QMenu* menu = frame->EditorMenu1.Window1;
        emit menu->aboutToShow();
        // The window entries are numbered, and entry &1 is a although b is active.
        QCOMPARE(Items(menu), (QStringList{"&Cascade", "&Tile", "Tile &Side by Side", "-",
                                           "&1 " + QString(first).replace("&", "&&"), "&2 Untitled"}));
        QCOMPARE(menu->actions()[4]->isChecked(), false);
        QCOMPARE(menu->actions()[5]->isChecked(), true);

        // Choosing an entry restores a minimised window and activates it.
        menu->actions()[4]->trigger();
        QVERIFY(!SubWindow(a)->isMinimized());
        QCOMPARE(frame->ActiveEditor(), a);
        // Opened again, the list follows: still two windows, the other one checked now.
        emit menu->aboutToShow();
        // The entries keep their places when the active window changes; only the check mark moves.
        QCOMPARE(menu->actions().size(), 6);
        QCOMPARE(menu->actions()[4]->isChecked(), true);
        QCOMPARE(menu->actions()[5]->isChecked(), false);
    }

    // Side by side: each window as high as the frame, the first opened on the left.
    void tileSideBySidePutsTheWindowsNextToEachOther() {
        makeFrame(2);
        TEditForm* first = frame->NewChild();
        TEditForm* second = frame->NewChild();
        // In Qt, right() is left() + width() - 1, so the right tile starting at left.right() + 1
        // means no gap and no overlap.
        frame->EditorMenu1.TileSideBySide1->trigger();
        const QRect area = frame->MdiArea->viewport()->rect();
        const QRect left = SubWindow(first)->geometry();
        const QRect right = SubWindow(second)->geometry();
        QCOMPARE(left.height(), area.height());
        QCOMPARE(right.height(), area.height());
        QCOMPARE(left.left(), area.left());
        QCOMPARE(right.left(), left.right() + 1);
        QCOMPARE(right.right(), area.right());
        QVERIFY(qAbs(left.width() - right.width()) <= 1);
        // 301 pixels split three ways is 100 each with one pixel left over, which goes to the last
        // tile, making it 101.
        QCOMPARE(lintaro::SideBySideTiles(3, QRect(0, 0, 301, 100)),
                 (QList<QRect>{QRect(0, 0, 100, 100), QRect(100, 0, 100, 100), QRect(200, 0, 101, 100)}));
    }

    // Files dropped from a file manager open as File > Open opens them, refusals included.
    void droppedFilesOpen() {
        makeFrame();
        const QString one = folder->write("one.txt", "1");
        const QString empty = folder->write("empty.txt", "");
        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(one), QUrl::fromLocalFile(empty)});
        // The drag-enter must be accepted for the frame to take the drop.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame.get(), &drop);
        // QTRY allows for opening that happens after the drop event returns. The empty file is
        // refused with a message, and only one.txt gets a window.
        QTRY_COMPARE(frame->EditorWindows().size(), 1);
        QTRY_COMPARE(dialogs->shown, QStringList{"information: Can't open " + empty});
        QCOMPARE(frame->EditorWindows().first()->FileName, one);

        // Dropped on a document, a file is for the frame too, not text to insert.
        TMemo* memo = frame->EditorWindows().first()->Memo1;
        QWidget* target = memo->viewport();
        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(one)});
        // Enter, move and drop in turn, as a real drag over the memo sends them.
        QDragEnterEvent enterText(QPoint(5, 5), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enterText);
        QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent dropOnText(QPointF(5, 5), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropOnText);
        QTRY_COMPARE(frame->EditorWindows().size(), 2);
        // The drop opened a second window and left the memo's text unchanged.
        QCOMPARE(memo->Text(), std::string("1"));
    }

    // The files of a command line open one after the other as File > Open opens them (the program's
    // start-up hands each to OpenFile), refusals included; the last one is the active window.
    void filesFromTheCommandLineOpenAsFileOpenOpensThem_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("windows");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("none") << QStringList() << 0 << QStringList();
        QTest::newRow("one") << QStringList{"a.txt"} << 1 << QStringList();
        QTest::newRow("two") << QStringList{"a.txt", "b.txt"} << 2 << QStringList();
        QTest::newRow("three") << QStringList{"a.txt", "b.txt", "c.txt"} << 3 << QStringList();
        QTest::newRow("a missing file")
            << QStringList{"a.txt", "missing.txt"} << 1 << QStringList{"information: Can't open %1"};
        QTest::newRow("a file over 32 KB")
            << QStringList{"big.txt", "b.txt"} << 1 << QStringList{"information: Maximum file size is 32K."};
    }
    void filesFromTheCommandLineOpenAsFileOpenOpensThem() {
        QFETCH(QStringList, files);
        QFETCH(int, windows);
        QFETCH(QStringList, messages);
        makeFrame();
        for (const QString name : {"a.txt", "b.txt", "c.txt"})
            folder->write(name, name.toUtf8());
        // 40000 bytes is over the 32K limit.
        folder->write("big.txt", QByteArray(40000, 'x'));
        for (const QString& file : files)
            lintaro::RunGuarded([&] { frame->OpenFile(folder->path(file)); });
        QCOMPARE(frame->EditorWindows().size(), windows);
        // %1 becomes the full path of the missing file.
        QCOMPARE(dialogs->shown, messages.replaceInStrings("%1", folder->path("missing.txt")));
        if (windows > 0)
            QCOMPARE(frame->ActiveEditor()->FileName,
                     folder->path(files.last() == "missing.txt" ? "a.txt" : files.last()));
    }

    // The File menu lists the files opened and saved, also after a restart; choosing one opens it.
    void recentFilesAreListedInTheFileMenu() {
        // A cache folder of its own: the other tests open files too.
        const QTemporaryDir cache;
        const QByteArray sharedCache = qgetenv("XDG_CACHE_HOME");
        // The variable is pointed at a private temporary folder, and the scope guard puts the old
        // value back even when a QCOMPARE returns early.
        qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
        const auto restore = qScopeGuard([&sharedCache] { qputenv("XDG_CACHE_HOME", sharedCache); });
        makeFrame();
        const QString opened = folder->write("opened.txt", "1");
        dialogs->openNames << opened;
        TEditForm* editor = frame->OpenChild();
        const QString saved = folder->path("saved.txt");
        dialogs->saveNames << saved;
        // Save As takes the scripted name and must report success.
        QVERIFY(editor->SaveAs1Click());
        // The saved file is listed as &1, before the file opened earlier, so the newest comes
        // first.
        const QStringList expected{
            "&New Ctrl+N", "&Open Ctrl+O",  "&Close",          "-", "&Save Ctrl+S", "Save &As...",
            "-",           "&Print Ctrl+P", "Prin&t Setup...", "-", "&1 " + saved,  "&2 " + opened,
            "-",           "E&xit"};
        QCOMPARE(Items(frame->EditorMenu1.File1), expected);

        // Destroying the frame and building a new one plays the part of a restart.
        frame.reset(); // a new run
        makeFrame();
        QCOMPARE(Items(frame->MainMenu1.File1),
                 (QStringList{"&New", "&Open", "-", "&1 " + saved, "&2 " + opened, "-", "E&xit"}));
        // Index 4 is "&2 opened", after New, Open, the separator and "&1 saved".
        frame->MainMenu1.File1->actions()[4]->trigger();
        QCOMPARE(frame->EditorWindows().size(), 1);
        QCOMPARE(frame->EditorWindows().first()->FileName, opened);
        // The list lives with the file dialogs' state, never in the configuration folder.
        QCOMPARE(
            QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList());
    }

    // The status bar tells of the active window's document.
    void statusShowsEncodingLineEndsSizeAndModified_data() {
        // Sizes are the file's byte counts, with a comma between thousands. The limit of 32,758 is
        // the largest size openProbesTheSizeBeforeLoading opens.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("status");
        QTest::newRow("UTF-8, CR LF")
            << QByteArray("caf\xc3\xa9\r\nb\r\n") << QStringList{"UTF-8", "CR LF", "10 of 32,758 bytes"};
        QTest::newRow("Windows-1252, LF")
            << QByteArray("caf\xe9\nb\n") << QStringList{"Windows-1252", "LF", "9 of 32,758 bytes"};
        QTest::newRow("CR") << QByteArray("a\rb") << QStringList{"UTF-8", "CR", "4 of 32,758 bytes"};
        QTest::newRow("mixed") << QByteArray("a\r\nb\nc")
                               << QStringList{"UTF-8", "mixed", "7 of 32,758 bytes"};
        QTest::newRow("none") << QByteArray(20451, 'x')
                              << QStringList{"UTF-8", "none", "20,451 of 32,758 bytes"};
    }
    void statusShowsEncodingLineEndsSizeAndModified() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, status);
        makeFrame();
        dialogs->openNames << folder->write("doc.txt", file);
        TEditForm* editor = frame->OpenChild();
        QVERIFY(editor != nullptr);
        // Collects the non-empty status-bar labels in child order, leaving out the frame's general
        // status text.
        const auto shown = [this] {
            QStringList texts;
            for (QLabel* label : frame->statusBar()->findChildren<QLabel*>()) {
                if (!label->text().isEmpty() && label->text() != frame->StatusText())
                    texts << label->text();
            }
            return texts;
        };
        QCOMPARE(shown(), status);
        editor->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor->Memo1, "z");
        // One byte more, and modified.
        const qulonglong size = status.last().section(' ', 0, 0).remove(',').toULongLong();
        status.last() = QLocale(QLocale::English).toString(size + 1) + " of 32,758 bytes";
        // The flag appears as one more label at the end.
        QCOMPARE(shown(), status << "Modified");
    }

    void tilingStacksUpToThreeWindowsFullWidth() {
        makeFrame(0);
        frame->NewChild();
        frame->NewChild();
        const QRect area = frame->MdiArea->viewport()->rect();
        // The lower window takes height minus half, so with an odd height the two still cover the
        // whole area.
        const int half = area.height() / 2;
        QCOMPARE(geometries(), (QList<QRect>{QRect(0, 0, area.width(), half),
                                             QRect(0, half, area.width(), area.height() - half)}));

        // Closing one re-arranges the rest.
        TEditForm* third = frame->NewChild();
        QCOMPARE(geometries().size(), 3);
        QCOMPARE(geometries().at(2).width(), area.width());
        closeWindow(third);
        // After the third window closes, the first is back to half the height.
        QCOMPARE(geometries().at(0).height(), half);
    }

    void horizontalTilesCoverTheAreaInColumns_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("columnWidths");
        // Widths are per tile: up to three tiles are stacked at full width, four or five use two
        // columns of 500, and nine use three columns of about 333.
        QTest::newRow("1") << 1 << QList<int>{1000};
        QTest::newRow("3") << 3 << QList<int>{1000, 1000, 1000};
        QTest::newRow("4") << 4 << QList<int>{500, 500, 500, 500};
        QTest::newRow("5") << 5 << QList<int>{500, 500, 500, 500, 500};
        QTest::newRow("9") << 9 << QList<int>(9, 333);
    }
    void horizontalTilesCoverTheAreaInColumns() {
        QFETCH(int, count);
        QFETCH(QList<int>, columnWidths);
        const QRect area(10, 20, 1000, 600);
        const QList<QRect> tiles = lintaro::HorizontalTiles(count, area);
        QCOMPARE(tiles.size(), count);
        qint64 covered = 0;
        for (qsizetype i = 0; i < tiles.size(); ++i) {
            QVERIFY(area.contains(tiles[i]));
            QVERIFY(qAbs(tiles[i].width() - columnWidths[i]) <= 1);
            for (qsizetype j = 0; j < i; ++j)
                QVERIFY(!tiles[i].intersects(tiles[j]));
            covered += qint64{tiles[i].width()} * tiles[i].height();
        }
        // The tiles lie inside the area without overlapping, so equal total area means they cover
        // it exactly.
        QCOMPARE(covered, qint64{area.width()} * area.height());
    }

    void windowOptionChoosesTheArrangement() {
        makeFrame(1); // cascade: each window below and right of the one before
        TEditForm* a = frame->NewChild();
        TEditForm* b = frame->NewChild();
        // With cascading the two windows differ in position and are narrower than the area.
        QVERIFY(SubWindow(b)->x() > SubWindow(a)->x() || SubWindow(a)->x() > SubWindow(b)->x());
        QVERIFY(SubWindow(a)->y() != SubWindow(b)->y());
        QVERIFY(SubWindow(a)->width() < frame->MdiArea->viewport()->width());

        frame->Settings.WindowOption = 2; // leave them: a moved window stays where it is
        SubWindow(a)->setGeometry(5, 6, 200, 100);
        frame->NewChild();
        // With option 2, opening a window leaves the moved one at the geometry set here.
        QCOMPARE(SubWindow(a)->geometry(), QRect(5, 6, 200, 100));

        frame->EditorMenu1.Tile1->trigger(); // the Window menu works whatever the option
        // Tile and Cascade still act when chosen from the menu, whatever the option.
        QCOMPARE(SubWindow(a)->width(), frame->MdiArea->viewport()->width());
        frame->EditorMenu1.Cascade1->trigger();
        QVERIFY(SubWindow(a)->width() < frame->MdiArea->viewport()->width());
    }

    void cascadeShowsEveryTitleBarAtAUsefulSize_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("distinctPlaces");
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("5") << 5 << 5;
        QTest::newRow("20, the cascade starts again") << 20 << 16;
    }
    void cascadeShowsEveryTitleBarAtAUsefulSize() {
        QFETCH(int, count);
        QFETCH(int, distinctPlaces);
        const QRect area(0, 0, 1280, 900);
        const int step = 20;
        const QList<QRect> rects = lintaro::CascadeRects(count, area, step);
        QCOMPARE(rects.size(), count);
        QSet<int> tops;
        for (qsizetype i = 0; i < rects.size(); ++i) {
            QVERIFY(area.contains(rects[i]));
            // Integer form of "at least two thirds as tall": with 900 pixels, every window is at
            // least 600 high.
            QVERIFY(rects[i].height() * 3 >= area.height() * 2);
            QCOMPARE(rects[i].size(), rects[0].size());
            if (i > 0 && rects[i].top() > rects[i - 1].top()) // each title bar shows below the last
                QCOMPARE(rects[i].topLeft(), rects[i - 1].topLeft() + QPoint(step, step));
            tops.insert(rects[i].top());
        }
        // With twenty windows some share a top, because the cascade starts again from the top.
        QCOMPARE(tops.size(), distinctPlaces);
        QCOMPARE(rects[0].topLeft(), area.topLeft());
    }

    void windowsCascadedOrLeftAloneGetAUsefulSize() {
        makeFrame(1);
        for (int i = 0; i < 5; ++i)
            frame->NewChild();
        const QRect area = frame->MdiArea->viewport()->rect();
        for (const QRect& rect : geometries()) {
            QVERIFY(area.contains(rect));
            QVERIFY(rect.height() * 3 >= area.height() * 2);
        }
        // The active window is the one on top.
        QCOMPARE(frame->MdiArea->subWindowList(QMdiArea::StackingOrder).last(),
                 SubWindow(frame->ActiveEditor()));

        frame->Settings.WindowOption = 2;
        TEditForm* placed = frame->NewChild();
        // With option 2, a new window is still at least two thirds as tall and fits inside the
        // area.
        QVERIFY(SubWindow(placed)->height() * 3 >= area.height() * 2);
        QVERIFY(area.contains(SubWindow(placed)->geometry()));
    }

    void openProbesTheSizeBeforeLoading_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("windows");
        // 32758 bytes is the largest size that opens and loads.
        QTest::newRow("32758 opens") << 32758 << QString() << 1;
        // 32759 to 32767 bytes pass the size check and get a window, but loading fails with an
        // error.
        QTest::newRow("32759 fails to load") << 32759 << QString("error: Text greater than 32K") << 1;
        QTest::newRow("32767 fails to load") << 32767 << QString("error: Text greater than 32K") << 1;
        // From 32768 bytes, and for an empty file, the file is refused before any window is made.
        QTest::newRow("32768 refused") << 32768 << QString("information: Maximum file size is 32K.") << 0;
        QTest::newRow("empty refused") << 0 << QString("information: Can't open %1") << 0;
    }
    void openProbesTheSizeBeforeLoading() {
        QFETCH(int, size);
        QFETCH(QString, message);
        QFETCH(int, windows);
        makeFrame();
        const QString name = folder->write("sized.txt", QByteArray(size, 'x'));
        dialogs->openNames << name;
        frame->MainMenu1.Open1->trigger();
        QCOMPARE(dialogs->shown,
                 message.isEmpty() ? QStringList() : QStringList{QString(message).replace("%1", name)});
        QCOMPARE(frame->EditorWindows().size(), windows);
        if (windows == 0)
            return;
        TEditForm* editor = frame->EditorWindows().first();
        const bool loaded = message.isEmpty();
        // After a failed load the window stays empty, untitled and out of the history.
        QCOMPARE(editor->Memo1->GetTextLen(), loaded ? std::size_t(size) : 0u);
        QCOMPARE(editor->windowTitle(), loaded ? name : QString());
        QCOMPARE(frame->OpenHistory, loaded ? QStringList{name} : QStringList());
    }

    void openRefusesWhatCannotBeOpenedForWriting_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing file") << "missing.txt";
        QTest::newRow("folder") << "folder";
        QTest::newRow("read-only file, also for root") << "locked.txt";
        QTest::newRow("FIFO") << "fifo";
    }
    void openRefusesWhatCannotBeOpenedForWriting() {
        QFETCH(QString, name);
        makeFrame();
        // Every row builds all four cases, then opens only the one it names.
        QDir(folder->path(".")).mkdir("folder");
        const QString locked = folder->write("locked.txt", "x");
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(::mkfifo(QFile::encodeName(folder->path("fifo")).constData(), 0666) == 0);
        dialogs->openNames << folder->path(name);
        frame->MainMenu1.Open1->trigger();
        // Each is refused with the same message and no window.
        QCOMPARE(dialogs->shown, QStringList{"information: Can't open " + folder->path(name)});
        QCOMPARE(frame->EditorWindows().size(), 0);
    }

    void openingTheSameFileTwiceGivesTwoWindowsAndTwoHistoryEntries() {
        makeFrame();
        const QString name = folder->write("twice.txt", "same");
        dialogs->openNames << name << name;
        frame->MainMenu1.Open1->trigger();
        // dialogs->openHistory records what the frame gives the open dialog: nothing the first
        // time, and the first file the second time.
        QCOMPARE(dialogs->openHistory, QStringList());
        frame->EditorMenu1.Open1->trigger();
        QCOMPARE(dialogs->openHistory, QStringList{name});
        // Duplicates are kept in the frame's history.
        QCOMPARE(frame->OpenHistory, (QStringList{name, name}));
        const QList<TEditForm*> editors = frame->EditorWindows();
        QCOMPARE(editors.size(), 2);
        // Each window gets its own document, even for the same file.
        QVERIFY(editors[0]->Memo1->document() != editors[1]->Memo1->document());
    }

    void exitAsksEveryModifiedWindowActiveFirstAndStopsAtCancel() {
        makeFrame();
        TEditForm* older = frame->NewChild();
        TEditForm* active = frame->NewChild();
        older->setWindowTitle("older");
        active->setWindowTitle("active");
        // Both windows become modified; the one made last is active.
        for (TEditForm* editor : {older, active})
            QTest::keyClicks(editor->Memo1, "changed");

        // Answers are used in the order the questions come.
        dialogs->answers = {Answer::Cancel};
        frame->EditorMenu1.Exit1->trigger();
        QCOMPARE(dialogs->shown, QStringList{"confirm: Save Changes to \"active\"?"});
        QVERIFY(frame->isVisible());
        // Cancel at the first question stops Exit: nothing more is asked and both windows stay.
        QCOMPARE(frame->EditorWindows().size(), 2);

        dialogs->shown.clear();
        dialogs->answers = {Answer::No, Answer::No};
        frame->EditorMenu1.Exit1->trigger();
        QCOMPARE(dialogs->shown, (QStringList{"confirm: Save Changes to \"active\"?",
                                              "confirm: Save Changes to \"older\"?"}));
        // Answering No to both lets Exit close the frame, after asking the active window first.
        QVERIFY(!frame->isVisible());
    }

    void mainSetupFillsTheScreenAndLoadsTheSettings() {
        makeFrame();
        // At start-up the frame takes the screen's whole available size.
        QCOMPARE(frame->size(), frame->screen()->availableGeometry().size());
        QCOMPARE(frame->Settings.SyncReach, 400);
        QCOMPARE(frame->Settings.MatchReach, 10);
        QVERIFY(dialogs->shown.isEmpty());

        const std::filesystem::path settingsFile = lintaro::DefaultSettingsFile();
        std::filesystem::create_directories(settingsFile.parent_path());
        // A settings file with a SyncReach value the frame rejects on loading.
        std::ofstream(settingsFile) << "[LINTARO]\nSyncReach=70000\n";
        TFrameForm broken; // start-up goes on after the error box
        // The file is removed right after the frame is built, so later tests load the defaults.
        std::filesystem::remove(settingsFile);
        QCOMPARE(dialogs->shown, QStringList{"error: Range check error"});
        // Loading stops at the bad value, leaving SyncReach at 0 with the title still set.
        QCOMPARE(broken.Settings.SyncReach, 0);
        QCOMPARE(broken.windowTitle(), QString("Lintaro"));
    }

    void helpShowsTheHelpFileOrNamesTheMissingOne() {
        makeFrame();
        lintaro::SetHelpFile("NO-SUCH-HELP.HLP");
        frame->MainMenu1.Contents1->trigger();
        auto* viewer = frame->findChild<lintaro::THelpViewer*>();
        QVERIFY(viewer != nullptr && viewer->isVisible());
        // A missing help file is named, in quotes, in the viewer.
        QVERIFY(viewer->Browser->toPlainText().contains("\"NO-SUCH-HELP.HLP\""));

        // The source's own help file, by its full name: nothing is written beside the test.
        lintaro::SetHelpFile(LINTARO_HELP_SOURCE);
        QTest::keyClick(frame.get(), Qt::Key_F1);
        QCOMPARE(viewer->Browser->documentTitle(), QString("Lintaro Help"));
        QVERIFY(viewer->Browser->toPlainText().contains("Synchronization Sensitivity"));
        // F1 reuses the same viewer instead of opening a second one.
        QCOMPARE(frame->findChildren<lintaro::THelpViewer*>().size(), 1);
    }

    void aboutBoxShowsNameVersionNoticeAndTwoPictures() {
        lintaro::TAboutBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QCOMPARE(box.windowTitle(), QString("About"));
        QStringList texts;
        int pictures = 0;
        for (QLabel* label : box.findChildren<QLabel*>()) {
            texts << label->text();
            pictures += label->pixmap().isNull() ? 0 : 1;
        }
        QVERIFY(texts.contains("Lintaro") && texts.contains("Version 1.0"));
        QVERIFY(texts.filter("Copyright").size() == 1);
        QCOMPARE(pictures, 2);
        // Equal minimum and maximum sizes make the box fixed-size.
        QCOMPARE(box.minimumSize(), box.maximumSize());
        // OK has focus, so Return presses it and closes the box.
        QCOMPARE(QApplication::focusWidget(), box.OKButton);
        QTest::keyClick(&box, Qt::Key_Return);
        QVERIFY(!box.isVisible());
    }
};

// Creates the application and runs each private slot as a test, with init before and cleanup after
// each test function.
QTEST_MAIN(FrameTest)
#include "FrameTest.moc"
