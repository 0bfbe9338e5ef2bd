// Compare (F9) on the frame's two editor windows: the walk through the differences, where it starts,
// what it refuses, and what the user sees of its result.
#include "ScriptedDialogs.h"
#include "ShownFrame.h"
#include "engine/Difference.h"
#include "tests/support/PlainDifference.h"
#include "ui/Child.h"
#include "ui/Main.h"
#include "ui/Memo.h"
#include "ui/ScanProgress.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

#include <memory>
#include <string>
#include <utility>

using lintaro::TEditForm;
using lintaro::TFrameForm;
using lintaro::TMemo;

namespace {

using SpanPair = std::pair<std::string, std::string>;

std::string Selected(const TMemo& memo) {
    // Slices the selection out of the memo's bytes, so offsets and length are byte counts rather
    // than the character positions a QTextCursor reports.
    return memo.Text().substr(memo.SelStart(), memo.SelLength());
}

// What the next scan finds from the current selections, with A the active window, by the plain scan.
std::pair<lintaro::TextSpan, lintaro::TextSpan> Expected(const TMemo& a, const TMemo& b, quint16 syncReach,
                                                         quint16 matchReach) {
    const std::string textA = a.Text();
    const std::string textB = b.Text();
    const auto data = [](const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); };
    // Each text is scanned from the end of its selection, so the stretch shown by the last press
    // is stepped over. For example, with "c" selected at 2 for length 1, the scan of "abc" starts
    // at 3. The reaches are the same values openPair stores in the frame's settings, so the result
    // is what the window's own scan should find.
    const lintaro::DifferenceSpans d = lintaro::test::PlainFindDifference(
        data(textA), static_cast<std::uint16_t>(textA.size()),
        static_cast<std::uint16_t>(a.SelStart() + a.SelLength()), data(textB),
        static_cast<std::uint16_t>(textB.size()), static_cast<std::uint16_t>(b.SelStart() + b.SelLength()),
        syncReach, matchReach);
    return {d.spanA, d.spanB};
}

// Whether the caret at `position` lies inside the visible part of the memo.
bool InView(const TMemo& memo, qsizetype position) {
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(static_cast<int>(position));
    // True only when the caret's whole rectangle lies inside the viewport; a caret cut off at an
    // edge counts as out of view.
    return memo.viewport()->rect().contains(memo.cursorRect(cursor));
}

std::string Lines(int count, const std::string& prefix) {
    std::string text;
    for (int line = 0; line < count; ++line)
        text += prefix + " line " + std::to_string(line) + " of the same long document\r\n";
    return text;
}

// Waits for the progress window of a long scan, then presses Escape on it.
void PressEscapeOnProgress(bool& shown) {
    // Runs from a zero-delay timer, so it executes inside the event loop that the scan keeps
    // turning. It polls for up to 20 s until the modal widget is the progress window.
    QTRY_VERIFY_WITH_TIMEOUT(
        qobject_cast<lintaro::TScanProgress*>(QApplication::activeModalWidget()) != nullptr, 20000);
    // Set before the key press, so the caller can tell the progress window did appear even when
    // Escape ends the scan at once.
    shown = true;
    QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
}

} // namespace

class CompareTest : public QObject {
    Q_OBJECT

    std::optional<ScriptedDialogs> dialogs;
    // Rebuilt by init for each test and dropped by cleanup, so windows never carry over between
    // tests.
    ShownFrame frame;
    TEditForm* a = nullptr; // active: its text is A
    TEditForm* b = nullptr;

    // Two windows holding `textA` (active) and `textB`, both carets at 0.
    void openPair(const std::string& textA, const std::string& textB, quint16 syncReach = 400,
                  quint16 matchReach = 10) {
        // Applied before any window opens, so the first press already uses these reaches.
        frame->Settings = {syncReach, matchReach, 0};
        // B is created first and A last. The window opened last becomes active, and the check
        // below confirms the frame lists the active window first.
        b = frame->NewChild();
        b->Memo1->LoadBytes(textB);
        a = frame->NewChild();
        a->Memo1->LoadBytes(textA);
        QCOMPARE(frame->EditorWindows(), (QList<TEditForm*>{a, b}));
    }

    // F9 as the user presses it, in the active window.
    void pressF9() { QTest::keyClick(frame->ActiveEditor()->Memo1, Qt::Key_F9); }

