/*
 * Draws a narrow strip that maps each of a TMemo's marks onto the strip's height in proportion to
 * the text's lines, and scrolls the memo when clicked. It repaints whenever the memo signals
 * MarksChanged.
 */
#include "ui/OverviewStrip.h"

#include "ui/Memo.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace lintaro {

TOverviewStrip::TOverviewStrip(TMemo* memo, QWidget* parent) : QWidget(parent), memo(memo) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tr("Where the differences lie; click to go there"));
    connect(memo, &TMemo::MarksChanged, this, qOverload<>(&QWidget::update));
}

QSize TOverviewStrip::sizeHint() const {
    return {8, 100};
}

void TOverviewStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const double lines = memo->LineCount();
    for (const TMemo::Mark& mark : memo->Marks()) {
        const int top = static_cast<int>(memo->LineOf(mark.start) / lines * height());
        const int bottom = static_cast<int>((memo->LineOf(mark.start + mark.length) + 1) / lines * height());
        // Empty marks are darkened more (150 against 115), so they stand out from marks that hold
        // text.
        const QColor color = TMemo::MarkColor(mark.kind).darker(mark.length == 0 ? 150 : 115);
        painter.fillRect(QRect(1, top, width() - 2, std::max(2, bottom - top)), color);
    }
}

void TOverviewStrip::mousePressEvent(QMouseEvent* event) {
    // The clicked line goes to the middle of the window.
    const int line = static_cast<int>(event->position().y() / std::max(1, height()) * memo->LineCount());
    QScrollBar* bar = memo->verticalScrollBar();
    bar->setValue(line - bar->pageStep() / 2);
}

} // namespace lintaro
