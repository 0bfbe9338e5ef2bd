/*
 * Paints the About box's two square pictures onto transparent pixmaps of any size, with
 * antialiasing. Every position and pen width is a fraction of the size, so the drawings scale as a
 * whole. The pages picture draws two overlapping sheets, each with seven text lines, one of them
 * highlighted. The lens picture draws four word bars with the second highlighted, then a
 * translucent glass and a round-capped handle over them.
 */
#include "ui/AboutPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace lintaro {
namespace {

const QColor Ink(0x33, 0x3d, 0x4a);
const QColor Paper(0xfb, 0xfb, 0xf6);
const QColor Marker(0xff, 0xc8, 0x3d);
// An alpha of 150 out of 255 lets the highlighted word show through the glass.
const QColor Glass(0x9c, 0xd3, 0xf0, 150);

QPixmap BlankPicture(int size) {
    QPixmap picture(size, size);
    // A new QPixmap's contents are undefined, so it is cleared to transparent before painting.
    picture.fill(Qt::transparent);
    return picture;
}

// A sheet of paper with text lines; the line `marked` carries a highlight.
void DrawPage(QPainter& painter, const QRectF& sheet, int marked) {
    painter.setPen(QPen(Ink, sheet.width() / 40));
    painter.setBrush(Paper);
    painter.drawRoundedRect(sheet, sheet.width() / 12, sheet.width() / 12);
    const qreal margin = sheet.width() / 7;
    // With seven lines placed at 1.3 to 7.3 steps of height/9, the last line stays inside the
    // sheet. At size 72 the sheet is 57.6 high, so each step is 6.4.
    const qreal step = sheet.height() / 9;
    for (int line = 0; line < 7; ++line) {
        const qreal y = sheet.top() + step * (line + 1.3);
        const qreal length = (sheet.width() - 2 * margin) * (line % 3 == 2 ? 0.6 : 1.0);
        if (line == marked) {
            // The highlight is filled before its line is drawn, so the ink lies on top of it.
            painter.fillRect(
                QRectF(sheet.left() + margin * 0.7, y - step * 0.4, length + margin * 0.6, step * 0.8),
                Marker);
        }
        painter.drawLine(QPointF(sheet.left() + margin, y), QPointF(sheet.left() + margin + length, y));
    }
}

} // namespace

QPixmap PagesPicture(int size) {
    QPixmap picture = BlankPicture(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    DrawPage(painter, QRectF(s * 0.04, s * 0.10, s * 0.48, s * 0.80), 3);
    // The left sheet ends at 0.52 and this one starts at 0.48, so they overlap and the right sheet
    // is painted over the left.
    DrawPage(painter, QRectF(s * 0.48, s * 0.10, s * 0.48, s * 0.80), 4);
    return picture;
}

QPixmap LensPicture(int size) {
    QPixmap picture = BlankPicture(size);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;

    // Words of a line of text, one of them marked.
    painter.setPen(Qt::NoPen);
    // Each pair is a start position and a width, as fractions of the size. The second word,
    // spanning 0.28 to 0.50, lies under the glass centred at 0.40.
    const qreal words[][2] = {{0.06, 0.18}, {0.28, 0.22}, {0.54, 0.16}, {0.74, 0.20}};
    for (int word = 0; word < 4; ++word) {
        const QRectF bar(s * words[word][0], s * 0.40, s * words[word][1], s * 0.07);
        painter.setBrush(word == 1 ? Marker : Ink);
        painter.drawRoundedRect(bar, s * 0.02, s * 0.02);
    }

    // The glass over the marked word, its handle to the lower right.
    const QPointF centre(s * 0.40, s * 0.44);
    const qreal radius = s * 0.24;
    painter.setBrush(Glass);
    painter.setPen(QPen(Ink, s * 0.05));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(Ink, s * 0.10, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(s * 0.58, s * 0.62), QPointF(s * 0.84, s * 0.88));
    return picture;
}

} // namespace lintaro
