// Find: the search from the end of the selection with and without case, the wrap at the end of the text,
// the message when nothing matches, and the Find dialog with its keys.
#include "ui/Find.h"
#include "ScriptedDialogs.h"
#include "ui/Memo.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using lintaro::FindOutcome;
using lintaro::FindRequest;
using lintaro::TFindDlg;
using lintaro::TMemo;

// Needed so FindOutcome can be a test column and pass through QFETCH.
Q_DECLARE_METATYPE(FindOutcome)

namespace {

// The shown selection as (start, end).
QPair<int, int> Selection(const TMemo& memo) {
    // These are document positions, where a line break counts as one. SelStart and SelLength count
    // bytes instead (see matchIsTheSelectionInBytes).
    const QTextCursor cursor = memo.textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd()};
}

// The anchor goes at start and the position at end, so the memo shows start..end selected. When
// start equals end there is only a caret.
void Select(TMemo& memo, int start, int end) {
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
}

} // namespace

// Each test gets a new 400 by 200 memo that is shown and exposed, so the cursor rectangles and
// scrolling checked below use real geometry.
class FindTest : public QObject {
    Q_OBJECT

    std::optional<ScriptedDialogs> dialogs;
    std::unique_ptr<TMemo> memo;

    // The memo loads raw bytes, so the test text is passed as a byte string, CR LF line ends
    // included.
    void load(const QByteArray& bytes) { memo->LoadBytes(bytes.toStdString()); }

private slots:
    void init() {
        dialogs.emplace();
        memo = std::make_unique<TMemo>();
        memo->resize(400, 200);
        memo->show();
        QVERIFY(QTest::qWaitForWindowExposed(memo.get()));
    }
    void cleanup() {
        memo.reset();
        dialogs.reset();
    }