    // Presses F9 until both selections are empty; gives the selected text pairs in order.
    QList<SpanPair> walk() {
        QList<SpanPair> steps;
        // Capped at 100 presses so a walk that never reaches empty selections still ends, with a
        // warning instead of a hang.
        for (int press = 0; press < 100; ++press) {
            pressF9();
            // Both selections empty is how a finished walk looks: both carets sit at the ends of
            // their texts with nothing selected. That final press adds no pair.
            if (a->Memo1->SelLength() == 0 && b->Memo1->SelLength() == 0)
                return steps;
            steps.append({Selected(*a->Memo1), Selected(*b->Memo1)});
        }
        qWarning("the walk did not end");
        return steps;
    }

private slots:
    void init() {
        dialogs.emplace();
        // The scripted dialogs exist before the frame, so any message the frame shows is recorded
        // in dialogs->shown.
        frame = ShowFrame();
        QVERIFY(frame != nullptr);
    }
    void cleanup() {
        // Released in the reverse order of init: frame first, then the scripted dialogs.
        frame.reset();
        dialogs.reset();
        a = b = nullptr;
    }

    void identicalTextsEndEmptyAtBothEnds() {
        openPair("Same words.\r\nSame lines.", "Same words.\r\nSame lines.");
        pressF9();
        for (TEditForm* editor : {a, b}) {
            // 24 is the full byte length: "Same words." is 11, the CRLF is 2, and "Same lines." is
            // 11. One press runs straight to the end of both texts.
            QCOMPARE(editor->Memo1->SelStart(), std::size_t{24});
            QCOMPARE(editor->Memo1->SelLength(), std::size_t{0});
        }
        QVERIFY(dialogs->shown.isEmpty());
    }

    void lastCharacterDiffers() {
        openPair("abc", "abd");
        pressF9();
        QCOMPARE(Selected(*a->Memo1), std::string("c"));
        QCOMPARE(Selected(*b->Memo1), std::string("d"));
        // Besides the byte selection, the selection Qt actually displays must match. Both views
        // agree here because the text is plain ASCII.
        QCOMPARE(a->Memo1->textCursor().selectedText(), QString("c"));
        QCOMPARE(b->Memo1->textCursor().selectedText(), QString("d"));
    }

    void walkVisitsEachEditOnceInOrderAndPassesReflowedText() {
        const std::string original =
            "The quick brown fox jumps over the lazy dog while the farmer sleeps under an old tree.\r\n"
            "\r\n"
            "A second paragraph, wrapped one way, tells how the farmer woke up, saw the fox in\r\n"
            "his yard and chased it across three fields until both of them were tired.\r\n"
            "\r\n"
            "The third paragraph says that the farmer planted a new hedge around the whole farm.\r\n";
        const std::string edited =
            "The quick black fox jumps over the lazy dog while the farmer sleeps under an old tree.\r\n"
            "\r\n"
            "A second paragraph, wrapped one way, tells how the farmer woke\r\n"
            "up, saw the fox in his yard and chased it across three fields\r\n"
            "until both of them were tired.\r\n"
            "\r\n"
            "The third paragraph says that the farmer planted a tall hedge around the whole farm.\r\n";
        openPair(original, edited);
        const QList<SpanPair> steps = walk();
        // Moving the second paragraph's line breaks must not count as a difference. Only the two
        // changed words are visited.
        QCOMPARE(steps.size(), 2);
        QVERIFY2(steps[0].first.find("rown") != std::string::npos, steps[0].first.c_str());
        QVERIFY2(steps[0].second.find("lack") != std::string::npos, steps[0].second.c_str());
        QVERIFY2(steps[1].first.find("new") != std::string::npos, steps[1].first.c_str());
        QVERIFY2(steps[1].second.find("tall") != std::string::npos, steps[1].second.c_str());
        for (const SpanPair& step : steps) {
            // The bound keeps each stretch close to the changed word rather than spreading across
            // neighbouring text.
            QVERIFY(step.first.size() < 12);
            QVERIFY(step.second.size() < 12);
        }
        // After the walk ends, each caret is at the end of its own text, which has a different
        // length in each window.
        QCOMPARE(a->Memo1->SelStart(), original.size());
        QCOMPARE(b->Memo1->SelStart(), edited.size());
    }

