// The Options dialog: its controls, loading the settings at every showing, OK, Save, Defaults, Cancel,
// typed values brought into bounds, and the keys that do and do not close it.
#include "ui/Options.h"
#include "ScriptedDialogs.h"
#include "settings/CompareSettings.h"
#include "ui/Child.h"
#include "ui/Main.h"
#include "ui/SpinField.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>

using lintaro::CompareSettings;
using lintaro::TFrameForm;
using lintaro::TOptionsDlg;
using lintaro::TSpinField;

// QTest data columns and QFETCH of CompareSettings need it registered as a metatype.
Q_DECLARE_METATYPE(CompareSettings)

namespace lintaro {

// QCOMPARE needs an equality operator; two settings are equal when all three fields match.
bool operator==(const CompareSettings& a, const CompareSettings& b) {
    return a.SyncReach == b.SyncReach && a.MatchReach == b.MatchReach && a.WindowOption == b.WindowOption;
}

// QTest calls this to print values when a comparison fails and frees the string with delete[],
// which is why it is allocated with qstrdup.
char* toString(const CompareSettings& settings) {
    return qstrdup(QByteArray::number(settings.SyncReach) + ", " + QByteArray::number(settings.MatchReach) +
                   ", " + QByteArray::number(settings.WindowOption));
}

} // namespace lintaro

namespace {

namespace fs = std::filesystem;

// A geometry unlike any tiled or cascaded layout, so a test can tell whether an arrangement moved
// the window.
const QRect Moved(5, 6, 200, 100);

// QTest::qWaitForWindowActive() counts a dialog as active while its parent window still is.
bool WaitUntilActive(QWidget* window) {
    // qWaitFor keeps processing events until the condition holds or its timeout passes, and then
    // returns false.
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// Removing "&" drops the mnemonic markers, so captions compare as they read on screen.
QString Plain(QString text) {
    return text.remove('&');
}

// The letter after each "&" in a caption.
QString Mnemonic(const QString& text) {
    // For example, "&Save" gives "s", while "Save" or a caption ending in "&" gives an empty
    // string.
    const qsizetype at = text.indexOf('&');
    return at >= 0 && at + 1 < text.size() ? text.mid(at + 1, 1).toLower() : QString();
}

} // namespace

class OptionsTest : public QObject {
    Q_OBJECT

    QTemporaryDir config;
    // Held in an optional so that init builds a fresh recorder for each test and cleanup destroys
    // it.
    std::optional<ScriptedDialogs> dialogs;
    std::unique_ptr<TFrameForm> frame;
    // The frame is the dialog's parent and deletes it when reset, so this pointer is never freed
    // here.
    TOptionsDlg* dialog = nullptr;

    // A frame with `settings` and, when asked, two editor windows of which the first has been moved
    // out of any arrangement; the dialog belongs to the frame.
    void makeFrame(CompareSettings settings, bool withWindows = false) {
        frame = std::make_unique<TFrameForm>();
        // Sets the program-wide frame pointer to this frame; cleanup clears it before the frame is
        // destroyed.
        lintaro::FrameForm = frame.get();
        frame->show();
        // The frame has to be active first, so that WaitUntilActive can later tell when the dialog
        // has taken over.
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        if (withWindows) {
            frame->NewChild();
            frame->NewChild();
            firstWindow()->setGeometry(Moved);
        }
        // The settings are set after the windows exist and before the dialog is created, and the
        // dialog reads them when it is shown.
        frame->Settings = settings;
        dialog = new TOptionsDlg(frame.get());
    }

    QMdiSubWindow* firstWindow() const {
        // An editor's parent is the MDI subwindow that holds it, and that subwindow's geometry is
        // what Moved is compared with.
        return qobject_cast<QMdiSubWindow*>(frame->EditorWindows().last()->parentWidget());
    }

    // Windows count as tiled when every subwindow is as wide as the MDI viewport; one left at
    // Moved, 200 wide, fails this unless the viewport is exactly 200 wide.
    bool tiled() const {
        for (lintaro::TEditForm* editor : frame->EditorWindows()) {
            if (editor->parentWidget()->width() != frame->MdiArea->viewport()->width())
                return false;
        }
        return true;
    }

