#pragma once

#include <QList>
#include <QRect>

namespace lintaro {

// Horizontal tiling of `count` windows in `area`: up to three windows stand one above the other, each
// as wide as the area; more windows go into columns of stacked windows (the later columns take the
// windows left over). Rectangles run down each column, columns left to right; together they cover the
// area without overlap.
QList<QRect> HorizontalTiles(int count, const QRect& area);

// Side-by-side tiling of `count` windows in `area`: next to each other from left to right, each as high
// as the area; together they cover it without overlap.
QList<QRect> SideBySideTiles(int count, const QRect& area);

// Cascading of `count` windows in `area`: each window `step` (a title bar's height) right of and below
// the one before, so that every title bar shows; all of one size, the area less the offsets, but never
// less than two thirds of the area's height: where the offsets would pass that, the cascade starts again
// at the top-left corner. Rectangles in cascade order, the last one on top.
QList<QRect> CascadeRects(int count, const QRect& area, int step);

} // namespace lintaro
