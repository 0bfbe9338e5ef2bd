// The marks of every difference between the two editor windows: what is marked, how the marks follow
// the windows and their edits, the walk over them with Alt+Down and Alt+Up (F9 going on from there),
// scrolling together, the overview strip and what the status bar says.
#include "ScriptedDialogs.h"
#include "ShownFrame.h"
#include "ui/Child.h"
#include "ui/DifferenceMarks.h"
#include "ui/Main.h"
#include "ui/Memo.h"
#include "ui/OverviewStrip.h"

#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

#include <string>

using lintaro::TEditForm;
using lintaro::TMemo;
using Kind = TMemo::MarkKind;

namespace {

// "start+length kind" per mark: "c" changed, "o" text only this side has (or the place where it is missing).
QStringList Described(const TMemo& memo) {
    // Marks come out in the order Marks() gives them, so comparing with a QStringList checks their
    // order as well, and any kind other than Changed shows as "o".
    QStringList marks;
    for (const TMemo::Mark& mark : memo.Marks())
        marks << QString("%1+%2%3")
                     .arg(mark.start)
                     .arg(mark.length)
                     .arg(mark.kind == Kind::Changed ? "c" : "o");
    return marks;
}

// Takes SelLength bytes from SelStart, so the result is the selected bytes and not decoded
// characters, and it is empty when nothing is selected.
std::string Selected(const TMemo& memo) {
    return memo.Text().substr(memo.SelStart(), memo.SelLength());
}

// Builds count two-line paragraphs, each followed by a blank line; only paragraph count / 2 starts
// its second line with changedWord. With count 60 that is paragraph 30, so two texts built with
// different words differ in that one word, about halfway down.
std::string Paragraphs(int count, const std::string& changedWord) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "Paragraph " + std::to_string(i) + " holds a few words that stay the same in both texts,\r\n";
        text +=
            (i == count / 2 ? changedWord : std::string("plain")) + " words follow on a second line.\r\n\r\n";
    }
    return text;
}

} // namespace

// Each private slot is one case; init and cleanup run around every case, so each starts with a new
// frame and new scripted dialogs.
class MarksTest : public QObject {
    Q_OBJECT

    std::optional<ScriptedDialogs> dialogs;
    ShownFrame frame;
    TEditForm* a = nullptr; // active, made last
    TEditForm* b = nullptr;

    // b is made and loaded before a, so a ends up as the active editor and b as the first text of
    // the alignment, which the cases rely on.
    void openPair(const std::string& textA, const std::string& textB) {
        frame->Settings = {400, 10, 0};
        b = frame->NewChild();
        b->Memo1->LoadBytes(textB);
        a = frame->NewChild();
        a->Memo1->LoadBytes(textA);
        frame->DifferenceMarks->Refresh(); // rather than waiting for the pause after loading
    }

    QString status() const { return frame->StatusText(); }
    // Keys go to the active editor's memo, which after openPair is a's.
    void press(QKeySequence key) { QTest::keySequence(frame->ActiveEditor()->Memo1, key); }

private slots:
    // The dialogs are set up before the frame is shown, and cleanup tears them down in the reverse
    // order.
    void init() {
        dialogs.emplace();
        frame = ShowFrame();
        QVERIFY(frame != nullptr);
    }
    void cleanup() {
        frame.reset();
        dialogs.reset();
        // a and b pointed at windows of the frame that was just reset, so they are cleared with
        // it.
        a = b = nullptr;
    }

    void bothWindowsMarkTheirSideOfEachDifference() {
        // b is made first: it is the first text of the alignment.
        openPair("one TWO three four five", "one two three\r\nfour");
        QCOMPARE(Described(*b->Memo1), (QStringList{"4+3c", "18+0o"})); // a line break is one position
        // In a, " five" follows "four" at 18, so "five" is 19+4. In b, "four" ends at 18 because
        // its line break counts as one position, so b gets a zero-length mark there for the
        // missing word.
        QCOMPARE(Described(*a->Memo1), (QStringList{"4+3c", "19+4o"}));
        QCOMPARE(status(), QString("2 differences"));
        QVERIFY(a->OverviewStrip1->isVisible() && b->OverviewStrip1->isVisible());
    }

    // Leading spaces and where the lines break are layout, so nothing is marked, and the status
    // bar says layout was set aside.
    void layoutAloneIsNoDifference() {
        openPair("  A paragraph\r\nbroken here.", "A paragraph broken\r\n    here.");
        QVERIFY(a->Memo1->Marks().empty());
        QCOMPARE(status(), QString("No differences (layout aside)"));
    }

