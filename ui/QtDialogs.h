#pragma once

#include "ui/Dialogs.h"

namespace lintaro {

// The real message boxes and file dialogs.
class QtDialogs final : public Dialogs {
public:
    void information(const QString& text) override;
    Answer confirm(const QString& text) override;
    bool question(const QString& text) override;
    void errorBox(const QString& message) override;
    QString getOpenFileName(QWidget* parent, const QStringList& history) override;
    QString getSaveFileName(QWidget* parent, const QString& fileName) override;
    std::optional<FontChoice> getFont(QWidget* parent, const FontChoice& start) override;
};

// Qt's file dialog keeps its state (last folder, sizes) in "QtProject.conf" of the user's settings
// folder. Lintaro's configuration is LINTARO.INI alone: Qt's state goes to Lintaro's cache folder instead.
// Call before the first dialog.
void KeepDialogStateOutOfConfiguration();

} // namespace lintaro
