#include "printing/PageLayout.h"

#include <utility>

namespace lintaro {
namespace {

constexpr int LineGap = 2;

// How many UTF-16 units of `text` the first printed line takes.
qsizetype FittingLength(QStringView text, const PageMetrics& metrics) {
    if (text.isEmpty() || metrics.textWidth(text) <= metrics.pageWidth)
        return text.size();
    // A longer start is never narrower, so the longest start that fits is found by halving.
    qsizetype fits = 0;
    qsizetype tooWide = text.size();
    while (tooWide - fits > 1) {
        const qsizetype middle = fits + (tooWide - fits) / 2;
        if (metrics.textWidth(text.first(middle)) <= metrics.pageWidth)
            fits = middle;
        else
            tooWide = middle;
    }
    if (fits > 0 && text[fits - 1].isHighSurrogate())
        --fits;
    if (fits == 0)
        fits = text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate() ? 2 : 1;
    return fits;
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
            const qsizetype length = FittingLength(rest, metrics);
            writer.Write(rest.first(length));
            rest = rest.sliced(length);
        } while (!rest.isEmpty());
    }
    return std::move(writer.pages);
}

} // namespace lintaro
