#include "ui/Options.h"

#include "ui/Guarded.h"
#include "ui/Main.h"
#include "ui/SpinField.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <stdexcept>

namespace lintaro {

TOptionsDlg* OptionsDlg = nullptr;

namespace {

constexpr int DefaultSyncReach = 400;
constexpr int DefaultMatchReach = 10;

TFrameForm& Frame() {
    if (FrameForm == nullptr)
        throw std::logic_error("No frame window");
    return *FrameForm;
}

// A dialog value stored into a settings field must fit it.
std::uint16_t SettingsField(int value) {
    if (value < 0 || value > std::numeric_limits<std::uint16_t>::max())
        throw std::range_error("Range check error");
    return static_cast<std::uint16_t>(value);
}

// A radio index is a signed 16-bit number; past the items it means the last one.
int RadioIndex(std::uint16_t option, int items) {
    if (option > std::numeric_limits<std::int16_t>::max())
        throw std::range_error("Range check error");
    return std::min<int>(option, items - 1);
}

QPushButton* Button(const QString& text, const QString& name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    // A QDialog makes a focused push button the Enter key's default; Enter stays unbound here.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

template <typename Widget>
Widget* Named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

} // namespace

TOptionsDlg::TOptionsDlg(QWidget* parent)
    : QDialog(parent), Panel1(Named(new QFrame, QStringLiteral("Panel1"))),
      Label1(Named(new QLabel(tr("Synchronization &Reach")), QStringLiteral("Label1"))),
      Sync(Named(new TSpinField(4, 1000), QStringLiteral("Sync"))),
      Label2(Named(new QLabel(tr("Synchronization S&ensitivity")), QStringLiteral("Label2"))),
      Sensitivity(Named(new TSpinField(4, 100), QStringLiteral("Sensitivity"))),
      WindowOption(Named(new QGroupBox(tr("&Windows")), QStringLiteral("WindowOption"))),
      WindowItems(new QButtonGroup(this)), DefaultBtn(Button(tr("&Defaults"), QStringLiteral("DefaultBtn"))),
      SaveOptions(Button(tr("&Save"), QStringLiteral("SaveOptions"))),
      OKButton(Button(tr("&OK"), QStringLiteral("OKButton"))),
      CancelBtn(Button(tr("&Cancel"), QStringLiteral("CancelBtn"))) {
    setWindowTitle(tr("Compare Options"));
    // A fixed-size modal dialog: a close box, but nothing to minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Sync->SetValue(DefaultSyncReach);
    Sensitivity->SetValue(DefaultMatchReach);
    Label1->setBuddy(Sync);
    Label2->setBuddy(Sensitivity);
    const QStringList items{tr("Tile Automatically"), tr("Cascade Automatically"),
                            tr("Don't Tile or Cascade Automatically")};
    for (int i = 0; i < items.size(); ++i)
        WindowItems->addButton(new QRadioButton(items[i]), i);
    SelectWindowItem(0);
    // Qt's own OK icon is an arrow; its Apply icon is the check mark.
    OKButton->setIcon(
        QIcon::fromTheme(QStringLiteral("dialog-ok"), style()->standardIcon(QStyle::SP_DialogApplyButton)));
    BuildLayout();
    ConnectButtons();
}

void TOptionsDlg::BuildLayout() {
    // Each label close above its field; the two pairs spread over the radio group's height.
    auto* fields = new QVBoxLayout;
    fields->setSpacing(4);
    fields->addWidget(Label1);
    fields->addWidget(Sync);
    fields->addSpacing(12);
    fields->addStretch();
    fields->addWidget(Label2);
    fields->addWidget(Sensitivity);

    auto* radios = new QVBoxLayout(WindowOption);
    for (QAbstractButton* item : WindowItems->buttons())
        radios->addWidget(item);

    Panel1->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* panel = new QHBoxLayout(Panel1);
    panel->setContentsMargins(12, 12, 12, 12);
    panel->setSpacing(16);
    panel->addLayout(fields);
    panel->addWidget(WindowOption);

    // Equal widths, so that the row looks like one set of buttons.
    const QList<QPushButton*> buttons{DefaultBtn, SaveOptions, OKButton, CancelBtn};
    int width = 0;
    for (QPushButton* button : buttons)
        width = std::max(width, button->sizeHint().width());
    auto* buttonRow = new QHBoxLayout;
    for (QPushButton* button : buttons) {
        button->setMinimumWidth(width);
        buttonRow->addWidget(button);
        if (button == SaveOptions)
            buttonRow->addStretch();
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addLayout(buttonRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    QList<QWidget*> tabOrder{Sync, Sensitivity};
    for (QAbstractButton* item : WindowItems->buttons())
        tabOrder << item;
    for (QPushButton* button : buttons)
        tabOrder << button;
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void TOptionsDlg::ConnectButtons() {
    connect(DefaultBtn, &QPushButton::clicked, this, [this] { RunGuarded([this] { DefaultBtnClick(); }); });
    connect(SaveOptions, &QPushButton::clicked, this, [this] { RunGuarded([this] { SaveValues(); }); });
    // OK closes the dialog also when storing the values failed; the error box has said why.
    connect(OKButton, &QPushButton::clicked, this, [this] {
        RunGuarded([this] { SetValue(); });
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TOptionsDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QRect placed = frameGeometry();
    placed.moveCenter(screen()->availableGeometry().center());
    move(placed.topLeft());
    try {
        CurrentValue();
    } catch (...) {
        // The dialog is not on screen yet; its error box should stand over it.
        QMetaObject::invokeMethod(
            this,
            [failure = std::current_exception()] {
                RunGuarded([&failure] { std::rethrow_exception(failure); });
            },
            Qt::QueuedConnection);
    }
}

void TOptionsDlg::CurrentValue() {
    const CompareSettings& settings = Frame().Settings;
    Sensitivity->SetValue(settings.MatchReach);
    Sync->SetValue(settings.SyncReach);
    Sync->setFocus();
    Sync->selectAll();
    SelectWindowItem(RadioIndex(settings.WindowOption, static_cast<int>(WindowItems->buttons().size())));
}

void TOptionsDlg::SelectWindowItem(int index) {
    // Tab reaches the selected item only, as Qt arranges it when the user picks one.
    for (QAbstractButton* item : WindowItems->buttons())
        item->setFocusPolicy(WindowItems->id(item) == index ? Qt::StrongFocus : Qt::ClickFocus);
    WindowItems->button(index)->setChecked(true);
}

void TOptionsDlg::SetValue() {
    TFrameForm& frame = Frame();
    frame.Settings.SyncReach = SettingsField(Sync->Value());
    frame.Settings.MatchReach = SettingsField(Sensitivity->Value());
    frame.Settings.WindowOption = SettingsField(WindowItems->checkedId());
    frame.SetWindows();
}

void TOptionsDlg::SaveValues() {
    SetValue();
    Frame().SaveOptions1Click();
}

void TOptionsDlg::DefaultBtnClick() {
    Sync->SetValue(DefaultSyncReach);
    Sensitivity->SetValue(DefaultMatchReach);
    SelectWindowItem(0);
    Frame().SetWindows();
}

} // namespace lintaro
