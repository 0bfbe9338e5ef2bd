#pragma once

#include <QString>
#include <QStringList>

namespace lintaro {

// What the command line asks for: `lintaro [options] [file...]`.
struct CommandLine {
    enum class Action {
        Run,     // open `files`, each in its own window (none: start empty)
        Help,    // print `output` to standard output, exit with `exitCode` (0)
        Version, // likewise
        Error,   // print `output` (the fault, then the usage) to standard error, exit with `exitCode` (2)
    };
    Action action = Action::Run;
    // Absolute and clean (no "." or ".." parts, symbolic links left as they are), in the order given.
    QStringList files;
    QString output;
    int exitCode = 0;
};

// Reads `arguments` (the program's name first, as in argv) without any QCoreApplication: -h/--help,
// -v/--version, "--" ending the options, and every other argument a file, relative ones taken from
// `currentFolder`. Qt's own options (-platform X, -style X, -reverse, ...), which QApplication takes out
// of argv itself, are passed over with their values. Options may also be written with one dash ("-help")
// or with their value after "=" ("-style=fusion").
CommandLine ParseCommandLine(const QStringList& arguments, const QString& currentFolder);

// argv as ParseCommandLine takes it, each argument decoded as the system encodes file names.
QStringList ArgumentList(int argc, const char* const* argv);

} // namespace lintaro
