#include "ui/QtDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>

#include <initializer_list>
#include <utility>

namespace lintaro {
namespace {

// "*" rather than "*.*": on Linux many text files (README, Makefile) have no dot in their name.
// Qt matches these patterns without regard to case, so "*.TXT" also lists "notes.txt".
const QStringList DocumentFilters{QStringLiteral("All files (*)"), QStringLiteral("Text files (*.TXT)")};

QWidget* BoxParent() {
    return QApplication::activeWindow();
}

// Qt's own dialog rather than the desktop's: only it can carry the drop-down of opened names, and it
// behaves the same on every desktop.
void PrepareFileDialog(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(DocumentFilters);
    dialog.selectNameFilter(DocumentFilters.first());
}

// Adds a "History" drop-down below the file type; choosing an entry puts that file in the name field.
void AddHistoryDropDown(QFileDialog& dialog, const QStringList& history) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (grid == nullptr || history.isEmpty())
        return;
    auto* combo = new QComboBox(&dialog);
    combo->setObjectName(QStringLiteral("historyCombo"));
    combo->addItems(history);
    combo->setCurrentIndex(-1);
    auto* label = new QLabel(QObject::tr("&History:"), &dialog);
    label->setBuddy(combo);
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(combo, row, 1);
    QObject::connect(combo, &QComboBox::textActivated, &dialog, [&dialog](const QString& name) {
        dialog.selectFile(name);
        // selectFile() leaves the name field empty while the new folder is still being read.
        if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            field->setText(QFileInfo(name).fileName());
    });
}

// The sixteen colours a text colour is chosen from, as in the classic font dialogs.
const std::pair<const char*, QColor> TextColors[] = {
    {QT_TRANSLATE_NOOP("Lintaro", "Black"), QColor(0, 0, 0)},
    {QT_TRANSLATE_NOOP("Lintaro", "Maroon"), QColor(128, 0, 0)},
    {QT_TRANSLATE_NOOP("Lintaro", "Green"), QColor(0, 128, 0)},
    {QT_TRANSLATE_NOOP("Lintaro", "Olive"), QColor(128, 128, 0)},
    {QT_TRANSLATE_NOOP("Lintaro", "Navy"), QColor(0, 0, 128)},
    {QT_TRANSLATE_NOOP("Lintaro", "Purple"), QColor(128, 0, 128)},
    {QT_TRANSLATE_NOOP("Lintaro", "Teal"), QColor(0, 128, 128)},
    {QT_TRANSLATE_NOOP("Lintaro", "Gray"), QColor(128, 128, 128)},
    {QT_TRANSLATE_NOOP("Lintaro", "Silver"), QColor(192, 192, 192)},
    {QT_TRANSLATE_NOOP("Lintaro", "Red"), QColor(255, 0, 0)},
    {QT_TRANSLATE_NOOP("Lintaro", "Lime"), QColor(0, 255, 0)},
    {QT_TRANSLATE_NOOP("Lintaro", "Yellow"), QColor(255, 255, 0)},
    {QT_TRANSLATE_NOOP("Lintaro", "Blue"), QColor(0, 0, 255)},
    {QT_TRANSLATE_NOOP("Lintaro", "Fuchsia"), QColor(255, 0, 255)},
    {QT_TRANSLATE_NOOP("Lintaro", "Aqua"), QColor(0, 255, 255)},
    {QT_TRANSLATE_NOOP("Lintaro", "White"), QColor(255, 255, 255)},
};

// Adds a colour drop-down to the font dialog's effects (Qt's dialog has underline and strikeout only).
QComboBox* AddColorDropDown(QFontDialog& dialog, const QColor& start) {
    auto* combo = new QComboBox(&dialog);
    combo->setObjectName(QStringLiteral("colorCombo"));
    for (const auto& [name, color] : TextColors) {
        QPixmap swatch(16, 16);
        swatch.fill(color);
        combo->addItem(QIcon(swatch), QCoreApplication::translate("Lintaro", name), color);
    }
    int current = combo->findData(start);
    if (current < 0) {
        // A colour of the user's own stays on offer.
        QPixmap swatch(16, 16);
        swatch.fill(start);
        combo->addItem(QIcon(swatch), start.name(), start);
        current = combo->count() - 1;
    }
    combo->setCurrentIndex(current);

    auto* label = new QLabel(QObject::tr("Colo&r:"), &dialog);
    label->setBuddy(combo);
    // The effects box is the one holding the underline and strikeout check boxes.
    for (auto* box : dialog.findChildren<QGroupBox*>()) {
        if (box->findChild<QCheckBox*>() == nullptr || box->layout() == nullptr)
            continue;
        box->layout()->addWidget(label);
        box->layout()->addWidget(combo);
        return combo;
    }
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(combo, row, 1);
    }
    return combo;
}

