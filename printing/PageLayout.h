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
// the first page. A line wider than the page is broken after the last character that fits (at least one
// character, and never inside a surrogate pair, so that every line ends), the rest going on as a line of
// its own. After each printed line the position moves down by that line's text height plus 2 (an empty
// line: by the font's height plus 2); then a new page starts if fewer than two of those text heights are
// left above the bottom of the page (after an empty line: only if the bottom is passed). A page exists
// once a line is written on it, so a break after the last line adds no blank page, and no lines give no
// pages. Costs about log2(line length) width measurements and one height measurement per printed line.
std::vector<PrintedPage> LayOutPages(const QStringList& lines, const PageMetrics& metrics);

} // namespace lintaro
