#pragma once

#include <QList>
#include <QRect>

namespace lintaro {

// Horizontal tiling of `count` windows in `area`: up to three windows stand one above the other, each
// as wide as the area; more windows go into columns of stacked windows (the later columns take the
// windows left over). Rectangles run down each column, columns left to right; together they cover the
// area without overlap.
QList<QRect> HorizontalTiles(int count, const QRect& area);

} // namespace lintaro
