#include "printing/PageLayout.h"

#include <algorithm>
#include <utility>

namespace lintaro {
namespace {

constexpr int LineGap = 2;

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// How many UTF-16 units at the start of `text` fit the page's width, a surrogate pair not split. Widths
// grow with the length, so the length is doubled until the text is too wide and then halved down to the
// longest that fits: about 2 log2 of that length measurements, none of more than twice its text.
qsizetype FittingStart(QStringView text, const PageMetrics& metrics) {
    const auto fitsPage = [&](qsizetype length) {
        return metrics.textWidth(text.first(length)) <= metrics.pageWidth;
    };
    qsizetype fits = 0;
    qsizetype tooWide = 1;
    while (tooWide <= text.size() && fitsPage(tooWide)) {
        fits = tooWide;
        if (fits == text.size())
            return fits;
        tooWide = std::min(2 * tooWide, text.size());
    }
    while (tooWide - fits > 1) {
        const qsizetype middle = fits + (tooWide - fits) / 2;
        if (fitsPage(middle))
            fits = middle;
        else
            tooWide = middle;
    }
    if (fits > 0 && text[fits - 1].isHighSurrogate())
        --fits;
    return fits;
}

// How many UTF-16 units of `text` the first printed line takes: all of it when it fits without its
// trailing blanks, else up to the end of the last run of blanks that starts where the text still fits.
// Only a word wider than the page is broken inside, after as much as fits (at least one character). The
// blanks at a break go with the broken line, where they show nothing.
qsizetype PrintedLength(QStringView text, const PageMetrics& metrics) {
    qsizetype visible = text.size();
    while (visible > 0 && IsBlank(text[visible - 1]))
        --visible;
    const qsizetype fits = FittingStart(text.first(visible), metrics);
    if (fits == visible)
        return text.size();
    const auto pastBlanks = [text](qsizetype at) {
        while (at < text.size() && IsBlank(text[at]))
            ++at;
        return at;
    };
    for (qsizetype at = fits; at >= 0; --at) {
        if (IsBlank(text[at]))
            return pastBlanks(at);
    }
    if (fits > 0)
        return fits;
    return pastBlanks(text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate() ? 2 : 1);
}

// The printer's position while the pages fill.
class PageWriter {
public:
    explicit PageWriter(const PageMetrics& metrics) : metrics(metrics) {}

    void Write(QStringView text) {
        if (!pageStarted) {
            pages.emplace_back();
            pageStarted = true;
        }
        pages.back().push_back({text.toString(), QPoint(0, y)});
        if (text.isEmpty()) {
            y += metrics.fontHeight + LineGap;
            pageStarted = y <= metrics.pageHeight;
        } else {
            const int height = metrics.textHeight(text);
            y += height + LineGap;
            pageStarted = metrics.pageHeight - y >= 2 * height;
        }
        if (!pageStarted)
            y = 0;
    }

    std::vector<PrintedPage> pages;

private:
    const PageMetrics& metrics;
    int y = 0;
    bool pageStarted = false;
};

} // namespace

std::vector<PrintedPage> LayOutPages(const QStringList& lines, const PageMetrics& metrics) {
    PageWriter writer(metrics);
    for (const QString& line : lines) {
        QStringView rest = line;
        do {
            const qsizetype length = PrintedLength(rest, metrics);
            writer.Write(rest.first(length));
            rest = rest.sliced(length);
        } while (!rest.isEmpty());
    }
    return std::move(writer.pages);
}

} // namespace lintaro
