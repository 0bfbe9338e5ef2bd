// The real message boxes and file dialogs behind the dialog seam, driven as a user would.
#include "TestFiles.h"
#include "ui/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using lintaro::Answer;

namespace {

// Runs `answer` on the next modal dialog of type W once it is shown and its focus has settled (the
// file dialog must have its name field focused before anything is typed).
template <typename W>
void WhenShown(std::function<void(W*)> answer) {
    // The timer has no parent. It deletes itself after answering, so each call answers one dialog
    // only.
    auto* timer = new QTimer;
    // Polling every 10 ms is needed because the dialog call that follows blocks until the dialog
    // closes. The answer must already be scheduled before that call is made.
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        auto* dialog = qobject_cast<W*>(QApplication::activeModalWidget());
        // Waits until a dialog of the wanted type is the visible modal and holds the focus. An
        // outer dialog therefore does not satisfy a wait registered for a message box it will
        // open.
        if (dialog == nullptr || !dialog->isVisible() || QApplication::focusWidget() == nullptr ||
            !dialog->isAncestorOf(QApplication::focusWidget()))
            return;
        timer->stop();
        timer->deleteLater();
        answer(dialog);
    });
    timer->start();
}

QStringList ButtonTexts(QMessageBox* box) {
    QStringList texts;
    for (QAbstractButton* button : box->buttons())
        texts << button->text();
    // Sorted, so comparisons do not depend on the order in which the box lays out its buttons.
    texts.sort();
    return texts;
}

// What a message box showed.
struct Seen {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;

    void record(QMessageBox* box) {
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = ButtonTexts(box);
        // Left empty when the box has no default button.
        defaultButton = box->defaultButton() != nullptr ? box->defaultButton()->text() : QString();
    }
};

QAbstractButton* ButtonNamed(QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == text)
            return button;
    }
    // Aborts the whole test run when the box has no such button, rather than clicking a null
    // pointer.
    qFatal("no button %s", qPrintable(text));
}

// Answers a box as the user would: Enter, Esc, its close button, or a click on the button named `how`.
void AnswerBox(QMessageBox* box, const QString& how) {
    if (how == "Enter")
        QTest::keyClick(box, Qt::Key_Return);
    else if (how == "Esc")
        QTest::keyClick(box, Qt::Key_Escape);
    else if (how == "close")
        box->close();
    else
        ButtonNamed(box, how)->click();
}

QLineEdit* FileNameField(QFileDialog* dialog) {
    // Found by object name; findChild gives null when the dialog has no child of that name.
    return dialog->findChild<QLineEdit*>("fileNameEdit");
}

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT

    lintaro::QtDialogs dialogs;