// A file that nobody may write (no write bit, which stops even root here) or that this user may not write.
bool IsReadOnlyFile(const QString& name) {
    const QFileInfo file(name);
    const QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return file.isFile() && (!(file.permissions() & anyWrite) || !file.isWritable());
}

// The folder of a chosen file must exist (the file itself need not).
QString MissingFolder(const QString& name) {
    const QDir folder = QFileInfo(name).absoluteDir();
    return folder.exists()
               ? QString()
               : QObject::tr("The folder %1 does not exist.\nChoose another name.").arg(folder.path());
}

// The Save dialog does not return read-only files.
QString ReadOnly(const QString& name) {
    return IsReadOnlyFile(name) ? QObject::tr("%1 is read-only.\nChoose another name.").arg(name) : QString();
}

// A file dialog that refuses some choices: it says why and lets the user choose again. A Save dialog also
// asks before an existing file is chosen to be replaced; No lets the user choose again.
class CheckingFileDialog final : public QFileDialog {
public:
    using Refusal = QString (*)(const QString& chosen);

    CheckingFileDialog(QWidget* parent, const QString& caption, Dialogs& boxes,
                       std::initializer_list<Refusal> refusals)
        : QFileDialog(parent, caption), boxes(boxes), refusals(refusals) {}

    void accept() override {
        const QStringList chosen = selectedFiles();
        if (chosen.isEmpty())
            return QFileDialog::accept();
        for (const Refusal refusal : refusals) {
            const QString reason = refusal(chosen.first());
            if (!reason.isEmpty()) {
                boxes.Information(reason);
                return;
            }
        }
        if (acceptMode() == QFileDialog::AcceptSave && QFileInfo::exists(chosen.first()) &&
            !boxes.Question(
                QObject::tr("%1 already exists.\nDo you want to replace it?").arg(chosen.first())))
            return;
        QFileDialog::accept();
    }

private:
    Dialogs& boxes;
    QList<Refusal> refusals;
};

QString ChosenFile(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

void QtDialogs::Information(const QString& text) {
    QMessageBox box(QMessageBox::Information, QObject::tr("Information"), text, QMessageBox::NoButton,
                    BoxParent());
    box.setDefaultButton(box.addButton(QObject::tr("&OK"), QMessageBox::AcceptRole));
    box.exec();
}

Answer QtDialogs::Confirm(const QString& text) {
    QMessageBox box(QMessageBox::Question, QObject::tr("Confirm"), text, QMessageBox::NoButton, BoxParent());
    QPushButton* yes = box.addButton(QObject::tr("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QObject::tr("&No"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QObject::tr("&Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (box.clickedButton() == no)
        return Answer::No;
    return Answer::Cancel;
}

bool QtDialogs::Question(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QObject::tr("Confirm"), text, QMessageBox::NoButton, BoxParent());
    QPushButton* yes = box.addButton(QObject::tr("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QObject::tr("&No"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void QtDialogs::ErrorBox(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), message + u'.',
                    QMessageBox::Ok, BoxParent());
    box.exec();
}

void KeepDialogStateOutOfConfiguration() {
    const QString cache =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/lintaro");
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, cache);
}

QString QtDialogs::GetOpenFileName(QWidget* parent, const QStringList& history) {
    CheckingFileDialog dialog(parent, QObject::tr("Open"), *this, {MissingFolder});
    PrepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The folder must exist, the file need not: a missing file is refused by the open command itself.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The second file of a comparison usually lies beside the first.
    if (!history.isEmpty())
        dialog.setDirectory(QFileInfo(history.last()).absolutePath());
    AddHistoryDropDown(dialog, history);
    return ChosenFile(dialog);
}

QString QtDialogs::GetSaveFileName(QWidget* parent, const QString& fileName) {
    CheckingFileDialog dialog(parent, QObject::tr("Save As"), *this, {MissingFolder, ReadOnly});
    PrepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's own question would bypass the dialog seam: the checking dialog asks instead.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    return ChosenFile(dialog);
}

std::optional<FontChoice> QtDialogs::GetFont(QWidget* parent, const FontChoice& start) {
    QFontDialog dialog(start.font, parent);
    // Qt's own dialog: the desktop's would have no place for the colour.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    QComboBox* colors = AddColorDropDown(dialog, start.color);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return FontChoice{dialog.selectedFont(), colors->currentData().value<QColor>()};
}

} // namespace lintaro