    void eachPressSelectsWhatTheScanFinds() {
        // Several differences, some of them inside a line break, with small reaches so that every rule of
        // the scan shows; each press must show exactly the plain scan's result from the selections.
        const std::string textA = "one two three\r\nfour five\r\nsix seven eight nine\r\nten";
        const std::string textB = "one too three four\r\nfive six\r\n\r\nseven ate nine\r\nten!";
        openPair(textA, textB, 6, 2);
        for (int press = 0; press < 20; ++press) {
            // The expected result is computed before the press, from the selections the previous
            // press left.
            const auto [spanA, spanB] = Expected(*a->Memo1, *b->Memo1, 6, 2);
            pressF9();
            QCOMPARE(a->Memo1->SelStart(), std::size_t{spanA.start});
            QCOMPARE(a->Memo1->SelLength(), std::size_t{spanA.length});
            QCOMPARE(b->Memo1->SelStart(), std::size_t{spanB.start});
            QCOMPARE(b->Memo1->SelLength(), std::size_t{spanB.length});
            if (spanA.length == 0 && spanB.length == 0)
                return;
        }
        QFAIL("the walk did not end");
    }

    void movingACaretRestartsTheWalkThere() {
        openPair("alpha beta gamma delta", "alpha BETA gamma DELTA", 400, 3);
        pressF9();
        QCOMPARE(Selected(*a->Memo1), std::string("beta"));
        // Back to the start of B's text, as with Ctrl+Home: B starts again there, A goes on from its
        // selection.
        QTest::keyClick(b->Memo1, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(b->Memo1->SelStart(), std::size_t{0});
        const auto [spanA, spanB] = Expected(*a->Memo1, *b->Memo1, 400, 3);
        // "alpha BETA" is 10 bytes, so a start below 10 shows B was rescanned from its beginning,
        // not from after the old "BETA" selection.
        QVERIFY(spanB.start < 10);
        pressF9();
        QCOMPARE(a->Memo1->SelStart(), std::size_t{spanA.start});
        QCOMPARE(a->Memo1->SelLength(), std::size_t{spanA.length});
        QCOMPARE(b->Memo1->SelStart(), std::size_t{spanB.start});
        QCOMPARE(b->Memo1->SelLength(), std::size_t{spanB.length});
    }

    void refusedUnlessExactlyTwoWindows() {
        frame->NewChild()->Memo1->LoadBytes("one");
        // With one window open, the command is refused. After two more windows the count is three,
        // and the second press is refused with the same message.
        pressF9();
        frame->NewChild();
        frame->NewChild();
        pressF9();
        const QString message = "information: Two open files required for comparing.";
        QCOMPARE(dialogs->shown, (QStringList{message, message}));
    }

    void textsTooLongToScanAreRefusedAndSelectionsKept_data() {
        QTest::addColumn<int>("lengthA");
        QTest::addColumn<int>("lengthB");
        QTest::addColumn<QString>("error");
        // The rows pin the boundary: 32767 bytes in either text gives the overflow message, while
        // 32768 or more gives the range-check message.
        QTest::newRow("32767 in A") << 32767 << 10 << "error: Integer overflow";
        QTest::newRow("32768 in A") << 32768 << 10 << "error: Range check error";
        QTest::newRow("32767 in B") << 10 << 32767 << "error: Integer overflow";
        QTest::newRow("40000 in B") << 10 << 40000 << "error: Range check error";
    }
    void textsTooLongToScanAreRefusedAndSelectionsKept() {
        QFETCH(int, lengthA);
        QFETCH(int, lengthB);
        QFETCH(QString, error);
        openPair(std::string(static_cast<std::size_t>(lengthA), 'x'),
                 std::string(static_cast<std::size_t>(lengthB), 'y'));
        a->Memo1->SetSelStart(3);
        a->Memo1->SetSelLength(2);
        b->Memo1->SetSelStart(4);
        // Runs the menu command rather than F9, so the refusal is checked through the menu path
        // too.
        frame->EditorMenu1.Compare2->trigger();
        QCOMPARE(dialogs->shown, QStringList{error});
        // A refused compare leaves every selection exactly as it was set before the call.
        QCOMPARE(a->Memo1->SelStart(), std::size_t{3});
        QCOMPARE(a->Memo1->SelLength(), std::size_t{2});
        QCOMPARE(b->Memo1->SelStart(), std::size_t{4});
        QCOMPARE(b->Memo1->SelLength(), std::size_t{0});
    }

    void selectionPastTheLongestOffsetIsAnOverflow() {
        openPair(std::string(40000, 'x'), "y");
        // A's 40000 bytes alone would fall in the range-check rows. With the caret at 32768, the
        // overflow message is the one shown.
        a->Memo1->SetSelStart(32768);
        frame->EditorMenu1.Compare2->trigger();
        QCOMPARE(dialogs->shown, QStringList{"error: Integer overflow"});
    }

    void longestTextThatScans() {
        // 32766 bytes is the longest length that scans. Only the last byte differs, so the single
        // stretch starts at 32765.
        std::string textB(32766, 'x');
        textB.back() = 'y';
        openPair(std::string(32766, 'x'), textB);
        pressF9();
        QVERIFY(dialogs->shown.isEmpty());
        QCOMPARE(a->Memo1->SelStart(), std::size_t{32765});
        QCOMPARE(Selected(*a->Memo1), std::string("x"));
        QCOMPARE(Selected(*b->Memo1), std::string("y"));
    }

    void eitherWindowRunsTheSameCommand() {
        openPair("one two three", "one 2 three", 400, 3);
        // Compare is called on the inactive window, yet the roles follow activation: the active
        // window's text is still A.
        b->Compare(); // from the window that is not active: A is still the active one
        QCOMPARE(Selected(*a->Memo1), std::string("two"));
        QCOMPARE(Selected(*b->Memo1), std::string("2"));

        // With the other window active, its text is A.
        a->Memo1->SetSelStart(0);
        b->Memo1->SetSelStart(0);
        // Activating B's subwindow makes B the text that is scanned as A. The check at the end
        // shows the frame then lists B first.
        frame->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(b->parentWidget()));
        a->Compare();
        QCOMPARE(Selected(*b->Memo1), std::string("2"));
        QCOMPARE(Selected(*a->Memo1), std::string("two"));
        QCOMPARE(frame->EditorWindows(), (QList<TEditForm*>{b, a}));
    }

