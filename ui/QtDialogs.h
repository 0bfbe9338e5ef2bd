#pragma once

#include "ui/Dialogs.h"

namespace lintaro {

// The real message boxes and file dialogs.
class QtDialogs final : public Dialogs {
public:
    void Information(const QString& text) override;
    Answer Confirm(const QString& text) override;
    bool Question(const QString& text) override;
    void ErrorBox(const QString& message) override;
    QString GetOpenFileName(QWidget* parent, const QStringList& history) override;
    QString GetSaveFileName(QWidget* parent, const QString& fileName) override;
    std::optional<FontChoice> GetFont(QWidget* parent, const FontChoice& start) override;
};

// Qt's file dialog keeps its state (last folder, sizes) in "QtProject.conf" of the user's settings
// folder. Lintaro's configuration is LINTARO.INI alone: Qt's state goes to Lintaro's cache folder instead.
// Call before the first dialog.
void KeepDialogStateOutOfConfiguration();

} // namespace lintaro
