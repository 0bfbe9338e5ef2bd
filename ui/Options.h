#pragma once

#include <QDialog>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace lintaro {

class TSpinField;

// The Options dialog: shows the frame's compare settings, copies them back on OK or Save (Save also
// writes the settings file) and re-arranges the editor windows. Its controls are reloaded at every
// showing, so values typed and then cancelled are not kept.
class TOptionsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsDlg(QWidget* parent = nullptr);

    // Loads the controls from FrameForm's settings, each brought into its control's bounds, and focuses
    // Sync with its text selected. A WindowOption beyond a radio index throws "Range check error" and
    // leaves the radio selection as it was; 3 up to that selects the last item.
    void CurrentValue();
    // Copies Sync, Sensitivity and the radio item into FrameForm's settings, then arranges the windows
    // by them. The OK button closes the dialog after it.
    void SetValue();
    // SetValue, then writes the settings file (which arranges the windows once more, also when the write
    // fails). The dialog stays open.
    void SaveValues();
    // Puts the default values into the controls only, then arranges the windows by the unchanged
    // settings.
    void DefaultBtnClick();

    QFrame* const Panel1;
    QLabel* const Label1;
    TSpinField* const Sync;
    QLabel* const Label2;
    TSpinField* const Sensitivity;
    QGroupBox* const WindowOption;
    // The radio items of WindowOption, numbered 0 (tile), 1 (cascade) and 2 (leave them).
    QButtonGroup* const WindowItems;
    QPushButton* const DefaultBtn;
    QPushButton* const SaveOptions;
    QPushButton* const OKButton;
    QPushButton* const CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout();
    void ConnectButtons();
    void SelectWindowItem(int index);
};

// The one Options dialog, created hidden at start-up and reused at every showing.
extern TOptionsDlg* OptionsDlg;

} // namespace lintaro
