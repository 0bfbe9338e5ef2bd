// Lintaro's start-up: the command line (--help and --version answer without a display), the frame
// (which fills the screen and loads the settings), then the About box and the Options dialog (both
// hidden), the files named on the command line, and the event loop until the frame closes. Qt's own
// options (-platform and the like) still work.
#include "ui/Main.h"
#include "app/CommandLine.h"
#include "ui/About.h"
#include "ui/Guarded.h"
#include "ui/Help.h"
#include "ui/Options.h"
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTimer>

#include <cstdio>

#include <memory>

int main(int argc, char* argv[]) {
    const lintaro::CommandLine command =
        lintaro::ParseCommandLine(lintaro::ArgumentList(argc, argv), QDir::currentPath());
    if (command.action != lintaro::CommandLine::Action::Run) {
        const bool failed = command.action == lintaro::CommandLine::Action::Error;
        std::fputs(command.output.toLocal8Bit().constData(), failed ? stderr : stdout);
        return command.exitCode;
    }
    QApplication app(argc, argv);
    // The name captions the error boxes. No display name: Qt would append it to every window caption.
    QApplication::setApplicationName(QStringLiteral("Lintaro"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/lintaro/lintaro.png")));
    lintaro::SetHelpFile(QStringLiteral("LINTARO.HLP"));
    lintaro::KeepDialogStateOutOfConfiguration();

    auto frame = std::make_unique<lintaro::TFrameForm>();
    lintaro::FrameForm = frame.get();
    auto about = std::make_unique<lintaro::TAboutBox>(frame.get());
    lintaro::AboutBox = about.get();
    auto options = std::make_unique<lintaro::TOptionsDlg>(frame.get());
    lintaro::OptionsDlg = options.get();

    // Maximised, the window manager fits the frame, title bar and all, into the work area; MainSetup's
    // screen-sized geometry is what it returns to.
    frame->showMaximized();
    // Each file as File > Open opens it, once the frame is shown, so that its messages have a window.
    QTimer::singleShot(0, frame.get(), [&frame, &command] {
        for (const QString& file : command.files)
            lintaro::RunGuarded([&] { frame->OpenFile(file); });
    });
    const int exitCode = QApplication::exec();
    lintaro::OptionsDlg = nullptr;
    lintaro::AboutBox = nullptr;
    lintaro::FrameForm = nullptr;
    return exitCode;
}