    // A third window clears both marks and both strips; closing it brings the marks back.
    void marksExistOnlyWhileTwoWindowsAreOpen() {
        openPair("same text", "other text");
        QCOMPARE(Described(*a->Memo1), QStringList{"0+4c"});
        TEditForm* third = frame->NewChild();
        QVERIFY(a->Memo1->Marks().empty() && b->Memo1->Marks().empty());
        QVERIFY(!a->OverviewStrip1->isVisible());
        QCOMPARE(status(), QString());
        QPointer<QMdiSubWindow> window = qobject_cast<QMdiSubWindow*>(third->parentWidget());
        window->close();
        // The marks are checked only once the QPointer shows the window destroyed, and that check
        // waits again for the refresh.
        QTRY_VERIFY(window.isNull());
        QTRY_COMPARE(Described(*a->Memo1), QStringList{"0+4c"});
    }

    // Triggering the item unchecks it: no marks, hidden strips, an empty status bar, and Alt+Down
    // selects nothing. A second trigger restores them.
    void markDifferencesTurnsThemOffAndOn() {
        openPair("same text", "other text");
        QAction* item = frame->EditorMenu1.MarkDifferences1;
        item->trigger();
        QVERIFY(!item->isChecked());
        QVERIFY(a->Memo1->Marks().empty() && b->Memo1->Marks().empty());
        QVERIFY(!a->OverviewStrip1->isVisible());
        QCOMPARE(status(), QString());
        press(QKeySequence(Qt::ALT | Qt::Key_Down)); // nothing to walk
        QCOMPARE(a->Memo1->SelLength(), std::size_t{0});
        item->trigger();
        QCOMPARE(Described(*a->Memo1), QStringList{"0+4c"});
        QVERIFY(a->OverviewStrip1->isVisible());
    }

    // Typing "dog" over the selected "cat" makes the texts equal, but the marks change only after
    // the pause, so the checks wait with QTRY.
    void marksFollowAnEditOnceTypingPauses() {
        openPair("the cat sat", "the dog sat");
        QCOMPARE(status(), QString("1 difference"));
        a->Memo1->SetSelStart(4);
        a->Memo1->SetSelLength(3);
        QTest::keyClicks(a->Memo1, "dog");
        QTRY_COMPARE(status(), QString("No differences (layout aside)"));
        QVERIFY(a->Memo1->Marks().empty() && b->Memo1->Marks().empty());
    }

    // Alt+Down and Alt+Up select a marked stretch in both windows; F9 then walks on from there.
    void walkingTheMarksAndF9GoingOnFromThem() {
        openPair("alpha BETA gamma DELTA epsilon zeta eta", "alpha beta gamma delta epsilon zeta eta");
        press(QKeySequence(Qt::ALT | Qt::Key_Down));
        QCOMPARE(Selected(*a->Memo1), std::string("BETA"));
        QCOMPARE(Selected(*b->Memo1), std::string("beta"));
        QCOMPARE(status(), QString("Difference 1 of 2"));
        press(QKeySequence(Qt::ALT | Qt::Key_Down));
        QCOMPARE(Selected(*a->Memo1), std::string("DELTA"));
        QCOMPARE(status(), QString("Difference 2 of 2"));
        // Alt+Down does not wrap around past the last mark.
        press(QKeySequence(Qt::ALT | Qt::Key_Down)); // no further one: the selections stay
        QCOMPARE(Selected(*a->Memo1), std::string("DELTA"));
        press(QKeySequence(Qt::ALT | Qt::Key_Up));
        QCOMPARE(Selected(*b->Memo1), std::string("beta"));
        QCOMPARE(status(), QString("Difference 1 of 2"));

        // F9 goes on from the selected "BETA"/"beta" to the next stretch, and the status bar gives
        // the total instead of "Difference n of m".
        QTest::keyClick(a->Memo1, Qt::Key_F9);
        QCOMPARE(Selected(*a->Memo1), std::string("DELTA"));
        QCOMPARE(Selected(*b->Memo1), std::string("delta"));
        QCOMPARE(status(), QString("2 differences"));
    }