    void open() {
        dialog->show();
        QVERIFY(WaitUntilActive(dialog));
        // Events queued by the showing, such as focus and text selection, run before the test
        // looks at the controls.
        QCoreApplication::processEvents();
    }

    // Shows the dialog modally, runs `act` inside it once it is active, and returns how it closed.
    int run(const std::function<void()>& act) {
        // A zero timer fires only once exec has started its event loop, so act runs inside the
        // modal dialog.
        QTimer::singleShot(0, dialog, [this, act] {
            if (WaitUntilActive(dialog))
                act();
        });
        // A script that failed half-way would leave the dialog open and the test waiting for ever.
        QTimer guard;
        guard.setSingleShot(true);
        // done(-1) ends exec with -1, a value no test expects, so a stuck script fails a
        // comparison instead of hanging.
        connect(&guard, &QTimer::timeout, dialog, [this] { dialog->done(-1); });
        guard.start(10000);
        return dialog->exec();
    }

    void type(TSpinField* field, const QString& keys) {
        // Tab focus, select all and Delete clear the field, so the keys replace its text; empty
        // keys leave it blank.
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, keys);
    }

    QStringList shownValues() const {
        // The window option is shown as the id of the checked radio button.
        return {dialog->Sync->text(), dialog->Sensitivity->text(),
                QString::number(dialog->WindowItems->checkedId())};
    }

    static CompareSettings savedSettings() {
        CompareSettings saved;
        // Reads the file back through the program's own loader, as the next start would.
        lintaro::LoadCompareSettings(saved, lintaro::DefaultSettingsFile());
        return saved;
    }

private slots:
    void initTestCase() {
        // Never the settings of the person running the test.
        QVERIFY(config.isValid());
        // Points the configuration folder at the temporary directory for the whole run.
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        QApplication::setApplicationName("Lintaro");
    }
    void init() { dialogs.emplace(); }
    // The global pointer is cleared before the frame goes, and remove_all also removes the folder
    // left by the failed-save test, so each test starts with no settings file.
    void cleanup() {
        lintaro::FrameForm = nullptr;
        frame.reset();
        dialogs.reset();
        fs::remove_all(lintaro::DefaultSettingsFile());
    }

