#pragma once

#include "ui/Dialogs.h"

namespace lintaro {

// The real message boxes and file dialogs.
class QtDialogs final : public Dialogs {
public:
    void information(const QString& text) override;
    Answer confirm(const QString& text) override;
    void errorBox(const QString& message) override;
    QString getOpenFileName(QWidget* parent, const QStringList& history) override;
    QString getSaveFileName(QWidget* parent, const QString& fileName) override;
    std::optional<FontChoice> getFont(QWidget* parent, const FontChoice& start) override;
};

} // namespace lintaro