    void differenceInsideAMultiByteCharacter() {
        // é is C3 A9, è is C3 A8: the texts agree on the first byte of the character.
        openPair("caf\xC3\xA9 noir et blanc", "caf\xC3\xA8 noir et blanc", 400, 3);
        pressF9();
        for (TEditForm* editor : {a, b}) {
            // Offset 4 is the second byte of é and è, the first byte on which the texts differ.
            QCOMPARE(editor->Memo1->SelStart(), std::size_t{4});
            QCOMPARE(editor->Memo1->SelLength(), std::size_t{1});
            // Shown rounded out to the whole character.
            const QTextCursor shown = editor->Memo1->textCursor();
            // Qt cannot select half a character, so the display covers the whole character: 3 to 4
            // in QChar positions, since "caf" is 3 characters.
            QCOMPARE(shown.selectionStart(), 3);
            QCOMPARE(shown.selectionEnd(), 4);
        }
        // The next press goes on from exactly the byte after the difference.
        pressF9();
        for (TEditForm* editor : {a, b}) {
            // 19 is the full byte length: "caf" is 3, the accented character is 2, and " noir et
            // blanc" is 14. The second press finds nothing more and stops at the end of both
            // texts.
            QCOMPARE(editor->Memo1->SelStart(), std::size_t{19});
            QCOMPARE(editor->Memo1->SelLength(), std::size_t{0});
        }
    }