    void controlsStandInTheirPlaces() {
        makeFrame({400, 10, 0});
        open();
        QCOMPARE(dialog->windowTitle(), QString("Compare Options"));
        // Equal minimum and maximum sizes make the dialog fixed in size.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        const Qt::WindowFlags flags = dialog->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testAnyFlags(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        const QPoint centre = dialog->screen()->availableGeometry().center();
        // A tolerance of one pixel allows for rounding when centring.
        QVERIFY((dialog->frameGeometry().center() - centre).manhattanLength() <= 1);

        QCOMPARE(Plain(dialog->Label1->text()), QString("Synchronization Reach"));
        QCOMPARE(Plain(dialog->Label2->text()), QString("Synchronization Sensitivity"));
        QCOMPARE(dialog->Label1->buddy(), dialog->Sync);
        QCOMPARE(dialog->Label2->buddy(), dialog->Sensitivity);
        // The bounds, as values beyond them show.
        QList<int> bounds;
        for (lintaro::TSpinField* field : {dialog->Sync, dialog->Sensitivity}) {
            for (const int beyond : {0, 100000}) {
                // SetValue clamps the value: Sync reads back 4 and 1000, Sensitivity 4 and 100.
                field->SetValue(beyond);
                bounds << field->Value();
            }
        }
        QCOMPARE(bounds, (QList<int>{4, 1000, 4, 100}));
        QCOMPARE(Plain(dialog->WindowOption->title()), QString("Windows"));
        QStringList items;
        for (int i = 0; i < 3; ++i)
            items << Plain(dialog->WindowItems->button(i)->text());
        QCOMPARE(items, (QStringList{"Tile Automatically", "Cascade Automatically",
                                     "Don't Tile or Cascade Automatically"}));
        // Exactly three buttons, so the ids 0 to 2 used below cover the group.
        QCOMPARE(dialog->WindowItems->buttons().size(), 3);

        // Each label above its field; the panel around labels, fields and radio group; buttons below.
        for (auto [label, field] : {std::pair<QWidget*, QWidget*>{dialog->Label1, dialog->Sync},
                                    {dialog->Label2, dialog->Sensitivity}}) {
            QVERIFY(label->geometry().bottom() < field->geometry().top());
            // Up to 4 pixels of difference still counts as the label being left-aligned with its
            // field.
            QVERIFY(qAbs(label->x() - field->x()) <= 4);
        }
        for (QWidget* inside : QList<QWidget*>{dialog->Label1, dialog->Sync, dialog->Label2,
                                               dialog->Sensitivity, dialog->WindowOption})
            QVERIFY(dialog->Panel1->isAncestorOf(inside));
        QCOMPARE(dialog->Panel1->objectName(), QString("Panel1"));
        QVERIFY(dialog->Panel1->frameShape() != QFrame::NoFrame);

        QStringList captions;
        for (QPushButton* button :
             {dialog->DefaultBtn, dialog->SaveOptions, dialog->OKButton, dialog->CancelBtn}) {
            captions << Plain(button->text());
            QVERIFY(!dialog->Panel1->isAncestorOf(button));
            QVERIFY(button->y() > dialog->Panel1->geometry().bottom());
            // With no default or auto-default button, Enter has no button to press, which
            // enterClosesNothing relies on.
            QVERIFY(!button->autoDefault() && !button->isDefault());
        }
        QCOMPARE(captions, (QStringList{"Defaults", "Save", "OK", "Cancel"}));
        QVERIFY(!dialog->OKButton->icon().isNull());

        // Every mnemonic reaches one control only.
        QStringList mnemonics;
        // Radio buttons count among the buttons, and the group box title is added separately.
        for (QLabel* label : dialog->findChildren<QLabel*>())
            mnemonics << Mnemonic(label->text());
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            mnemonics << Mnemonic(button->text());
        mnemonics << Mnemonic(dialog->WindowOption->title());
        mnemonics.removeAll(QString());
        QVERIFY(!mnemonics.isEmpty());
        // A set no smaller than the list means no letter is used twice.
        QCOMPARE(QSet<QString>(mnemonics.cbegin(), mnemonics.cend()).size(), mnemonics.size());
    }

