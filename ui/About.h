#pragma once

#include <QDialog>

class QPushButton;

namespace lintaro {

// The About box: product name, version and notice lines between two pictures.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QPushButton* const OKButton;

protected:
    void showEvent(QShowEvent* event) override;
};

// The one About box, created at start-up.
extern TAboutBox* AboutBox;

} // namespace lintaro
