// Printing an editor's text: the lines the control shows, printed to PDF through the page layout and read
// back with poppler's pdftotext, pdfinfo, pdffonts and pdftoppm.
#include "ui/Printing.h"
#include "ScriptedDialogs.h"
#include "ui/Memo.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>

using lintaro::TMemo;

namespace {

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page of a PDF, one entry per printed line, spaces between words made single and
// ligatures ("fi") spelled out.
QList<QStringList> PageTexts(const QString& pdf) {
    QStringList pages =
        Run("pdftotext", {"-layout", pdf, "-"}).normalized(QString::NormalizationForm_KC).split(u'\f');
    pages.removeLast(); // after the last page's form feed
    QList<QStringList> texts;
    for (const QString& page : pages) {
        QStringList lines;
        for (const QString& line : page.split(u'\n'))
            if (!line.trimmed().isEmpty())
                lines << line.simplified();
        texts << lines;
    }
    return texts;
}

QStringList AllLines(const QList<QStringList>& pages) {
    QStringList lines;
    for (const QStringList& page : pages)
        lines << page;
    return lines;
}

// The "Key: value" entries of pdfinfo.
QString PdfInfo(const QString& pdf, const QString& key) {
    const QRegularExpression entry("^" + key + ":[ ]*(.*)$", QRegularExpression::MultilineOption);
    return entry.match(Run("pdfinfo", {pdf})).captured(1).trimmed();
}

// The fonts a PDF uses, without the prefix that marks a subset ("ABCDEF+").
QStringList FontNames(const QString& pdf) {
    QStringList names;
    // pdffonts lists a heading and a rule, then one font a line, its name first.
    for (const QString& line : Run("pdffonts", {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2))
        names << line.section(u' ', 0, 0).section(u'+', -1);
    return names;
}

// A memo shown at `size`, holding `text`.
std::unique_ptr<TMemo> ShownMemo(const QString& text, QSize size, bool wordWrap) {
    auto memo = std::make_unique<TMemo>();
    memo->setLineWrapMode(wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    memo->setPlainText(text);
    memo->resize(size);
    memo->show();
    if (!QTest::qWaitForWindowExposed(memo.get()))
        qFatal("the memo is not shown");
    return memo;
}

// Closes whatever modal window opens while it lives, and remembers that one did.
class DialogCloser {
public:
    DialogCloser() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                closed = true;
                dialog->close();
            }
        });
        timer.start(50);
    }
    bool closed = false;

private:
    QTimer timer;
};

} // namespace

class PrintingTest : public QObject {
    Q_OBJECT

    std::optional<QTemporaryDir> folder;
    int printed = 0;

    // Prints `memo` to a new PDF file, returns the file's name.
    QString PrintToPdf(const QPlainTextEdit& memo, const QString& oldTitle = QString()) {
        const QString pdf = folder->filePath(QString("printed-%1.pdf").arg(++printed));
        const auto printer = lintaro::NewPrinter();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setDocName(oldTitle);
        lintaro::PrintMemo(memo, *printer);
        return pdf;
    }

private slots:
    void init() { folder.emplace(); }
    void cleanup() { folder.reset(); }

    void shownLinesAreTheControlsLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        const QString separator(QChar::LineSeparator);
        const QString x254(254, u'x');
        const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("empty text") << QString() << QStringList();
        QTest::newRow("one line") << "one" << QStringList{"one"};
        QTest::newRow("lines in order") << "one\ntwo\nthree" << QStringList{"one", "two", "three"};
        QTest::newRow("ending in a break") << "one\n" << QStringList{"one"};
        QTest::newRow("empty lines inside") << "a\n\nb" << QStringList{"a", "", "b"};
        QTest::newRow("only a break") << "\n" << QStringList{""};
        QTest::newRow("two breaks at the end") << "one\n\n" << QStringList{"one", ""};
        QTest::newRow("line separator breaks a line") << "a" + separator + "b" << QStringList{"a", "b"};
        QTest::newRow("ending in a line separator") << "a" + separator << QStringList{"a"};
        QTest::newRow("tab kept") << "a\tb" << QStringList{"a\tb"};
        QTest::newRow("255 characters kept") << x254 + "y" << QStringList{x254 + "y"};
        QTest::newRow("longer line kept whole") << x254 + "yz\nnext" << QStringList{x254 + "yz", "next"};
        QTest::newRow("surrogate pair past 255 kept")
            << x254 + smiley + "z" << QStringList{x254 + smiley + "z"};
    }
    void shownLinesAreTheControlsLines() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        const auto memo = ShownMemo(text, QSize(400, 200), false);
        QCOMPARE(lintaro::ShownLines(*memo), lines);
    }

    void printsTheLinesInOrder() {
        const auto memo = ShownMemo("first line\nsecond line\n\nthird line\n", QSize(400, 200), true);
        const QString pdf = PrintToPdf(*memo);
        QCOMPARE(PageTexts(pdf), (QList<QStringList>{{"first line", "second line", "third line"}}));
    }

    // A line of words too long for a narrow memo, short enough for the page.
    void printsEachWrappedScreenLineAsALine() {
        const QString text = "Alpha bravo charlie delta echo foxtrot golf hotel india juliett kilo lima";

        const auto unwrapped = ShownMemo(text, QSize(200, 200), false);
        QCOMPARE(PageTexts(PrintToPdf(*unwrapped)), QList<QStringList>{{text}});

        const auto wrapped = ShownMemo(text, QSize(200, 200), true);
        const QList<QStringList> pages = PageTexts(PrintToPdf(*wrapped));
        QCOMPARE(pages.size(), 1);
        const QStringList& lines = pages[0];
        QVERIFY2(lines.size() >= 3, qPrintable(lines.join(" | ")));
        QCOMPARE(lines.join(' '), text);
        const QFontMetrics screen(wrapped->font());
        for (const QString& line : lines)
            QVERIFY2(screen.horizontalAdvance(line) <= wrapped->viewport()->width(), qPrintable(line));
    }

    // 200 numbered lines, each wrapping in the memo, most of them never scrolled into view.
    void longDocumentFillsPagesInOrder() {
        QStringList document;
        for (int i = 1; i <= 200; ++i)
            document << QString("Line %1 of the long document, with enough words to wrap")
                            .arg(i, 3, 10, QChar(u'0'));
        const auto memo = ShownMemo(document.join('\n'), QSize(250, 150), true);
        const QList<QStringList> pages = PageTexts(PrintToPdf(*memo));

        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        for (const QStringList& page : pages)
            QVERIFY(!page.isEmpty());
        const QStringList printed = AllLines(pages);
        QVERIFY2(printed.size() >= 2 * document.size(), qPrintable(QString::number(printed.size())));
        QCOMPARE(printed.join(' '), document.join(' '));
        // Full pages hold the same number of lines.
        for (qsizetype page = 1; page + 1 < pages.size(); ++page)
            QCOMPARE(pages[page].size(), pages[0].size());
    }

    // The first word's box starts where the 20 mm margins end (pdftotext counts points from the top left).
    void writesFromTheTopLeftCornerOfThePrintableArea() {
        const auto memo = ShownMemo("Xylophone", QSize(400, 200), true);
        const QRegularExpression firstWord("<word xMin=\"([^\"]*)\" yMin=\"([^\"]*)\"");
        const auto match = firstWord.match(Run("pdftotext", {"-bbox", PrintToPdf(*memo), "-"}));
        QVERIFY(match.hasMatch());
        const qreal margin = 20 / 25.4 * 72;
        const qreal left = match.captured(1).toDouble();
        const qreal top = match.captured(2).toDouble();
        QVERIFY2(left >= margin - 0.5 && left < margin + 2, qPrintable(QString::number(left)));
        QVERIFY2(top >= margin - 0.5 && top < margin + 2, qPrintable(QString::number(top)));
    }

    void emptyDocumentPrintsAJobWithoutText() {
        const auto memo = ShownMemo(QString(), QSize(400, 200), true);
        const QString pdf = PrintToPdf(*memo);
        QCOMPARE(PdfInfo(pdf, "Pages"), QString("1"));
        QCOMPARE(PageTexts(pdf), QList<QStringList>{{}});
    }

    void jobHasAnEmptyTitle() {
        const auto memo = ShownMemo("text", QSize(400, 200), true);
        QCOMPARE(PdfInfo(PrintToPdf(*memo, "Earlier job"), "Title"), QString());
    }

    // 300 digits on one line, one word wider than the page: all of them are printed, over several lines.
    void printsAWholeLongLine() {
        QString digits;
        for (int i = 0; i < 300; ++i)
            digits += QChar(u'0' + i % 10);
        const auto memo = ShownMemo(digits + "\nnext", QSize(400, 200), false);
        const QStringList printed = AllLines(PageTexts(PrintToPdf(*memo)));
        QVERIFY2(printed.size() >= 3, qPrintable(printed.join(" | ")));
        QCOMPARE(printed.last(), QString("next"));
        QCOMPARE(printed.mid(0, printed.size() - 1).join(QString()), digits);
    }

    // Paragraphs of a license text, each one line of the memo, far wider than the page: they are broken
    // between words, so that every word is printed whole and in order.
    void breaksLinesWiderThanThePageBetweenWords() {
        QFile license("/usr/share/common-licenses/GPL-2");
        QVERIFY(license.open(QIODevice::ReadOnly));
        QStringList paragraphs;
        for (const QString& paragraph : QString::fromUtf8(license.readAll()).split("\n\n"))
            if (paragraph.contains("Boston, MA") || paragraph.contains("Licenses are designed"))
                paragraphs << paragraph.simplified();
        QVERIFY(paragraphs.size() >= 2);
        const auto memo = ShownMemo(paragraphs.join('\n'), QSize(400, 200), false);
        const QStringList printed = AllLines(PageTexts(PrintToPdf(*memo)));
        QVERIFY2(printed.size() >= 8, qPrintable(printed.join(" | ")));
        QCOMPARE(printed.join(' '), paragraphs.join(' '));
    }

    void printsInTheControlsFontAndColour() {
        const auto memo = ShownMemo("Coloured words", QSize(400, 200), true);
        // A face of fonts-dejavu-core, and not the style Qt picks for its family by itself.
        QFont font("DejaVu Serif");
        font.setBold(true);
        font.setPixelSize(32);
        memo->setFont(font);
        QPalette colours = memo->palette();
        colours.setColor(QPalette::Text, Qt::red);
        memo->setPalette(colours);
        const QString pdf = PrintToPdf(*memo);

        QCOMPARE(FontNames(pdf), QStringList{"DejaVuSerif-Bold"});
        // The screen's 32 pixels are 24 points at the screen's 96 dots per inch; the words' boxes are
        // as high as the font's ascent and descent, a little more than its size.
        const qreal points = 32 * 72.0 / memo->logicalDpiY();
        const QRegularExpression word(
            "<word xMin=\"[^\"]*\" yMin=\"([^\"]*)\" xMax=\"[^\"]*\" yMax=\"([^\"]*)\">");
        const auto match = word.match(Run("pdftotext", {"-bbox", pdf, "-"}));
        QVERIFY(match.hasMatch());
        const qreal height = match.captured(2).toDouble() - match.captured(1).toDouble();
        QVERIFY2(height > points && height < 1.4 * points, qPrintable(QString::number(height)));

        Run("pdftoppm",
            {"-png", "-r", "30", "-f", "1", "-l", "1", "-singlefile", pdf, folder->filePath("page")});
        const QImage page(folder->filePath("page.png"));
        QVERIFY(!page.isNull());
        int red = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor pixel = page.pixelColor(x, y);
                QVERIFY2(pixel.green() == pixel.blue(), "only shades of red on white");
                red += pixel.red() - pixel.green() > 100;
            }
        QVERIFY(red > 0);
    }

    void unusablePrinterFailsWithAMessage_data() {
        QTest::addColumn<QString>("printerName");
        QTest::addColumn<bool>("toMissingFolder");
        QTest::newRow("no such printer") << "No such printer" << false;
        QTest::newRow("PDF into a missing folder") << QString() << true;
    }
    void unusablePrinterFailsWithAMessage() {
        QFETCH(QString, printerName);
        QFETCH(bool, toMissingFolder);
        const auto memo = ShownMemo("text", QSize(400, 200), true);
        QPrinter printer(QPrinter::HighResolution);
        if (toMissingFolder) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(folder->filePath("missing/printed.pdf"));
        } else {
            printer.setPrinterName(printerName);
        }
        try {
            lintaro::PrintMemo(*memo, printer);
            QFAIL("printed on an unusable printer");
        } catch (const std::runtime_error& error) {
            QCOMPARE(QString(error.what()), QString("Printer selected is not valid"));
        }
    }

    void printDialogOffersNoRangeSelectionOrFile() {
        QPrinter printer;
        const auto dialog = lintaro::NewPrintDialog(printer, nullptr);
        QCOMPARE(dialog->printer(), &printer);
        for (auto option : {QAbstractPrintDialog::PrintToFile, QAbstractPrintDialog::PrintSelection,
                            QAbstractPrintDialog::PrintPageRange, QAbstractPrintDialog::PrintCurrentPage})
            QVERIFY2(!dialog->testOption(option),
                     QMetaEnum::fromType<QAbstractPrintDialog::PrintDialogOption>().valueToKey(option));
    }

    void withoutPrintersTheCommandsSaySo() {
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("a printer is installed here");
        ScriptedDialogs dialogs;
        DialogCloser closer;
        const auto memo = ShownMemo("text", QSize(400, 200), true);
        lintaro::Print(*memo, memo.get());
        lintaro::PrinterSetup(memo.get());
        QVERIFY(!closer.closed);
        QCOMPARE(dialogs.shown, QStringList(2, "information: No printer is installed."));
    }
};

QTEST_MAIN(PrintingTest)
#include "PrintingTest.moc"
