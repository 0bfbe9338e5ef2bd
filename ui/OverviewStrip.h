#pragma once

#include <QWidget>

namespace lintaro {

class TMemo;

// A thin strip beside a text's vertical scroll bar that shows where the text's marks lie in the whole
// text; a click scrolls the text there.
class TOverviewStrip : public QWidget {
    Q_OBJECT
public:
    explicit TOverviewStrip(TMemo* memo, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TMemo* memo;
};

} // namespace lintaro
