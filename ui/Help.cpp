/*
 * Locates and shows the HTML help file. The file name lives in a function-local static that
 * SetHelpFile sets. FindHelpFile tries the folders of HelpFolders in order and takes the first
 * that holds a regular file with that name. The viewer opens that file at its "contents" anchor
 * or, when none is found, lists the folders it searched.
 */
#include "ui/Help.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace lintaro {
namespace {

QString& HelpFileName() {
    // A function-local static, created on first use, so it exists before any other code reads it.
    static QString name;
    return name;
}

QString FindHelpFile() {
    for (const QString& folder : HelpFolders()) {
        const QFileInfo file(QDir(folder), HelpFile());
        // Only a regular file counts; a folder with the same name is passed over.
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return {};
}

} // namespace

void SetHelpFile(const QString& name) {
    HelpFileName() = name;
}

QString HelpFile() {
    return HelpFileName();
}

QStringList HelpFolders() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    // cleanPath resolves the "..", so the folder listed in the not-found text reads as a plain
    // path.
    return {QDir::cleanPath(programFolder + QStringLiteral("/../share/lintaro")), programFolder};
}

THelpViewer::THelpViewer(QWidget* parent) : QDialog(parent), Browser(new QTextBrowser(this)) {
    setWindowTitle(tr("Lintaro Help"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Browser);
    resize(720, 640);
}

void THelpViewer::ShowContents() {
    const QString file = FindHelpFile();
    if (file.isEmpty()) {
        Browser->setPlainText(tr("Cannot find the help file \"%1\".\n\nLooked in:\n%2")
                                  .arg(HelpFile(), HelpFolders().join(u'\n')));
    } else {
        QUrl contents = QUrl::fromLocalFile(file);
        // Opens at the element with the anchor "contents" rather than at the top of the page.
        contents.setFragment(QStringLiteral("contents"));
        Browser->setSource(contents, QTextDocument::HtmlResource);
    }
    show();
    raise();
    activateWindow();
}

} // namespace lintaro
