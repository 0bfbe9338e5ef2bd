#pragma once

#include <QStringList>

#include <memory>

class QPlainTextEdit;
class QPrintDialog;
class QPrinter;
class QWidget;

namespace lintaro {

// The lines a text control shows, as they are printed: with word wrap each screen line, without it each
// line of the text, whole however long. An empty last line (the text ends in a line break) is left out, so
// an empty text has none.
QStringList ShownLines(const QPlainTextEdit& memo);

// Prints the control's shown lines on `printer` as one job with an empty title, in the control's font
// and text colour, starting a new page wherever the page layout does. Throws std::runtime_error when the
// printer cannot be opened ("Printer selected is not valid") or fails on the way.
void PrintMemo(const QPlainTextEdit& memo, QPrinter& printer);

// A printer as Print starts with: the printer's full resolution and 20 mm margins (or the least the
// printer allows), which the user may change in Print Setup.
std::unique_ptr<QPrinter> NewPrinter();

// The print dialog on `printer` as Print shows it: no page range, no selection, no print to file.
std::unique_ptr<QPrintDialog> NewPrintDialog(QPrinter& printer, QWidget* parent);

// File > Print: the print dialog, then PrintMemo, on the one printer kept for the whole run. When no
// printer is installed it only says so ("No printer is installed." in an information box); it does
// nothing when the user cancels. Throws as PrintMemo does.
void Print(const QPlainTextEdit& memo, QWidget* parent);

// File > Print Setup: the page setup dialog on the printer that Print uses, so that later printing uses
// what the user chose. When no printer is installed it only says so, as Print does.
void PrinterSetup(QWidget* parent);

} // namespace lintaro