    void tabOrderRunsFromSyncToCancel() {
        makeFrame({400, 10, 1});
        open();
        // Opening puts the focus in Sync with its whole text selected, ready to be typed over.
        QCOMPARE(QApplication::focusWidget(), dialog->Sync);
        QCOMPARE(dialog->Sync->findChild<QLineEdit*>()->selectedText(), QString("400"));
        QList<QWidget*> order{QApplication::focusWidget()};
        // Seven Tabs pass the seven stops and wrap back to Sync; the radio group takes one stop,
        // at its checked button.
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget();
        }
        const QList<QWidget*> expected{
            dialog->Sync,       dialog->Sensitivity, dialog->WindowItems->button(1),
            dialog->DefaultBtn, dialog->SaveOptions, dialog->OKButton,
            dialog->CancelBtn,  dialog->Sync};
        QCOMPARE(order, expected);
    }

    // Each row gives the frame's settings, the values the controls show, and the settings stored
    // after OK.
    void showingBringsTheSettingsIntoTheControls_data() {
        QTest::addColumn<CompareSettings>("settings");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<CompareSettings>("stored");
        QTest::newRow("defaults") << CompareSettings{400, 10, 0} << QStringList{"400", "10", "0"}
                                  << CompareSettings{400, 10, 0};
        // 3000 is clamped down to 1000 and 0 up to 4.
        QTest::newRow("above and below the bounds")
            << CompareSettings{3000, 0, 1} << QStringList{"1000", "4", "1"} << CompareSettings{1000, 4, 1};
        // 3 is raised to 4 and 101 lowered to 100.
        QTest::newRow("below and above the bounds")
            << CompareSettings{3, 101, 2} << QStringList{"4", "100", "2"} << CompareSettings{4, 100, 2};
        QTest::newRow("at the bounds")
            << CompareSettings{1000, 4, 2} << QStringList{"1000", "4", "2"} << CompareSettings{1000, 4, 2};
        // Window options from 3 up to 32767 are shown, and stored, as the last radio button, 2.
        QTest::newRow("option 3") << CompareSettings{400, 10, 3} << QStringList{"400", "10", "2"}
                                  << CompareSettings{400, 10, 2};
        QTest::newRow("option 7") << CompareSettings{400, 10, 7} << QStringList{"400", "10", "2"}
                                  << CompareSettings{400, 10, 2};
        QTest::newRow("option 32767") << CompareSettings{400, 10, 32767} << QStringList{"400", "10", "2"}
                                      << CompareSettings{400, 10, 2};
    }
    void showingBringsTheSettingsIntoTheControls() {
        QFETCH(CompareSettings, settings);
        QFETCH(QStringList, shown);
        QFETCH(CompareSettings, stored);
        makeFrame(settings);
        open();
        QCOMPARE(shownValues(), shown);
        QCOMPARE(QApplication::focusWidget(), dialog->Sync);
        QCOMPARE(dialog->Sync->findChild<QLineEdit*>()->selectedText(), shown.first());
        // OK with nothing edited stores what the controls show, so clamped values replace
        // out-of-range settings.
        dialog->OKButton->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(frame->Settings, stored);
        QVERIFY(dialogs->shown.isEmpty());
    }

    // Options from 32768 to 65535 are expected to raise a range check error when the dialog is
    // shown.
    void windowOptionBeyondARadioIndexIsARangeCheckError_data() {
        QTest::addColumn<int>("option");
        QTest::newRow("32768") << 32768;
        QTest::newRow("40000") << 40000;
        QTest::newRow("65535") << 65535;
    }
    void windowOptionBeyondARadioIndexIsARangeCheckError() {
        QFETCH(int, option);
        makeFrame({400, 10, 1});
        open();
        // The first showing checks radio 1, and Cancel leaves that check in place.
        dialog->CancelBtn->click();

        frame->Settings = {700, 20, static_cast<quint16>(option)};
        open();
        // The error is reported, yet the dialog still opens.
        QCOMPARE(dialogs->shown, QStringList{"error: Range check error"});
        QVERIFY(dialog->isVisible());
        // The fields take the new values, while the radio group keeps its check from the previous
        // showing.
        QCOMPARE(shownValues(), (QStringList{"700", "20", "1"}));
        QCOMPARE(QApplication::focusWidget(), dialog->Sync);
        dialog->OKButton->click();
        // OK then stores the option still checked, 1.
        QCOMPARE(frame->Settings, (CompareSettings{700, 20, 1}));
    }

    void closingWithoutOkKeepsTheSettings_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("close box") << "close box";
    }
    void closingWithoutOkKeepsTheSettings() {
        QFETCH(QString, how);
        makeFrame({400, 10, 0});
        const int result = run([&] {
            // The edits give Cancel, Esc and the close box something to throw away.
            type(dialog->Sync, "50");
            dialog->WindowItems->button(2)->click();
            if (how == "Cancel")
                QTest::mouseClick(dialog->CancelBtn, Qt::LeftButton);
            else if (how == "Esc")
                QTest::keyClick(dialog->Sync, Qt::Key_Escape);
            else
                dialog->close();
        });
        QCOMPARE(result, int(QDialog::Rejected));
        // None of the three ways stores the edited 50 or option 2.
        QCOMPARE(frame->Settings, (CompareSettings{400, 10, 0}));
        open();
        // Opening again reloads the stored settings, not the values last typed.
        QCOMPARE(shownValues(), (QStringList{"400", "10", "0"}));
    }

    void enterClosesNothing() {
        makeFrame({400, 10, 0});
        bool stayedOpen = false;
        const int result = run([&] {
            // An edit is made first, so any accidental OK would show up in the stored settings.
            type(dialog->Sync, "50");
            QTest::keyClick(dialog->Sync, Qt::Key_Return);
            // Keypad Enter arrives as Key_Enter with the keypad modifier, not as Return.
            QTest::keyClick(dialog->Sensitivity, Qt::Key_Enter, Qt::KeypadModifier);
            dialog->OKButton->setFocus();
            QTest::keyClick(dialog->OKButton, Qt::Key_Return);
            // Lets any queued close take effect before the dialog is checked.
            QCoreApplication::processEvents();
            stayedOpen = dialog->isVisible();
            // Esc ends the script, and the dialog returns Rejected.
            QTest::keyClick(dialog->Sensitivity, Qt::Key_Escape);
        });
        QVERIFY(stayedOpen);
        QCOMPARE(result, int(QDialog::Rejected));
        // The 50 typed before Enter was never stored.
        QCOMPARE(frame->Settings, (CompareSettings{400, 10, 0}));
    }

    void typedValuesAreStoredWithinTheBounds_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("byMnemonic");
        QTest::addColumn<CompareSettings>("stored");
        // Rows ending "click" press OK with the mouse, which moves the focus out of the field;
        // Alt+O rows press OK through its mnemonic and leave the focus in the field.
        QTest::newRow("5000 into Sync, click") << "Sync"
                                               << "5000" << false << CompareSettings{1000, 10, 0};
        QTest::newRow("5000 into Sync, Alt+O") << "Sync"
                                               << "5000" << true << CompareSettings{1000, 10, 0};
        // An empty field is stored as the lower bound, 4.
        QTest::newRow("Sync cleared, click") << "Sync"
                                             << "" << false << CompareSettings{4, 10, 0};
        QTest::newRow("Sync cleared, Alt+O") << "Sync"
                                             << "" << true << CompareSettings{4, 10, 0};
        // Uses the locale's decimal point, so "12.5" is typed however the locale writes it; a
        // number that is not whole is stored as 4.
        QTest::newRow("not a whole number")
            << "Sync"
            << "12" + QLocale().decimalPoint() + "5" << true << CompareSettings{4, 10, 0};
        QTest::newRow("50 into Sync") << "Sync"
                                      << "50" << true << CompareSettings{50, 10, 0};
        QTest::newRow("500 into Sensitivity, click") << "Sensitivity"
                                                     << "500" << false << CompareSettings{400, 100, 0};
        // 2 is below Sensitivity's lower bound and is raised to 4.
        QTest::newRow("2 into Sensitivity, Alt+O") << "Sensitivity"
                                                   << "2" << true << CompareSettings{400, 4, 0};
    }
    void typedValuesAreStoredWithinTheBounds() {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(bool, byMnemonic);
        QFETCH(CompareSettings, stored);
        makeFrame({400, 10, 0});
        TSpinField* typedInto = field == "Sync" ? dialog->Sync : dialog->Sensitivity;
        QString textWhenClicked;
        // The text is captured at the moment OK is pressed, before its release closes the dialog.
        connect(dialog->OKButton, &QPushButton::pressed, this, [&] { textWhenClicked = typedInto->text(); });
        const int result = run([&] {
            type(typedInto, keys);
            if (byMnemonic)
                QTest::keyClick(typedInto, Qt::Key_O, Qt::AltModifier);
            else
                QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(frame->Settings, stored);
        // Alt+O leaves the focus in the field: the text is read as typed, without being corrected first.
        QCOMPARE(textWhenClicked == keys, byMnemonic);
    }

    void defaultsSetOnlyTheControlsAndArrangeByTheOldOption_data() {
        QTest::addColumn<quint16>("option");
        QTest::addColumn<QString>("close");
        QTest::addColumn<bool>("tiledByDefaults");
        QTest::addColumn<CompareSettings>("after");
        // option is the window option before Defaults is pressed; with 0, pressing Defaults tiles
        // the windows at once.
        QTest::newRow("tile, then Cancel") << quint16(0) << "Cancel" << true << CompareSettings{700, 20, 0};
        // With option 2, Defaults leaves the windows where they are, although it checks radio 0.
        QTest::newRow("leave, then Cancel") << quint16(2) << "Cancel" << false << CompareSettings{700, 20, 2};
        // OK after Defaults stores 400, 10 and option 0, and the windows are tiled then.
        QTest::newRow("leave, then OK") << quint16(2) << "OK" << false << CompareSettings{400, 10, 0};
    }
    void defaultsSetOnlyTheControlsAndArrangeByTheOldOption() {
        QFETCH(quint16, option);
        QFETCH(QString, close);
        QFETCH(bool, tiledByDefaults);
        QFETCH(CompareSettings, after);
        makeFrame({700, 20, option}, true);
        open();
        QCOMPARE(shownValues(), (QStringList{"700", "20", QString::number(option)}));
        QCOMPARE(firstWindow()->geometry(), Moved);

        dialog->DefaultBtn->click();
        QCOMPARE(shownValues(), (QStringList{"400", "10", "0"}));
        // Defaults changes only the controls; the frame keeps its settings until OK.
        QCOMPARE(frame->Settings, (CompareSettings{700, 20, option}));
        QCOMPARE(tiled(), tiledByDefaults);
        // When not tiled, the moved window keeps exactly its Moved geometry.
        QCOMPARE(firstWindow()->geometry() == Moved, !tiledByDefaults);

        (close == "OK" ? dialog->OKButton : dialog->CancelBtn)->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(frame->Settings, after);
        // After closing, the windows are tiled exactly when the stored option is 0.
        QCOMPARE(tiled(), after.WindowOption == 0);
        QVERIFY(dialogs->shown.isEmpty());
    }

    void saveWritesTheFileAndLeavesTheDialogOpen() {
        // Starting from option 2 with windows, so checking radio 0 and saving visibly tiles them.
        makeFrame({400, 10, 2}, true);
        open();
        type(dialog->Sync, "123");
        type(dialog->Sensitivity, "45");
        dialog->WindowItems->button(0)->click();
        QTest::mouseClick(dialog->SaveOptions, Qt::LeftButton);

        // A successful save shows no message and leaves the dialog open.
        QVERIFY(dialogs->shown.isEmpty());
        QVERIFY(dialog->isVisible());
        QCOMPARE(frame->Settings, (CompareSettings{123, 45, 0}));
        QCOMPARE(savedSettings(), (CompareSettings{123, 45, 0}));
        std::ostringstream text;
        text << std::ifstream(lintaro::DefaultSettingsFile()).rdbuf();
        // simplified folds the line breaks into single spaces, so the section header and the three
        // keys compare as one line.
        QCOMPARE(QString::fromStdString(text.str()).simplified(),
                 QString("[LINTARO] SyncReach=123 MatchReach=45 WindowOption=0"));
        QVERIFY(tiled());

        // Cancel afterwards undoes neither the new values nor the file.
        type(dialog->Sync, "999");
        dialog->CancelBtn->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(frame->Settings, (CompareSettings{123, 45, 0}));
        QCOMPARE(savedSettings(), (CompareSettings{123, 45, 0}));
    }

    void aFailedSaveArrangesTheWindowsAndShowsTheError() {
        // A folder standing at the settings file's name cannot be written as a file.
        fs::create_directories(lintaro::DefaultSettingsFile());
        makeFrame({400, 10, 2}, true);
        open();
        type(dialog->Sync, "123");
        dialog->WindowItems->button(0)->click();
        dialog->SaveOptions->click();

        // A single error message that names the file.
        QCOMPARE(dialogs->shown, QStringList{"error: Unable to write to LINTARO.INI"});
        QVERIFY(dialog->isVisible());
        // The values still reach the frame, and the windows are arranged, even though the file
        // could not be written.
        QCOMPARE(frame->Settings, (CompareSettings{123, 10, 0}));
        QVERIFY(tiled());
        // The failed write leaves the folder in place.
        QVERIFY(fs::is_directory(lintaro::DefaultSettingsFile()));
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(OptionsTest)
#include "OptionsTest.moc"
