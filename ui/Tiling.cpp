/*
 * Computes window rectangles for tiling and cascading. Edge splits a length into whole-pixel parts
 * whose edges meet exactly, so neighbouring tiles share borders with no gap.
 */
#include "ui/Tiling.h"

#include <algorithm>
#include <cmath>

namespace lintaro {
namespace {

// The edge of part `index` when `length` is cut into `parts` nearly equal parts.
int Edge(int length, int index, int parts) {
    // The 64-bit product cannot overflow. For example, length 100 in 3 parts gives edges 0, 33, 66
    // and 100, so the parts are 33, 33 and 34.
    return static_cast<int>(qint64{length} * index / parts);
}

} // namespace

QList<QRect> HorizontalTiles(int count, const QRect& area) {
    QList<QRect> tiles;
    if (count <= 0)
        return tiles;
    // Count 5 gives floor(sqrt 5) = 2 columns and shortColumns = 2 − 5 % 2 = 1, so column 0 holds
    // 2 windows and column 1 holds 3.
    const int columns = count <= 3 ? 1 : static_cast<int>(std::sqrt(static_cast<double>(count)));
    const int shortColumns = columns - count % columns;
    for (int column = 0; column < columns; ++column) {
        const int rows = count / columns + (column < shortColumns ? 0 : 1);
        const int left = area.left() + Edge(area.width(), column, columns);
        const int right = area.left() + Edge(area.width(), column + 1, columns);
        for (int row = 0; row < rows; ++row) {
            const int top = area.top() + Edge(area.height(), row, rows);
            const int bottom = area.top() + Edge(area.height(), row + 1, rows);
            // QRect's bottom-right corner is inclusive, so each tile ends one pixel before the
            // next one starts.
            tiles.append(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
        }
    }
    return tiles;
}

QList<QRect> SideBySideTiles(int count, const QRect& area) {
    QList<QRect> tiles;
    for (int column = 0; column < count; ++column) {
        const int left = area.left() + Edge(area.width(), column, count);
        const int right = area.left() + Edge(area.width(), column + 1, count);
        tiles.append(QRect(QPoint(left, area.top()), QPoint(right - 1, area.bottom())));
    }
    return tiles;
}

QList<QRect> CascadeRects(int count, const QRect& area, int step) {
    QList<QRect> rects;
    if (count <= 0)
        return rects;
    // A step below 1 is raised to 1, which keeps the division below from dividing by zero.
    step = std::max(step, 1);
    // Keeps the total offset within a third of the shorter side. An area of 900×600 with step 30
    // allows 6 steps and a size of 720×420.
    const int mostSteps = std::max(std::min(area.height(), area.width()) / 3 / step, 0);
    const int steps = std::min(count - 1, mostSteps);
    const QSize size(area.width() - steps * step, area.height() - steps * step);
    for (int i = 0; i < count; ++i) {
        // Window 7 of 10 in that area gets offset 0 again and starts a new cascade.
        const int offset = i % (steps + 1) * step;
        rects.append(QRect(area.topLeft() + QPoint(offset, offset), size));
    }
    return rects;
}

} // namespace lintaro