private slots:
    void initTestCase() {
        // Set before dialog state is redirected. The error box caption checked later is this name.
        QApplication::setApplicationName("Lintaro");
        // Qt's file-dialog state goes to the cache folder instead of the configuration folder, as
        // the next test checks.
        lintaro::KeepDialogStateOutOfConfiguration();
    }

    void fileDialogsLeaveTheConfigurationFolderAlone() {
        WhenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        // A rejected open dialog yields an empty name.
        QCOMPARE(dialogs.GetOpenFileName(nullptr, {}), QString());
        const QDir configuration(qEnvironmentVariable("XDG_CONFIG_HOME"));
        QVERIFY(configuration.exists());
        // Even hidden files count, so any stray entry in the configuration folder fails the test.
        QCOMPARE(configuration.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        const QDir cache(qEnvironmentVariable("XDG_CACHE_HOME") + "/lintaro");
        QVERIFY(cache.exists("QtProject.conf"));
    }

    void informationBoxHasOneOkButton() {
        Seen seen;
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            seen.record(box);
            QTest::keyClick(box, Qt::Key_Return);
        });
        dialogs.Information("Maximum file size is 32K.");
        QCOMPARE(seen.caption, QString("Information"));
        QCOMPARE(seen.text, QString("Maximum file size is 32K."));
        QCOMPARE(seen.icon, QMessageBox::Information);
        // The ampersand is the mnemonic marker in the button text.
        QCOMPARE(seen.buttons, QStringList{"&OK"});
    }

    void errorBoxAddsAFullStopUnderTheProgramName() {
        Seen seen;
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            seen.record(box);
            box->buttons().first()->click();
        });
        dialogs.ErrorBox("Cannot create file /x/y");
        QCOMPARE(seen.caption, QString("Lintaro"));
        // The full stop is appended to the message given to ErrorBox.
        QCOMPARE(seen.text, QString("Cannot create file /x/y."));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons.size(), 1);
    }

    void confirmationBoxAnswers_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<Answer>("answer");
        // Enter picks Yes because Yes is the default button. Esc and the close button both map to
        // Cancel, like the Cancel button.
        QTest::newRow("Enter takes the default") << "Enter" << Answer::Yes;
        QTest::newRow("No") << "&No" << Answer::No;
        QTest::newRow("Cancel") << "&Cancel" << Answer::Cancel;
        QTest::newRow("Esc") << "Esc" << Answer::Cancel;
        QTest::newRow("close button") << "close" << Answer::Cancel;
    }
    void confirmationBoxAnswers() {
        QFETCH(QString, how);
        QFETCH(Answer, answer);
        Seen seen;
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            seen.record(box);
            AnswerBox(box, how);
        });
        QCOMPARE(dialogs.Confirm("Save Changes to \"Untitled\"?"), answer);
        QCOMPARE(seen.caption, QString("Confirm"));
        QCOMPARE(seen.text, QString("Save Changes to \"Untitled\"?"));
        QCOMPARE(seen.buttons, (QStringList{"&Cancel", "&No", "&Yes"}));
        QCOMPARE(seen.defaultButton, QString("&Yes"));
    }

    void openDialogTakesATypedNameAndOffersTheHistory() {
        TestFolder folder;
        const QString first = folder.write("first.txt", "1");
        const QString second = folder.write("second.TXT", "2");
        QStringList filters;
        QStringList offered;
        QString folderShown;
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            filters = dialog->nameFilters();
            folderShown = dialog->directory().absolutePath();
            auto* history = dialog->findChild<QComboBox*>("historyCombo");
            for (int i = 0; history != nullptr && i < history->count(); ++i)
                offered << history->itemText(i);
            // The full path is typed into the name field before Return accepts it.
            QTest::keyClicks(FileNameField(dialog), second);
            QTest::keyClick(FileNameField(dialog), Qt::Key_Return);
        });
        QCOMPARE(dialogs.GetOpenFileName(nullptr, {first, second}), second);
        QCOMPARE(filters, (QStringList{"All files (*)", "Text files (*.TXT)"}));
        // The history is offered in the order given.
        QCOMPARE(offered, (QStringList{first, second}));
        // The dialog opens in the folder of the last history entry.
        QCOMPARE(folderShown, QFileInfo(second).absolutePath());
    }

    void openDialogHistoryFillsTheNameAndMissingFilesPass() {
        TestFolder folder;
        const QString earlier = folder.write("earlier.txt", "1");
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            auto* history = dialog->findChild<QComboBox*>("historyCombo");
            history->setCurrentIndex(0);
            // Emitting textActivated by hand stands in for the user picking entry 0, which fills
            // the name field that Return then accepts.
            emit history->textActivated(history->currentText());
            QTest::keyClick(FileNameField(dialog), Qt::Key_Return);
        });
        QCOMPARE(dialogs.GetOpenFileName(nullptr, {earlier}), earlier);

        // The file need not exist: the open command refuses it with its own message.
        const QString missing = folder.path("missing.txt");
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            QTest::keyClicks(FileNameField(dialog), missing);
            QTest::keyClick(FileNameField(dialog), Qt::Key_Return);
        });
        QCOMPARE(dialogs.GetOpenFileName(nullptr, {}), missing);
    }

    void saveDialogIsPresetAndCancelGivesNothing() {
        TestFolder folder;
        const QString current = folder.path("current.txt");
        QString shownName;
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            // Read when shown: the preset field holds only the file name, not the full path.
            shownName = FileNameField(dialog)->text();
            QTest::keyClick(FileNameField(dialog), Qt::Key_Return);
        });
        QCOMPARE(dialogs.GetSaveFileName(nullptr, current), current);
        QCOMPARE(shownName, QString("current.txt"));

        WhenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        QCOMPARE(dialogs.GetSaveFileName(nullptr, current), QString());
    }

    void questionBoxAnswers_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("answer");
        // Unlike Confirm, the default here is No, so Enter answers false.
        QTest::newRow("Enter takes the default") << "Enter" << false;
        QTest::newRow("Yes") << "&Yes" << true;
        QTest::newRow("No") << "&No" << false;
        QTest::newRow("Esc") << "Esc" << false;
    }
    void questionBoxAnswers() {
        QFETCH(QString, how);
        QFETCH(bool, answer);
        Seen seen;
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            seen.record(box);
            AnswerBox(box, how);
        });
        QCOMPARE(dialogs.Question("Replace it?"), answer);
        QCOMPARE(seen.caption, QString("Confirm"));
        QCOMPARE(seen.buttons, (QStringList{"&No", "&Yes"}));
        QCOMPARE(seen.defaultButton, QString("&No"));
    }

    // Desktop programs ask before Save As replaces a file: No lets the user choose another name.
    void saveDialogAsksBeforeReplacingAFile() {
        TestFolder folder;
        const QString existing = folder.write("existing.txt", "x");
        QStringList asked;
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            // Registered before Return, because Return blocks inside the replace question until
            // the box is answered.
            WhenShown<QMessageBox>([&](QMessageBox* box) {
                asked << box->text();
                ButtonNamed(box, "&No")->click();
            });
            QTest::keyClick(FileNameField(dialog), Qt::Key_Return);
            // After No the box has closed. The dialog is reactivated and refocused before the
            // second Return so the key reaches the name field.
            dialog->activateWindow();
            FileNameField(dialog)->setFocus();
            QTRY_VERIFY(FileNameField(dialog)->hasFocus());
            // Yes takes the file.
            WhenShown<QMessageBox>([&](QMessageBox* box) {
                asked << box->text();
                ButtonNamed(box, "&Yes")->click();
            });
            QTest::keyClick(FileNameField(dialog), Qt::Key_Return);
        });
        QCOMPARE(dialogs.GetSaveFileName(nullptr, existing), existing);
        const QString question = existing + " already exists.\nDo you want to replace it?";
        QCOMPARE(asked, (QStringList{question, question}));
    }

    // No write bit at all: read-only for root too, who could write it.
    void fileDialogsRefuseAChoiceAndLetTheUserChooseAgain_data() {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("refused");
        QTest::newRow("Save As onto a read-only file") << true << "read-only file";
        QTest::newRow("Save As into a missing folder") << true << "missing folder";
        QTest::newRow("Open in a missing folder") << false << "missing folder";
    }
    void fileDialogsRefuseAChoiceAndLetTheUserChooseAgain() {
        QFETCH(bool, save);
        QFETCH(QString, refused);
        TestFolder folder;
        QString name = folder.path("missing/file.txt");
        QString message = "The folder " + folder.path("missing") + " does not exist.\nChoose another name.";
        if (refused == "read-only file") {
            name = folder.write("locked.txt", "x");
            // Clearing every write bit makes the file read-only for the owner, group and others
            // alike.
            QVERIFY(QFile::setPermissions(name, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            message = name + " is read-only.\nChoose another name.";
        }
        const QString other = folder.path("other.txt");
        Seen seen;
        bool stillShown = false;
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            // Registered before Return, since Return blocks inside the refusal box until its only
            // button is clicked.
            WhenShown<QMessageBox>([&](QMessageBox* box) {
                seen.record(box);
                box->buttons().first()->click();
            });
            // Cleared first, so a name already in the field does not join the typed one.
            FileNameField(dialog)->clear();
            QTest::keyClicks(FileNameField(dialog), name);
            QTest::keyClick(FileNameField(dialog), Qt::Key_Return);
            // The box has come and gone; the dialog waits for another name, typed as the user would once
            // the dialog has the focus again.
            stillShown = dialog->isVisible();
            dialog->activateWindow();
            FileNameField(dialog)->setFocus();
            QTRY_VERIFY(FileNameField(dialog)->hasFocus());
            FileNameField(dialog)->clear();
            QTest::keyClicks(FileNameField(dialog), other);
            QTest::keyClick(FileNameField(dialog), Qt::Key_Return);
        });
        // Both dialogs return the second, accepted name. The refused one never reaches the caller.
        QCOMPARE(save ? dialogs.GetSaveFileName(nullptr, QString()) : dialogs.GetOpenFileName(nullptr, {}),
                 other);
        QCOMPARE(seen.caption, QString("Information"));
        QCOMPARE(seen.text, message);
        QCOMPARE(seen.buttons, QStringList{"&OK"});
        QVERIFY(stillShown);
    }
};

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
