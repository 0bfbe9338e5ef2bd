#include "ui/Printing.h"

#include "printing/PageLayout.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextLayout>
#include <QtMath>

#include <stdexcept>
#include <vector>

namespace lintaro {
namespace {

constexpr int TextFlags = Qt::TextSingleLine | Qt::TextExpandTabs;

// The control's font on paper. The editor's font is sized in pixels, which on a printer would be
// printer dots, so it goes over as the point size it has on the screen.
QFont PaperFont(const QWidget& memo) {
    QFont font = memo.font();
    if (font.pointSizeF() <= 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / memo.logicalDpiY());
    return font;
}

PageMetrics MetricsOf(const QPainter& painter) {
    const QFontMetricsF font(painter.font(), painter.device());
    PageMetrics metrics;
    metrics.pageWidth = painter.device()->width();
    metrics.pageHeight = painter.device()->height();
    metrics.textWidth = [font](QStringView text) {
        return qCeil(font.size(TextFlags, text.toString()).width());
    };
    metrics.textHeight = [font](QStringView text) {
        return qCeil(font.size(TextFlags, text.toString()).height());
    };
    metrics.fontHeight = qCeil(font.height());
    return metrics;
}

QPrinter* sharedPrinter = nullptr;

void DeleteSharedPrinter() {
    delete sharedPrinter;
    sharedPrinter = nullptr;
}

// One printer for the whole run, gone with the application object (its print engine may still need it).
QPrinter& SharedPrinter() {
    if (sharedPrinter == nullptr) {
        sharedPrinter = NewPrinter().release();
        qAddPostRoutine(DeleteSharedPrinter);
    }
    return *sharedPrinter;
}

// Whether there is a printer to use; says so when there is none.
bool PrinterInstalled() {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        return true;
    CurrentDialogs().Information(QCoreApplication::translate("Printing", "No printer is installed."));
    return false;
}

} // namespace

std::unique_ptr<QPrinter> NewPrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Qt's own margins (3.5 mm on PDF) put the text almost at the paper's edge.
    printer->setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    return printer;
}

QStringList ShownLines(const QPlainTextEdit& memo) {
    const QTextDocument& document = *memo.document();
    const auto* layout = qobject_cast<const QPlainTextDocumentLayout*>(document.documentLayout());
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The control lays out only the blocks it has shown so far.
        layout->ensureBlockLayout(block);
        const QTextLayout& blockLayout = *block.layout();
        for (int i = 0; i < blockLayout.lineCount(); ++i) {
            const QTextLine line = blockLayout.lineAt(i);
            QString text = block.text().mid(line.textStart(), line.textLength());
            if (text.endsWith(QChar::LineSeparator))
                text.chop(1);
            lines << text;
        }
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void PrintMemo(const QPlainTextEdit& memo, QPrinter& printer) {
    printer.setDocName(QString());
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("Printer selected is not valid");
    painter.setFont(PaperFont(memo));
    painter.setPen(memo.palette().color(QPalette::Active, QPalette::Text));

    const std::vector<PrintedPage> pages = LayOutPages(ShownLines(memo), MetricsOf(painter));
    for (std::size_t page = 0; page < pages.size(); ++page) {
        if (page > 0 && !printer.newPage())
            throw std::runtime_error("The printer could not start a new page");
        for (const PlacedLine& line : pages[page])
            painter.drawText(QRectF(line.position, QSizeF()),
                             TextFlags | Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, line.text);
    }
    if (!painter.end())
        throw std::runtime_error("The printer could not finish printing");
}

std::unique_ptr<QPrintDialog> NewPrintDialog(QPrinter& printer, QWidget* parent) {
    auto dialog = std::make_unique<QPrintDialog>(&printer, parent);
    // Of Qt's defaults only the copies' collation and the paper size stay.
    dialog->setOptions(QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    return dialog;
}

void Print(const QPlainTextEdit& memo, QWidget* parent) {
    if (!PrinterInstalled())
        return;
    if (NewPrintDialog(SharedPrinter(), parent)->exec() != QDialog::Accepted)
        return;
    PrintMemo(memo, SharedPrinter());
}

void PrinterSetup(QWidget* parent) {
    if (!PrinterInstalled())
        return;
    QPageSetupDialog(&SharedPrinter(), parent).exec();
}

} // namespace lintaro