    void walkStartsFromTheCaret() {
        openPair("one TWO three FOUR", "one two three four");
        // "three" starts at 8, so from 9 Alt+Down finds FOUR at 14 and Alt+Up finds TWO at 4.
        a->Memo1->SetSelStart(9); // inside "three"
        press(QKeySequence(Qt::ALT | Qt::Key_Down));
        QCOMPARE(Selected(*a->Memo1), std::string("FOUR"));
        a->Memo1->SetSelStart(9);
        press(QKeySequence(Qt::ALT | Qt::Key_Up));
        QCOMPARE(Selected(*a->Memo1), std::string("TWO"));
    }

    void f9ThatFindsNoMoreSaysSoUntilACaretMoves() {
        openPair("same words", "same  words");
        // Both carets sit at the ends of their texts (10 and 11 bytes), so F9 has nothing left to
        // find.
        a->Memo1->SetSelStart(10);
        b->Memo1->SetSelStart(11);
        QTest::keyClick(a->Memo1, Qt::Key_F9);
        QCOMPARE(status(), QString("No more differences"));
        QTest::keyClick(a->Memo1, Qt::Key_Home);
        QCOMPARE(status(), QString("No differences (layout aside)"));
    }

    // Text that looks the same may differ byte for byte: F9 says why.
    void f9SaysWhenTheEncodingsDiffer() {
        // The accented character is two bytes in a and one in b. As text the two agree, but F9
        // compares bytes and selects a's two.
        openPair("caf\xc3\xa9 au lait, twice as strong as before",
                 "caf\xe9 au lait, twice as strong as before");
        QCOMPARE(status(), QString("No differences (layout aside)"));
        QTest::keyClick(a->Memo1, Qt::Key_F9);
        QCOMPARE(status(),
                 QString("The two files are stored as UTF-8 and Windows-1252: F9 compares their bytes"));
        QCOMPARE(Selected(*a->Memo1), std::string("\xc3\xa9"));
    }

    // Scrolling one window takes the other to the same place of the texts; the walk's own scrolling is
    // left as it is.
    void scrollTogether() {
        // b has one extra first line, so matching the first 30 shown characters shows that b
        // scrolled to the same text, not the same offset.
        openPair(Paragraphs(60, "CHANGED"), "Inserted first line.\r\n" + Paragraphs(60, "plain"));
        a->Memo1->verticalScrollBar()->setValue(90);
        const qsizetype top = a->Memo1->FirstShownPosition();
        QVERIFY(top > 0);
        const QString shownA = a->Memo1->ShownText().mid(top, 30);
        const qsizetype topB = b->Memo1->FirstShownPosition();
        QCOMPARE(b->Memo1->ShownText().mid(topB, 30), shownA);

        // Up to here scrolling together was on, so this trigger turns it off and b keeps its
        // scroll value.
        frame->EditorMenu1.ScrollTogether1->trigger();
        const int before = b->Memo1->verticalScrollBar()->value();
        a->Memo1->verticalScrollBar()->setValue(10);
        QCOMPARE(b->Memo1->verticalScrollBar()->value(), before);
    }

    // With 60 paragraphs the changed word is in paragraph 30, and the walk must scroll both
    // windows so that it shows with at least two lines of room below it.
    void walkShowsBothStretchesWithLinesBelowThem() {
        openPair(Paragraphs(60, "CHANGED"), Paragraphs(60, "plain"));
        press(QKeySequence(Qt::ALT | Qt::Key_Down));
        for (TEditForm* editor : {a, b}) {
            TMemo& memo = *editor->Memo1;
            QCOMPARE(Selected(memo), std::string(editor == a ? "CHANGED" : "plain"));
            const QRect shown = memo.cursorRect(memo.textCursor());
            QVERIFY(shown.top() >= 0);
            QVERIFY(shown.bottom() + 2 * memo.fontMetrics().lineSpacing() <= memo.viewport()->height());
        }
    }

    void overviewStripClickScrollsThere() {
        openPair(Paragraphs(60, "CHANGED"), Paragraphs(60, "plain"));
        lintaro::TOverviewStrip* strip = a->OverviewStrip1;
        QVERIFY(strip->isVisible());
        QCOMPARE(a->Memo1->verticalScrollBar()->value(), 0);
        // A click three quarters of the way down the strip must take the scroll bar past half its
        // maximum.
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(strip->width() / 2, strip->height() * 3 / 4));
        QVERIFY(a->Memo1->verticalScrollBar()->value() > a->Memo1->verticalScrollBar()->maximum() / 2);
    }
};

// The class is declared in this .cpp and uses Q_OBJECT, so the generated moc file is included
// here.
QTEST_MAIN(MarksTest)
#include "MarksTest.moc"