    void bothStretchesScrolledIntoViewAndNothingElseChanges() {
        const std::string textB = Lines(300, "first");
        std::string textA = textB;
        textA.replace(textA.find("line 250 "), 4, "xxxx");
        openPair(textA, textB);
        QTest::keyClicks(b->Memo1, "!"); // modified, and no longer identical at the start
        QTest::keyClick(b->Memo1, Qt::Key_Backspace);
        // The focus is recorded after the typing, so the check below shows that F9 itself leaves
        // the focus where it was.
        QWidget* focused = QApplication::focusWidget();
        // A is unmodified and B is modified, so the checks below catch F9 changing either flag.
        a->Memo1->SetModified(false);

        pressF9();
        for (TEditForm* editor : {a, b}) {
            const QTextCursor shown = editor->Memo1->textCursor();
            QVERIFY(shown.hasSelection());
            QVERIFY2(InView(*editor->Memo1, shown.selectionStart()), qPrintable(editor->windowTitle()));
            QVERIFY(InView(*editor->Memo1, shown.selectionEnd()));
            QVERIFY(editor->Memo1->verticalScrollBar()->value() > 0);
        }
        QCOMPARE(Selected(*a->Memo1), std::string("xxxx"));
        QCOMPARE(Selected(*b->Memo1), std::string("line"));
        QCOMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(frame->EditorWindows(), (QList<TEditForm*>{a, b}));
        QVERIFY(!a->Memo1->Modified());
        QVERIFY(b->Memo1->Modified());
        QCOMPARE(a->Memo1->Text(), textA);
        QCOMPARE(b->Memo1->Text(), textB);
    }

    void aStretchTallerThanTheWindowShowsItsStart() {
        const std::string common = Lines(50, "common");
        const std::string inserted = Lines(200, "inserted");
        // With syncReach 0, the 200 inserted lines are selected as one stretch in B, taller than
        // the window.
        openPair(common + "TAIL END", common + inserted + "TAIL END", 0, 3);
        pressF9();
        QCOMPARE(Selected(*b->Memo1), inserted);
        const QTextCursor shown = b->Memo1->textCursor();
        QVERIFY(shown.hasSelection());
        QVERIFY(InView(*b->Memo1, shown.selectionStart()));
        // When the stretch cannot fit, its start is brought into view and its end stays below.
        QVERIFY(!InView(*b->Memo1, shown.selectionEnd()));
    }

    // A scan that runs long shows the progress window; Escape gives it up and the scan learns of it.
    void runScanShowsProgressAndEscapeCancels() {
        bool shown = false;
        // Queued before RunScan so the escape press runs inside the event loop RunScan keeps
        // turning while it waits.
        QTimer::singleShot(0, [&shown] { PressEscapeOnProgress(shown); });
        std::atomic<bool> seenCancel{false};
        const std::optional<lintaro::DifferenceSpans> result =
            lintaro::RunScan(frame.get(), [&seenCancel](const std::atomic<bool>& cancelled) {
                // This scan never finishes by itself; it ends only when RunScan sets the flag
                // after Escape.
                while (!cancelled)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                seenCancel = true;
                return std::optional(lintaro::DifferenceSpans{{1, 1}, {1, 1}});
            });
        QVERIFY(shown);
        QVERIFY(seenCancel);
        QVERIFY(!result); // even though the scan answered once told to stop
    }

    void runScanOfAQuickScanShowsNothing() {
        const std::optional<lintaro::DifferenceSpans> result =
            lintaro::RunScan(frame.get(), [](const std::atomic<bool>&) {
                return std::optional(lintaro::DifferenceSpans{{2, 3}, {4, 5}});
            });
        // A scan that returns at once passes its spans through unchanged.
        QVERIFY(result);
        QCOMPARE(result->spanA.start, 2);
        QCOMPARE(result->spanB.length, 5);
        // No progress window was created as a child of the frame.
        QVERIFY(frame->findChildren<lintaro::TScanProgress*>().isEmpty());
    }

    // SyncReach 0 (from a hand-edited settings file) searches the whole of two long texts of spaces:
    // the window stays answering, and Escape leaves both selections as they were.
    void f9OfAVeryLongScanCanBeCancelled() {
        const std::string spaces(32000, ' ');
        // Leading "x" and "y" make the texts differ at byte 0, while 32000 identical spaces
        // follow.
        openPair("x" + spaces, "y" + spaces, 0, 100);
        a->Memo1->SetSelStart(0);
        b->Memo1->SetSelStart(0);
        bool shown = false;
        QTimer::singleShot(0, [&shown] { PressEscapeOnProgress(shown); });
        pressF9();
        QVERIFY(shown);
        for (TEditForm* editor : {a, b}) {
            QCOMPARE(editor->Memo1->SelStart(), std::size_t{0});
            QCOMPARE(editor->Memo1->SelLength(), std::size_t{0});
        }
        // Cancelling is silent: no error or information box is shown.
        QVERIFY(dialogs->shown.isEmpty());
    }
};

QTEST_MAIN(CompareTest)
#include "CompareTest.moc"
