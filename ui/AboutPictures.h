#pragma once

#include <QPixmap>

namespace lintaro {

// The About box's two pictures, drawn for this program: two pages side by side with one line marked
// in each (the left picture), and a magnifying glass over a line of text (the right picture).
QPixmap PagesPicture(int size);
QPixmap LensPicture(int size);

} // namespace lintaro
