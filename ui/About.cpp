/*
 * Builds the About dialog. A sunken panel holds, in one row, the pages picture, centred text lines
 * and the lens picture, and below it sits an OK button that is the default and accepts the dialog.
 * The fixed-size layout keeps the dialog at the size of its contents. Each time it is shown, it is
 * centred on its screen and the OK button takes the focus.
 */
#include "ui/About.h"

#include "ui/AboutPictures.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace lintaro {

TAboutBox* AboutBox = nullptr;

namespace {

constexpr int PictureSize = 72;

QLabel* PictureLabel(const QPixmap& picture, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(picture);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* TextLabel(const QString& text, QWidget* parent, qreal scale = 1.0, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent), OKButton(new QPushButton(tr("OK"), this)) {
    setWindowTitle(tr("About"));

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* words = new QVBoxLayout;
    words->addWidget(TextLabel(tr("Lintaro"), panel, 1.8, true));
    words->addWidget(TextLabel(tr("Version 1.0"), panel));
    words->addSpacing(8);
    words->addWidget(TextLabel(tr("Copyright \u00a9 2026 the Lintaro developers"), panel));
    words->addWidget(TextLabel(tr("Compares two plain-text files by eye."), panel));
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(16, 16, 16, 16);
    panelLayout->setSpacing(16);
    panelLayout->addWidget(PictureLabel(PagesPicture(PictureSize), panel));
    panelLayout->addLayout(words);
    panelLayout->addWidget(PictureLabel(LensPicture(PictureSize), panel));

    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
    // The dialog cannot be resized and always takes the size its layout asks for.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // This runs after the base showEvent, so rect() has the final size. Subtracting its centre
    // puts the dialog's centre on the centre of the screen's available area.
    move(screen()->availableGeometry().center() - rect().center());
    OKButton->setFocus();
}

} // namespace lintaro
