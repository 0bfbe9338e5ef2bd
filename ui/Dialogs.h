#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace lintaro {

// The answer of the confirmation box; Esc and the box's close button give Cancel.
enum class Answer { Yes, No, Cancel };

// A font with the colour its text is drawn in.
struct FontChoice {
    QFont font;
    QColor color;
};

// Every message box and file dialog the windows show goes through this seam, so that tests can answer
// them without a person. The real implementation uses QMessageBox and QFileDialog.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Information box: caption "Information", one "&OK" button.
    virtual void Information(const QString& text) = 0;
    // Confirmation box: caption "Confirm", "&Yes" (default), "&No", "&Cancel".
    virtual Answer Confirm(const QString& text) = 0;
    // A question before something that cannot be undone: caption "Confirm", "&Yes" and "&No" (the
    // default, also Esc and the close button). True for Yes.
    virtual bool Question(const QString& text) = 0;
    // The error box for a failure: the message followed by ".", caption the application name, stop
    // icon, one OK button.
    virtual void ErrorBox(const QString& message) = 0;
    // The Open dialog; `history` lists the names opened so far, offered in a drop-down. Empty when
    // cancelled.
    virtual QString GetOpenFileName(QWidget* parent, const QStringList& history) = 0;
    // The Save dialog, preset with `fileName`. Empty when cancelled.
    virtual QString GetSaveFileName(QWidget* parent, const QString& fileName) = 0;
    // The font dialog, starting from `start`, with effects: underline, strikeout and colour. Empty when
    // cancelled.
    virtual std::optional<FontChoice> GetFont(QWidget* parent, const FontChoice& start) = 0;
};

// The dialogs in use: the real ones unless a test installed its own.
Dialogs& CurrentDialogs();
// Installs `dialogs` (not owned) for everything shown from now on; nullptr restores the real ones.
void InstallDialogs(Dialogs* dialogs);

} // namespace lintaro
