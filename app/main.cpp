// Lintaro's start-up: the frame (which fills the screen and loads the settings), then the About box and
// the Options dialog (both hidden), then the event loop until the frame closes. The program takes no
// arguments of its own; Qt's (-platform and the like) still work.
#include "ui/Main.h"
#include "ui/About.h"
#include "ui/Help.h"
#include "ui/Options.h"
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QIcon>

#include <memory>

int main(int argc, char* argv[]) {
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
    const int exitCode = QApplication::exec();
    lintaro::OptionsDlg = nullptr;
    lintaro::AboutBox = nullptr;
    lintaro::FrameForm = nullptr;
    return exitCode;
}