    // Each row searches once from the selection given and names the selection it ends with.
    void findsFromTheEndOfTheSelection_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionEnd");
        QTest::addColumn<QString>("find");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<FindOutcome>("outcome");
        QTest::addColumn<int>("foundStart");
        QTest::addColumn<int>("foundEnd");
        QTest::newRow("first match from the start")
            << QByteArray("one two one two") << 0 << 0 << "two" << false << FindOutcome::Found << 4 << 7;
        QTest::newRow("next match after the selection")
            << QByteArray("one two one two") << 4 << 7 << "two" << false << FindOutcome::Found << 12 << 15;
        // The caret at 5 is inside the "two" at 4..7, so that match is skipped and the next one is
        // found.
        QTest::newRow("from the caret inside a word")
            << QByteArray("one two one two") << 5 << 5 << "two" << false << FindOutcome::Found << 12 << 15;
        // Each CR LF counts as one position: "alpha" is 0..4, the break 5, "beta" 6..9, the break
        // 10, "gamma " 11..16, so the second "beta" is 17..21.
        QTest::newRow("on a later line") << QByteArray("alpha\r\nbeta\r\ngamma beta") << 8 << 8 << "beta"
                                         << false << FindOutcome::Found << 17 << 21;
        QTest::newRow("case ignored")
            << QByteArray("Alpha alpha ALPHA") << 0 << 0 << "aLpHa" << false << FindOutcome::Found << 0 << 5;
        QTest::newRow("case matched")
            << QByteArray("Alpha alpha ALPHA") << 0 << 0 << "ALPHA" << true << FindOutcome::Found << 12 << 17;
        QTest::newRow("case matched, lower")
            << QByteArray("Alpha alpha ALPHA") << 0 << 0 << "alpha" << true << FindOutcome::Found << 6 << 11;
        // The selection is the last "cat", with nothing after it, so the search goes round to
        // 0..3.
        QTest::newRow("wraps to an earlier match")
            << QByteArray("cat dog cat") << 8 << 11 << "cat" << false << FindOutcome::Wrapped << 0 << 3;
        // The only match is the selection itself, which is found again after the wrap.
        QTest::newRow("wraps to the only match, the selection itself")
            << QByteArray("a cat") << 2 << 5 << "cat" << false << FindOutcome::Wrapped << 2 << 5;
        // The caret at 9 is inside the lower-case "cat", and with case matched nothing follows, so
        // only the "Cat" at 0..3 matches.
        QTest::newRow("wraps past a match of the wrong case")
            << QByteArray("Cat dog cat") << 9 << 9 << "Cat" << true << FindOutcome::Wrapped << 0 << 3;
        QTest::newRow("not found: selection kept")
            << QByteArray("cat dog cat") << 4 << 7 << "bird" << false << FindOutcome::NotFound << 4 << 7;
        QTest::newRow("not found in that case")
            << QByteArray("cat dog cat") << 0 << 0 << "CAT" << true << FindOutcome::NotFound << 0 << 0;
    }
    void findsFromTheEndOfTheSelection() {
        QFETCH(QByteArray, text);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionEnd);
        QFETCH(QString, find);
        QFETCH(bool, matchCase);
        QFETCH(FindOutcome, outcome);
        QFETCH(int, foundStart);
        QFETCH(int, foundEnd);
        load(text);
        Select(*memo, selectionStart, selectionEnd);

        QCOMPARE(lintaro::FindNext(*memo, {find, matchCase}), outcome);
        QCOMPARE(Selection(*memo), qMakePair(foundStart, foundEnd));
        const QStringList message{"information: Cannot find \"" + find + "\"."};
        // Only NotFound shows a message, with the search text in quotes. A Wrapped result shows
        // nothing.
        QCOMPARE(dialogs->shown, outcome == FindOutcome::NotFound ? message : QStringList());
    }

    void repeatedSearchesWalkEveryMatchAndWrap() {
        // Positions: "ab" at 2..4, 5..7, and after the break at 8..10. The fourth search starts at
        // 10 and wraps to the first match.
        load("x ab ab\r\nab");
        QList<QPair<int, int>> visited;
        QList<FindOutcome> outcomes;
        for (int i = 0; i < 4; ++i) {
            // Each search starts from the selection the one before left.
            outcomes << lintaro::FindNext(*memo, {"ab", false});
            visited << Selection(*memo);
        }
        QCOMPARE(visited, (QList<QPair<int, int>>{{2, 4}, {5, 7}, {8, 10}, {2, 4}}));
        QCOMPARE(outcomes, (QList<FindOutcome>{FindOutcome::Found, FindOutcome::Found, FindOutcome::Found,
                                               FindOutcome::Wrapped}));
    }

    void emptyTextFindsNothingQuietly() {
        load("text");
        Select(*memo, 1, 2);
        // A default request has no text to find: the result is NotFound, with no message, unlike
        // the NotFound rows above, and the selection stays.
        QCOMPARE(lintaro::FindNext(*memo, {}), FindOutcome::NotFound);
        QCOMPARE(Selection(*memo), qMakePair(1, 2));
        QVERIFY(dialogs->shown.isEmpty());
    }

    // Compare goes on from the end of a found text: the match is the memo's selection in bytes.
    void matchIsTheSelectionInBytes() {
        load("gr\xc3\xb6\xc3\x9f"
             "e\r\ngr\xc3\xbc\xc3\x9f"
             "e");
        // The first line is seven bytes and its CR LF two more. The second line, which the search
        // matches without case, therefore starts at byte 9 and spans seven bytes.
        QCOMPARE(lintaro::FindNext(*memo, {QString::fromUtf8("GRÜßE"), false}), FindOutcome::Found);
        QCOMPARE(memo->SelStart(), std::size_t{9});
        QCOMPARE(memo->SelLength(), std::size_t{7});
        // Searching selects text but does not change it.
        QVERIFY(!memo->Modified());
    }

    void matchIsScrolledIntoView() {
        QByteArray text;
        for (int line = 0; line < 300; ++line)
            text += "line " + QByteArray::number(line) + "\r\n";
        text += "needle";
        load(text);
        // The view starts at the top, hundreds of lines above the match.
        QCOMPARE(memo->FirstShownPosition(), 0);

        QCOMPARE(lintaro::FindNext(*memo, {"needle", false}), FindOutcome::Found);
        const QRect shown = memo->viewport()->rect();
        // Both the caret at the end of the match and a cursor at its start must lie inside the
        // viewport, so the whole match is in view.
        QVERIFY(shown.contains(memo->cursorRect()));
        QTextCursor start = memo->textCursor();
        start.setPosition(start.selectionStart());
        QVERIFY(shown.contains(memo->cursorRect(start)));
    }

    void dialogControls() {
        // The dialog asks this function for the memo to search each time it is used.
        TFindDlg dialog([this] { return memo.get(); });
        QCOMPARE(dialog.windowTitle(), QString("Find"));
        QVERIFY(!dialog.isModal());
        QCOMPARE(dialog.Label1->text(), QString("Fi&nd what:"));
        // The buddy makes the label's mnemonic key move focus to the text field.
        QCOMPARE(dialog.Label1->buddy(), dialog.FindText);
        QCOMPARE(dialog.MatchCase->text(), QString("Match &case"));
        QVERIFY(!dialog.MatchCase->isChecked());
        QCOMPARE(dialog.FindNextBtn->text(), QString("&Find Next"));
        // As the default button, Find Next takes Enter pressed in the text field.
        QVERIFY(dialog.FindNextBtn->isDefault());
        QCOMPARE(dialog.CloseBtn->text(), QString("Close"));

        // Nothing to look for, nothing to press.
        QVERIFY(!dialog.FindNextBtn->isEnabled());
        QTest::keyClicks(dialog.FindText, "a");
        QVERIFY(dialog.FindNextBtn->isEnabled());
        dialog.FindText->clear();
        QVERIFY(!dialog.FindNextBtn->isEnabled());
    }

    void enterFindsNextInTheActiveMemo() {
        load("Word word WORD");
        TMemo other;
        other.LoadBytes("no match here, word");
        TMemo* active = memo.get();
        // The function captures active by reference, so changing active below changes which memo
        // the next search uses.
        TFindDlg dialog([&active] { return active; });
        dialog.ShowFind();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QTest::keyClicks(dialog.FindText, "word");
        QTest::keyClick(dialog.FindText, Qt::Key_Return);
        // Case is ignored, so "Word" at 0..4 is found first and then "word" at 5..9.
        QCOMPARE(Selection(*memo), qMakePair(0, 4));
        QTest::keyClick(dialog.FindText, Qt::Key_Return);
        QCOMPARE(Selection(*memo), qMakePair(5, 9));

        // With Match case, "WORD" and "Word" no longer count.
        dialog.MatchCase->setChecked(true);
        // From 9, "WORD" no longer counts, so the search goes round past "Word" back to 5..9.
        QTest::keyClick(dialog.FindText, Qt::Key_Return);
        QCOMPARE(Selection(*memo), qMakePair(5, 9)); // wrapped round to the one lower-case match
        QCOMPARE(dialog.Request().matchCase, true);

        // Another window active: the same search goes on there.
        active = &other;
        dialog.FindNextBtn->click();
        // In the other memo, "word" is at 15..19, and the first memo keeps its selection.
        QCOMPARE(Selection(other), qMakePair(15, 19));
        QCOMPARE(Selection(*memo), qMakePair(5, 9));
        QVERIFY(dialogs->shown.isEmpty());
        // A search leaves the dialog on screen, and no message was shown.
        QVERIFY(dialog.isVisible());
    }

    // F3 repeats the last search made, not what has been typed since.
    void findAgainRepeatsTheLastSearch() {
        load("one two one two");
        TFindDlg dialog([this] { return memo.get(); });
        dialog.FindAgain();
        // With no earlier search, FindAgain shows the dialog and does not move the selection.
        QVERIFY(dialog.isVisible()); // no search yet: the dialog asks for one
        QCOMPARE(Selection(*memo), qMakePair(0, 0));

        dialog.FindText->setText("two");
        dialog.FindNextBtn->click();
        dialog.FindText->setText("one");
        dialog.hide();
        dialog.FindAgain();
        // The repeat searches "two" from 7, not the "one" typed after the search, and finds 12..15
        // without showing the dialog.
        QCOMPARE(Selection(*memo), qMakePair(12, 15));
        QVERIFY(!dialog.isVisible());
    }

    void noActiveMemoSearchesNothing() {
        // With no memo to search, a click does nothing and shows no message.
        TFindDlg dialog([] { return nullptr; });
        dialog.FindText->setText("x");
        dialog.FindNextBtn->click();
        QVERIFY(dialogs->shown.isEmpty());
    }

    void escapeAndCloseHide() {
        load("kept");
        TFindDlg dialog([this] { return memo.get(); });
        dialog.ShowFind();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClicks(dialog.FindText, "kept");
        QTest::keyClick(dialog.FindText, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());

        // Shown again: the text is kept, selected to be typed over.
        dialog.ShowFind();
        QVERIFY(dialog.isVisible());
        // The earlier text is back and fully selected, so typing replaces it.
        QCOMPARE(dialog.FindText->selectedText(), QString("kept"));
        dialog.CloseBtn->click();
        QVERIFY(!dialog.isVisible());

        // Enter on Close closes, and searches nothing.
        dialog.ShowFind();
        QTest::keyClick(dialog.CloseBtn, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        // "kept" would match at 0..4, so the unchanged selection shows that Enter on Close did not
        // search.
        QCOMPARE(Selection(*memo), qMakePair(0, 0));
    }
};

// Creates the application and runs each private slot as a test, with init before and cleanup after
// each test function.
QTEST_MAIN(FindTest)
#include "FindTest.moc"
