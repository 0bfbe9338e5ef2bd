// The editor's text control as the rest of the program sees it: bytes with CR LF line breaks, byte
// offsets for the selection, the modified flag, and refusal of characters the encoding cannot hold.
#include "ui/Memo.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

using lintaro::TextEncoding;
using lintaro::TMemo;

Q_DECLARE_METATYPE(TextEncoding)

namespace {

// toStdString copies the raw bytes with no conversion, so values above 0x7F reach LoadBytes
// exactly as a file would hold them.
std::string Bytes(const QByteArray& bytes) {
    return bytes.toStdString();
}

// Every byte value but NUL, with CR and LF only as CR LF pairs: what a loaded file can hold.
QByteArray AllByteValues() {
    // Values 1 to 255 give 255 entries; dropping LF leaves 254, and CR turned into CR LF adds one
    // byte back, so the result is 255 bytes long.
    QByteArray bytes;
    // Starting at 1 leaves out NUL, which the memo refuses.
    for (int value = 1; value < 256; ++value) {
        if (value == '\n')
            continue;
        // A lone LF or lone CR would not read back unchanged, because a line break is stored as CR
        // LF.
        bytes += value == '\r' ? QByteArray("\r\n") : QByteArray(1, static_cast<char>(value));
    }
    return bytes;
}

// Types `text` as one key press, as a keyboard layout or an input method would deliver it (QTest's own
// key helpers take Latin-1 only).
void Type(QWidget* widget, const QString& text) {
    // Qt::Key_unknown carries no key code for the widget to act on, so only the text is inserted;
    // sendEvent delivers the event at once, so the result can be checked as soon as this returns.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

} // namespace

class MemoTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a file's bytes with the encoding the memo is expected to pick for them on
    // load.
    void textRoundTripsByteForByte_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::newRow("empty") << QByteArray() << TextEncoding::Utf8;
        QTest::newRow("ascii lines") << QByteArray("one\r\ntwo\r\n\r\nthree") << TextEncoding::Utf8;
        QTest::newRow("trailing break") << QByteArray("end\r\n") << TextEncoding::Utf8;
        QTest::newRow("utf-8 beyond the BMP")
            << QByteArray("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\r\nx") << TextEncoding::Utf8;
        // The literal is split because "\xc2\xa0b" would be read as one hex escape that swallows
        // the "b".
        QTest::newRow("no-break space kept") << QByteArray("a\xc2\xa0"
                                                           "b")
                                             << TextEncoding::Utf8;
        QTest::newRow("utf-8 with a line separator")
            << QByteArray("caf\xc3\xa9\xe2\x80\xa8x") << TextEncoding::Utf8;
        // 0xE9 with no continuation bytes after it is not valid UTF-8, so the memo is expected to
        // fall back to Windows-1252.
        QTest::newRow("latin-1 byte") << QByteArray("caf\xe9") << TextEncoding::Windows1252;
        QTest::newRow("all byte values") << AllByteValues() << TextEncoding::Windows1252;
    }
    // Loading and then reading back must give identical bytes, with the selection at the start and
    // the document unmodified.
    void textRoundTripsByteForByte() {
        QFETCH(QByteArray, bytes);
        QFETCH(TextEncoding, encoding);
        TMemo memo;
        memo.LoadBytes(Bytes(bytes));
        QCOMPARE(memo.Encoding(), encoding);
        QCOMPARE(QByteArray::fromStdString(memo.Text()), bytes);
        // GetTextLen counts bytes, not characters: the euro and emoji row counts each multi-byte
        // character at its full UTF-8 length.
        QCOMPARE(memo.GetTextLen(), static_cast<std::size_t>(bytes.size()));
        QCOMPARE(memo.SelStart(), 0u);
        QCOMPARE(memo.SelLength(), 0u);
        QVERIFY(!memo.Modified());
    }

    // "ab" CR LF "cd" then the euro sign (3 bytes in UTF-8): widget positions a0 b1 break2 c3 d4 euro5,
    // end 6; byte offsets a0 b1 CR2 LF3 c4 d5 euro6..8, end 9.
    void selectionReadsBackAsSetAndShowsWholeCharacters_data() {
        // start and length are byte offsets passed to SetSelStart and SetSelLength; shownStart and
        // shownEnd are widget positions, where a line break is one position and a character of any
        // byte length is one.
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("shownStart");
        QTest::addColumn<int>("shownEnd");
        QTest::newRow("whole characters") << 0 << 2 << 0 << 2;
        // Byte 3 is the LF of the pair, so the caret is shown before the break, at position 2.
        QTest::newRow("caret inside the line break") << 3 << 0 << 2 << 2;
        // Bytes 3 to 5 cover the LF and "c"; widened to whole characters, that is positions 2 to
        // 4.
        QTest::newRow("from inside the line break") << 3 << 2 << 2 << 4;
        // Bytes 4 to 7 end inside the euro sign, so the shown selection grows to include all of
        // it: positions 3 to 6.
        QTest::newRow("to inside the euro sign") << 4 << 3 << 3 << 6;
        // Byte 7 lies only inside the euro sign, so the whole sign, positions 5 to 6, is shown.
        QTest::newRow("inside the euro sign only") << 7 << 1 << 5 << 6;
        // Bytes 6 to 9 are exactly the euro sign, from its first byte to the end.
        QTest::newRow("to the end") << 6 << 3 << 5 << 6;
    }
    void selectionReadsBackAsSetAndShowsWholeCharacters() {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(int, shownStart);
        QFETCH(int, shownEnd);
        TMemo memo;
        memo.LoadBytes("ab\r\ncd\xe2\x82\xac");
        memo.SetSelStart(start);
        memo.SetSelLength(length);
        // The offsets read back as set, even inside a character, so SelStart and SelLength do not
        // report the widened selection.
        QCOMPARE(memo.SelStart(), static_cast<std::size_t>(start));
        QCOMPARE(memo.SelLength(), static_cast<std::size_t>(length));
        QCOMPARE(memo.textCursor().selectionStart(), shownStart);
        QCOMPARE(memo.textCursor().selectionEnd(), shownEnd);
    }

    void userChangesReplaceTheProgramSelection() {
        TMemo memo;
        // The memo is shown and exposed so the key clicks reach a visible widget that can take the
        // focus.
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        memo.LoadBytes("ab\r\ncd");

        memo.SetSelStart(3);
        // Byte 3 is shown at position 2; Right moves to position 3, which is "c" at byte 4.
        QTest::keyClick(&memo, Qt::Key_Right); // caret from the break's start to "c"
        QCOMPARE(memo.SelStart(), 4u);
        QCOMPARE(memo.SelLength(), 0u);

        memo.SetSelStart(3);
        memo.SetSelLength(2);
        // Bytes 3 to 5 are shown as the break plus "c"; both go, and "X" takes their place.
        QTest::keyClicks(&memo, "X"); // replaces the shown selection (the break and "c")
        QCOMPARE(memo.Text(), std::string("abXd"));
        // After "abX" the caret sits at byte 3 with nothing selected.
        QCOMPARE(memo.SelStart(), 3u);
        QCOMPARE(memo.SelLength(), 0u);
        QVERIFY(memo.Modified());
    }

    void modifiedFlagFollowsUserEditsOnly() {
        TMemo memo;
        memo.LoadBytes("text");
        QVERIFY(!memo.Modified());
        // The flag turns on for typed keys even without the widget being shown.
        QTest::keyClicks(&memo, "more ");
        QVERIFY(memo.Modified());
        // SetModified(false) clears the flag by program action, without touching the text.
        memo.SetModified(false);
        QVERIFY(!memo.Modified());
        // A fresh load is not a user edit and leaves the flag clear.
        memo.LoadBytes("other");
        QVERIFY(!memo.Modified());
    }

    void selectionIsScrolledIntoViewAndStaysVisibleWhenInactive() {
        TMemo memo;
        memo.resize(300, 120);
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        std::string text;
        for (int line = 0; line < 200; ++line)
            text += "line " + std::to_string(line) + "\r\n";
        memo.LoadBytes(text);
        QCOMPARE(memo.verticalScrollBar()->value(), 0);

        // target is a byte offset that counts every CR LF above it as two bytes, while the widget
        // counts each break as one position.
        const std::size_t target = text.find("line 150");
        memo.SetSelStart(target);
        memo.SetSelLength(8);
        // The view must have scrolled down from the top to reach the selection.
        QVERIFY(memo.verticalScrollBar()->value() > 0);
        QVERIFY(memo.viewport()->rect().contains(memo.cursorRect()));
        QCOMPARE(memo.textCursor().selectedText(), QString("line 150"));

        // Matching inactive and active highlight colours keep the selection looking the same when
        // the memo loses the focus.
        const QPalette colours = memo.palette();
        QCOMPARE(colours.color(QPalette::Inactive, QPalette::Highlight),
                 colours.color(QPalette::Active, QPalette::Highlight));
        QCOMPARE(colours.color(QPalette::Inactive, QPalette::HighlightedText),
                 colours.color(QPalette::Active, QPalette::HighlightedText));
    }

    void charactersTheEncodingCannotHoldAreRefused() {
        // The test expects dialogs.shown to list each message the memo put up, as its kind
        // followed by its text.
        ScriptedDialogs dialogs;
        TMemo memo;
        memo.LoadBytes("caf\xe9"); // not UTF-8: Windows-1252
        // With the caret at the end, any accepted input would be appended after the "é".
        memo.moveCursor(QTextCursor::End);

        Type(&memo, QString::fromUtf8("\xe2\x9c\x93")); // a check mark
        QCOMPARE(memo.Text(), std::string("caf\xe9"));
        // The refused key press changes nothing, so the document stays unmodified.
        QVERIFY(!memo.Modified());
        QCOMPARE(dialogs.shown,
                 QStringList{"information: This document is stored as Windows-1252, which cannot "
                             "hold the character(s) you typed."});

        // The clipboard holds characters Windows-1252 can take as well as one it cannot; the paste
        // is expected to be refused as a whole, not in part.
        QApplication::clipboard()->setText(QString::fromUtf8("ok \xe2\x9c\x93"));
        memo.paste();
        QCOMPARE(memo.Text(), std::string("caf\xe9"));
        // The second refusal names pasting rather than typing.
        QCOMPARE(dialogs.shown.size(), 2);
        QVERIFY(dialogs.shown.last().endsWith("you pasted."));

        // Characters of the code page go in, typed or pasted.
        Type(&memo, QString::fromUtf8("\xc3\xbc"));                            // u with diaeresis
        // The euro sign has no Latin-1 code yet maps to 0x80 in Windows-1252, so it is accepted.
        QApplication::clipboard()->setText(QString::fromUtf8("\xe2\x82\xac")); // euro sign, 0x80
        memo.paste();
        // The result holds é as 0xE9, ü as 0xFC and the euro sign as 0x80.
        QCOMPARE(memo.Text(), std::string("caf\xe9\xfc\x80"));
        QCOMPARE(dialogs.shown.size(), 2);
    }

    void theTextCannotGrowBeyondWhatLoads_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<bool>("accepted");
        // full is exactly at the 32758-byte limit; roomForOne is one byte below it.
        const QByteArray full(32758, 'x');
        const QByteArray roomForOne(32757, 'x');
        QTest::newRow("typed into a full document") << full << "a" << false << false;
        QTest::newRow("Enter into a full document") << full << "\r" << false << false;
        QTest::newRow("one byte into room for one") << roomForOne << "a" << false << true;
        // Enter inserts CR LF, two bytes, which does not fit in the one byte left.
        QTest::newRow("Enter (CR LF) into room for one") << roomForOne << "\r" << false << false;
        // A document of plain "x" loads as UTF-8, where é takes two bytes.
        QTest::newRow("two-byte character into room for one")
            << roomForOne << QString::fromUtf8("\xc3\xa9") << false << false;
        // 32000 plus 759 is 32759 bytes, one past the limit.
        QTest::newRow("pasted past the limit")
            << QByteArray(32000, 'x') << QString(759, 'p') << true << false;
        // 32000 plus 758 reaches the limit exactly and is allowed.
        QTest::newRow("pasted up to the limit")
            << QByteArray(32000, 'x') << QString(758, 'p') << true << true;
    }
    void theTextCannotGrowBeyondWhatLoads() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, input);
        QFETCH(bool, paste);
        QFETCH(bool, accepted);
        ScriptedDialogs dialogs;
        TMemo memo;
        memo.LoadBytes(Bytes(bytes));
        memo.moveCursor(QTextCursor::End);
        if (paste) {
            QApplication::clipboard()->setText(input);
            memo.paste();
        } else if (input == "\r") {
            // Enter is sent as the Return key rather than as text, so the memo inserts its own
            // line break.
            QTest::keyClick(&memo, Qt::Key_Return);
        } else {
            Type(&memo, input);
        }
        // An accepted input is recognised by the length having grown.
        QCOMPARE(memo.GetTextLen() > std::size_t(bytes.size()), accepted);
        QVERIFY(memo.GetTextLen() <= 32758);
        // A refusal shows exactly one message; an accepted input shows none.
        QCOMPARE(dialogs.shown.isEmpty(), accepted);
        if (!accepted) {
            QCOMPARE(dialogs.shown,
                     QStringList{"information: This document cannot grow beyond 32758 bytes, the "
                                 "largest that Lintaro can open."});
        }
    }

    void replacingASelectionCountsWhatItRemoves() {
        ScriptedDialogs dialogs;
        TMemo memo;
        // The document starts full, so only a change that does not add bytes can go in.
        memo.LoadBytes(std::string(32758, 'x'));
        memo.SetSelStart(10);
        memo.SetSelLength(1);
        // Typing "y" over the one selected byte removes one byte and adds one, so the size stays
        // at 32758 and the input must be accepted.
        Type(&memo, "y");
        QTest::keyClick(&memo, Qt::Key_Backspace); // editing keys are never refused
        // Backspace removes the "y", leaving one byte fewer than the limit.
        QCOMPARE(memo.GetTextLen(), std::size_t{32757});
        // No message means the replaced byte was counted before the limit was applied.
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Saved, a NUL would end the text at the next load, and the rest would be lost.
    void aNulCharacterIsRefused() {
        ScriptedDialogs dialogs;
        TMemo memo;
        memo.LoadBytes("x");
        memo.moveCursor(QTextCursor::End);
        // The pasted text also holds allowed letters, but the whole paste must be refused.
        QApplication::clipboard()->setText(QString("a") + QChar(0) + "b");
        memo.paste();
        // An input-method commit is a separate way for text to arrive; its refusal is reported as
        // typed.
        QInputMethodEvent composed;
        composed.setCommitString(QString(QChar(0)));
        QApplication::sendEvent(&memo, &composed);
        QMimeData dropped;
        dropped.setText(QString(QChar(0)));
        // The drag enter and move events come before the drop so that the viewport accepts the
        // drag and takes the drop.
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(memo.viewport(), &enter);
        QDragMoveEvent move(QPoint(1, 1), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(memo.viewport(), &move);
        QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(memo.viewport(), &drop);
        // None of the three attempts left any mark on the text or the flag.
        QCOMPARE(memo.Text(), std::string("x"));
        QVERIFY(!memo.Modified());
        const QString refusal =
            "information: A document cannot hold the NUL character you %1: its text would end there when it "
            "is opened again.";
        QCOMPARE(dialogs.shown,
                 (QStringList{refusal.arg("pasted"), refusal.arg("typed"), refusal.arg("pasted")}));
    }

    void tabStopsAreEightCharactersOfTheFont() {
        TMemo memo;
        // The width is recomputed from the current font at each call, so it follows setFont.
        const auto eightCharacters = [&memo] { return 8 * QFontMetricsF(memo.font()).averageCharWidth(); };
        QCOMPARE(memo.tabStopDistance(), eightCharacters());
        QFont larger = memo.font();
        // At 40 pixels, eight average widths exceed 100, which confirms that the larger font was
        // applied before the distance is compared.
        larger.setPixelSize(40);
        memo.setFont(larger);
        QCOMPARE(memo.tabStopDistance(), eightCharacters());
        QVERIFY(memo.tabStopDistance() > 100);
    }

    void utf8DocumentsTakeAnyCharacter() {
        ScriptedDialogs dialogs;
        TMemo memo;
        // "x" loads as UTF-8, which can encode any character.
        memo.LoadBytes("x");
        memo.moveCursor(QTextCursor::End);
        Type(&memo, QString::fromUtf8("\xe2\x9c\x93"));
        // The check mark goes in as its three UTF-8 bytes, with no refusal.
        QCOMPARE(memo.Text(), std::string("x\xe2\x9c\x93"));
        QVERIFY(dialogs.shown.isEmpty());
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot as a test; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MemoTest)
#include "MemoTest.moc"
