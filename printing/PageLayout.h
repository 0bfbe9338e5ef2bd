#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <vector>

namespace lintaro {

// What the layout knows of the printer, all in device units.
struct PageMetrics {
    // The printable area.
    int pageWidth = 0;
    int pageHeight = 0;
    // The width of a text, and the height of a printed line holding it (never asked for an empty text).
    std::function<int(QStringView)> textWidth;
    std::function<int(QStringView)> textHeight;
    // The font's own height: how far an empty line moves down.
    int fontHeight = 0;
};

// One printed line: its text (empty for an empty line) and the top-left corner where it is written,
// counted from the top-left corner of the printable area.
struct PlacedLine {
    QString text;
    QPoint position;

    friend bool operator==(const PlacedLine&, const PlacedLine&) = default;
};

using PrintedPage = std::vector<PlacedLine>;

// Lays `lines` out on pages as the printer writes them, one after the other from the top-left corner of
// the first page. A line wider than the page is broken after the last run of blanks (spaces or tabs) that
// starts where the line still fits. The blanks stay at the end of the broken line, where they show
// nothing, and do not count towards its width, so that the rest starts with its next word; blanks at the
// end of a line never make it too wide either. Only a word wider than the page is broken inside, after the
// last character that fits (at least one character, and never inside a surrogate pair, so that every line
// ends). The rest goes on as a line of its own, broken again where needed. After each printed line the
// position moves down by that line's text height plus 2 (an empty line: by the font's height plus 2); then
// a new page starts if fewer than two of those text heights are left above the bottom of the page (after
// an empty line: only if the bottom is passed). A page exists once a line is written on it, so a break
// after the last line adds no blank page, and no lines give no pages. Costs about 2 log2(printed length)
// width measurements per printed line, none of more than twice its text, and one height measurement.
std::vector<PrintedPage> LayOutPages(const QStringList& lines, const PageMetrics& metrics);

} // namespace lintaro
