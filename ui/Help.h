#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QTextBrowser;

namespace lintaro {

// The program's help file name, set once at start-up ("LINTARO.HLP").
void SetHelpFile(const QString& name);
QString HelpFile();

// Where the help file is looked for: the installed data folder beside the program
// (<prefix>/bin/../share/lintaro) and, for a program run from its build folder, its own folder.
QStringList HelpFolders();

// A simple help viewer: the help file (HTML) in a browser window.
class THelpViewer : public QDialog {
    Q_OBJECT
public:
    explicit THelpViewer(QWidget* parent = nullptr);

    // Shows the help file at its contents; a missing file is reported in the window, by name.
    void ShowContents();

    QTextBrowser* const Browser;
};

} // namespace lintaro
