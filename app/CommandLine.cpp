/*
 * Turns the program's arguments into a CommandLine before any QApplication exists.
 * ParseCommandLine registers help, version and each of Qt's listed options with
 * QCommandLineParser, so those options and their values are consumed instead of being read as
 * files. A parse error, help or version returns at once with its text and exit code; otherwise
 * each positional argument becomes an absolute, cleaned path. ArgumentList supplies the argv copy,
 * program name first, that the parser expects.
 */
#include "app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>

#include <array>

namespace lintaro {

namespace {

// The options that Qt documents for QGuiApplication, QApplication and the X11 platform, which take them
// out of argv once the application object exists.
constexpr std::array QtOptionsWithValue{"platform",      "platformpluginpath",
                                        "platformtheme", "plugin",
                                        "qmljsdebugger", "qwindowgeometry",
                                        "qwindowicon",   "qwindowtitle",
                                        "session",       "style",
                                        "stylesheet",    "display",
                                        "geometry",      "title",
                                        "icon",          "name",
                                        "visual"};
// Registered without a value, so the argument after -reverse stays a file.
constexpr std::array QtFlags{"reverse", "widgetcount", "testability", "nograb", "dograb"};

const QString HelpText =
    QStringLiteral("Usage: lintaro [options] [file...]\n"
                   "Compares two plain-text files by eye.\n"
                   "\n"
                   "Each file opens in its own window. With two files open, F9 compares them at\n"
                   "once: it selects the next place where they differ in both windows.\n"
                   "\n"
                   "Options:\n"
                   "  -h, --help     Show this help and exit.\n"
                   "  -v, --version  Show the version and exit.\n"
                   "  --             End the options: every argument after it is a file, also\n"
                   "                 one whose name starts with \"-\".\n"
                   "\n"
                   "Qt's own options (-platform, -style, -geometry and the rest) work as well.\n");

// Every error exits with 2 and prints the fault after "lintaro: ", then a line break and the whole
// usage.
CommandLine Failure(const QString& fault) {
    return {CommandLine::Action::Error,
            {},
            QStringLiteral("lintaro: ") + fault + QLatin1Char('\n') + HelpText,
            2};
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments, const QString& currentFolder) {
    QCommandLineParser parser;
    // Qt's options come with one dash, so every option may: "-help" is --help, not -h -e -l -p.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    // Each takes a value, so "-style fusion" consumes "fusion" instead of leaving it as a file
    // name.
    for (const char* name : QtOptionsWithValue)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char* name : QtFlags)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    // parse, unlike process, needs no QCoreApplication and prints nothing; an unknown option or a
    // missing value makes it return false, with the reason in errorText.
    if (!parser.parse(arguments))
        return Failure(parser.errorText());
    // Help is checked first, so "-h -v" prints the help.
    if (parser.isSet(help))
        return {CommandLine::Action::Help, {}, HelpText, 0};
    if (parser.isSet(version))
        return {CommandLine::Action::Version, {}, QStringLiteral("Lintaro " LINTARO_VERSION "\n"), 0};

    CommandLine command;
    const QDir folder(currentFolder);
    for (const QString& name : parser.positionalArguments()) {
        // An empty name would stand for the folder itself.
        if (name.isEmpty())
            return Failure(QStringLiteral("An empty file name."));
        // absoluteFilePath leaves absolute names as they are; cleanPath then folds "." and "..":
        // from "/home/u/docs", "../a.txt" gives "/home/u/a.txt".
        command.files << QDir::cleanPath(folder.absoluteFilePath(name));
    }
    return command;
}

QStringList ArgumentList(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    return arguments;
}

} // namespace lintaro
