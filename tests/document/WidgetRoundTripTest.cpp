/*
 * Checks that text passes through a real QPlainTextEdit without change. Each data row's bytes must
 * first get the expected encoding from ChooseEncoding. They are then decoded into the editor, read
 * back with toRawText, and encoded to exactly the loaded bytes. The cursor's end position must
 * equal the raw text length and map to the full byte count. A second slot types a block break and
 * a line separator and expects both saved as CR LF.
 */
#include "document/LoadRules.h"
#include "document/TextCodec.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

// Lets QTest::addColumn and QFETCH carry TextEncoding values in data rows.
Q_DECLARE_METATYPE(lintaro::TextEncoding)

namespace lintaro {

using namespace Qt::StringLiterals;

// Whatever encoding ChooseEncoding picks, the bytes shown in the editor widget and taken back from it
// must be the bytes that were loaded, and cursor positions must be the positions the offsets use.
class WidgetRoundTripTest : public QObject {
    Q_OBJECT

private slots:
    void documentComesBackUnchanged_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextEncoding>("encoding");

        // Starts at 1, so the zero byte is not in the row, and the result is passed through
        // NormaliseLoadedText before use.
        QByteArray allBytes;
        for (int byte = 1; byte < 256; ++byte)
            allBytes += static_cast<char>(byte);
        QTest::newRow("all byte values") << Normalised(allBytes) << TextEncoding::Windows1252;
        QTest::newRow("empty") << QByteArray() << TextEncoding::Utf8;
        QTest::newRow("empty lines") << "\r\n\r\n\r\n"_ba << TextEncoding::Utf8;
        QTest::newRow("no-break space and tab") << "a\xC2\xA0\tb\r\n"_ba << TextEncoding::Utf8;
        QTest::newRow("latin, CJK, emoji") << "Gr\xC3\xBC\xC3\x9F"
                                              "e\r\n\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80"_ba
                                           << TextEncoding::Utf8;
        QTest::newRow("byte order mark") << "\xEF\xBB\xBFtext"_ba << TextEncoding::Utf8;
        QTest::newRow("line separator") << "caf\xC3\xA9\xE2\x80\xA8"
                                           "b"_ba
                                        << TextEncoding::Utf8;
        QTest::newRow("paragraph separator") << "a\xE2\x80\xA9"
                                                "b"_ba
                                             << TextEncoding::Utf8;
        QTest::newRow("frame marker") << "a\xEF\xB7\x90"
                                         "b"_ba
                                      << TextEncoding::Utf8;
        // ChooseEncoding reads a file holding U+E028 as Windows-1252, so its three bytes reach the
        // widget as three single characters.
        QTest::newRow("stand-in in the file") << "a\xEE\x80\xA8"
                                                 "b"_ba
                                              << TextEncoding::Windows1252;
        // A lone 0xA0 is not valid UTF-8, so it decodes through Windows-1252 to a no-break space,
        // which the widget must keep.
        QTest::newRow("Latin-1 no-break space") << "a\xA0"
                                                   "b"_ba
                                                << TextEncoding::Windows1252;
    }

    void documentComesBackUnchanged() {
        QFETCH(QByteArray, bytes);
        QFETCH(TextEncoding, encoding);
        const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        QCOMPARE(ChooseEncoding(view), encoding);

        QPlainTextEdit editor;
        editor.setPlainText(DecodeText(view, encoding));
        // toRawText keeps block separators as U+2029 and no-break spaces as they are. EncodeText
        // turns the separators back into CR LF. toPlainText would replace no-break spaces with
        // plain spaces.
        const QString shown = editor.document()->toRawText();
        const std::optional<std::string> saved = EncodeText(shown, encoding);
        QVERIFY(saved.has_value());
        QCOMPARE(QByteArray::fromStdString(*saved), bytes);

        // The cursor's end must equal the raw text length, showing that widget positions count the
        // same UTF-16 units that ByteOffsetOf uses.
        QTextCursor cursor(editor.document());
        cursor.movePosition(QTextCursor::End);
        QCOMPARE(cursor.position(), shown.size());
        QCOMPARE(EncodedText(shown, encoding).ByteOffsetOf(cursor.position()),
                 static_cast<std::size_t>(bytes.size()));
    }

    // insertBlock adds a U+2029 block separator to the raw text, and the U+2028 line separator
    // stays in it. EncodeText must write both as CR LF.
    void typedLineBreaksAreSavedAsCrLf() {
        QPlainTextEdit editor;
        QTextCursor cursor(editor.document());
        cursor.insertText(u"one"_s);
        cursor.insertBlock();
        cursor.insertText(u"two"_s + QChar(QChar::LineSeparator) + u"three"_s);
        QCOMPARE(EncodeText(editor.document()->toRawText(), TextEncoding::Utf8),
                 std::optional<std::string>("one\r\ntwo\r\nthree"));
    }

private:
    static QByteArray Normalised(const QByteArray& raw) {
        return QByteArray::fromStdString(
            NormaliseLoadedText(std::string_view(raw.constData(), static_cast<std::size_t>(raw.size()))));
    }
};

} // namespace lintaro

// QTEST_MAIN creates the application object the widgets need. The moc include is required because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(lintaro::WidgetRoundTripTest)
#include "WidgetRoundTripTest.moc"
