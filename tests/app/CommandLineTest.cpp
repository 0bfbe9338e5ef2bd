// The command line, read before any QApplication exists (this binary has none): files made absolute,
// help, version, faults with the usage, "--", and Qt's own options passed over.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <ostream>
#include <string>
#include <vector>

using lintaro::CommandLine;
using Action = CommandLine::Action;

namespace {

// The working folder given to ParseCommandLine. Each relative name in the table is expected to be
// made absolute against it, so "c.txt" becomes Here followed by "/c.txt".
const QString Here = QStringLiteral("/home/ann/work");

// Qt's options not named in the other cases, each with a value where it takes one.
const QStringList EveryOtherQtOption =
    QStringLiteral(
        "-platformpluginpath /p -plugin evdevtouch -qwindowtitle T -qwindowicon i -stylesheet s.qss "
        "-widgetcount -testability -nograb -dograb -title T -icon i -name n -visual 32 "
        "-qmljsdebugger=port:1234")
        .split(' ');

// One row of the table: name labels the test instance, arguments follow the program name, and
// files lists the expected absolute names, which are empty unless the action is Run.
struct Case {
    std::string name;
    QStringList arguments; // after the program's name
    Action action;
    QStringList files;
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class CommandLineCases : public testing::TestWithParam<Case> {};

TEST_P(CommandLineCases, ActionAndFiles) {
    const Case& c = GetParam();
    const CommandLine command = lintaro::ParseCommandLine(QStringList{"lintaro"} + c.arguments, Here);
    EXPECT_EQ(command.action, c.action);
    EXPECT_EQ(command.files, c.files);
    // Each row also checks the exit code and output that go with the action: only Error exits with
    // 2, and only Run prints nothing, since help, version and faults all produce text.
    EXPECT_EQ(command.exitCode, c.action == Action::Error ? 2 : 0);
    EXPECT_EQ(command.output.isEmpty(), c.action == Action::Run);
}

// The last argument names each instance after its row, so names must stay unique and use only
// letters, digits and underscores. Among the rows, help_among_files shows that help wins over
// files before it, while dash_dash_then_help shows that after "--" the same words become files.
// relative_name_cleaned shows that ".." may climb above Here.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineCases,
    testing::Values(
        Case{"none", {}, Action::Run, {}}, Case{"one_file", {"/tmp/a.txt"}, Action::Run, {"/tmp/a.txt"}},
        Case{"two_files", {"/tmp/a.txt", "/tmp/b.txt"}, Action::Run, {"/tmp/a.txt", "/tmp/b.txt"}},
        Case{"three_files_in_order",
             {"c.txt", "/tmp/a.txt", "b.txt"},
             Action::Run,
             {"/home/ann/work/c.txt", "/tmp/a.txt", "/home/ann/work/b.txt"}},
        Case{"relative_name", {"notes/a.txt"}, Action::Run, {"/home/ann/work/notes/a.txt"}},
        Case{"relative_name_cleaned", {"./x/../../b.txt"}, Action::Run, {"/home/ann/b.txt"}},
        Case{"absolute_name_cleaned", {"/tmp//x/./a.txt"}, Action::Run, {"/tmp/x/a.txt"}},
        Case{"name_with_spaces", {"my notes.txt"}, Action::Run, {"/home/ann/work/my notes.txt"}},
        Case{"help", {"--help"}, Action::Help, {}}, Case{"help_short", {"-h"}, Action::Help, {}},
        Case{"help_one_dash", {"-help"}, Action::Help, {}},
        Case{"help_among_files", {"a.txt", "-h"}, Action::Help, {}},
        Case{"version", {"--version"}, Action::Version, {}},
        Case{"version_short", {"-v"}, Action::Version, {}},
        Case{"unknown_option", {"--frobnicate"}, Action::Error, {}},
        Case{"unknown_short_option", {"-x", "a.txt"}, Action::Error, {}},
        Case{"short_options_do_not_combine", {"-hv"}, Action::Error, {}},
        Case{"help_with_a_value", {"--help=yes"}, Action::Error, {}},
        Case{"qt_option_without_its_value", {"a.txt", "-platform"}, Action::Error, {}},
        Case{"empty_name", {""}, Action::Error, {}},
        Case{"dash_dash_ends_options", {"--", "-dash.txt"}, Action::Run, {"/home/ann/work/-dash.txt"}},
        Case{"dash_dash_then_help",
             {"a.txt", "--", "--help", "-v"},
             Action::Run,
             {"/home/ann/work/a.txt", "/home/ann/work/--help", "/home/ann/work/-v"}},
        Case{"lone_dash_is_a_file", {"-"}, Action::Run, {"/home/ann/work/-"}},
        Case{"qt_platform", {"-platform", "offscreen", "a.txt"}, Action::Run, {"/home/ann/work/a.txt"}},
        Case{"qt_options_mixed_in",
             {"-style", "fusion", "a.txt", "-reverse", "-display", ":1", "b.txt", "-geometry", "640x480+0+0",
              "-qwindowgeometry", "100x100", "-session", "s1", "-platformtheme", "gtk3"},
             Action::Run,
             {"/home/ann/work/a.txt", "/home/ann/work/b.txt"}},
        Case{"qt_options_with_equals",
             {"-style=fusion", "--platform=xcb", "a.txt"},
             Action::Run,
             {"/home/ann/work/a.txt"}},
        Case{"qt_options_the_rest",
             EveryOtherQtOption + QStringList{"a.txt"},
             Action::Run,
             {"/home/ann/work/a.txt"}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// A full path as the first argument checks that the usage calls the program lintaro instead of
// repeating that path.
TEST(CommandLine, HelpShowsTheUsage) {
    const CommandLine command = lintaro::ParseCommandLine({"/usr/bin/lintaro", "--help"}, Here);
    EXPECT_TRUE(command.output.startsWith("Usage: lintaro [options] [file...]\n"))
        << command.output.toStdString();
    EXPECT_TRUE(command.output.contains("its own window")) << command.output.toStdString();
    EXPECT_TRUE(command.output.contains("F9")) << command.output.toStdString();
    EXPECT_TRUE(command.output.endsWith('\n'));
}

TEST(CommandLine, VersionIsTheProjectVersion) {
    const CommandLine command = lintaro::ParseCommandLine({"lintaro", "-v"}, Here);
    // PROJECT_VERSION must expand to a string literal, as it is joined with the literals around it
    // at compile time.
    EXPECT_EQ(command.output, QStringLiteral("Lintaro " PROJECT_VERSION "\n"));
}

// Each fault is one line naming the problem and then the usage. An unknown long option is quoted
// without its dashes, and a Qt option missing its value is quoted as given.
TEST(CommandLine, FaultThenUsage) {
    const CommandLine unknown = lintaro::ParseCommandLine({"lintaro", "--frobnicate"}, Here);
    EXPECT_TRUE(unknown.output.startsWith("lintaro: Unknown option 'frobnicate'.\nUsage: lintaro [options]"))
        << unknown.output.toStdString();
    const CommandLine missing = lintaro::ParseCommandLine({"lintaro", "-platform"}, Here);
    EXPECT_TRUE(missing.output.startsWith("lintaro: Missing value after '-platform'.\nUsage:"))
        << missing.output.toStdString();
    const CommandLine empty = lintaro::ParseCommandLine({"lintaro", ""}, Here);
    EXPECT_TRUE(empty.output.startsWith("lintaro: An empty file name.\nUsage:"))
        << empty.output.toStdString();
}

// As the file dialog returns names: a symbolic link in the path stays as it is.
TEST(CommandLine, LinksAreNotResolved) {
    // /proc/self/cwd is itself a symbolic link, so the file must come back under that very path,
    // not the folder it points to.
    const CommandLine command = lintaro::ParseCommandLine({"lintaro", "a.txt"}, "/proc/self/cwd");
    EXPECT_EQ(command.files, QStringList{"/proc/self/cwd/a.txt"});
}

TEST(CommandLine, ArgumentListDecodesArgv) {
    const char* const argv[] = {"lintaro",
                                "gr\xc3\xb6\xc3\x9f"
                                "e.txt",
                                "-v"};
    // The name reaches argv as raw UTF-8 bytes, so equality with QString::fromUtf8 shows that
    // ArgumentList decodes argv as UTF-8.
    EXPECT_EQ(lintaro::ArgumentList(3, argv), (QStringList{"lintaro", QString::fromUtf8("größe.txt"), "-v"}));
    // ArgumentList must work without a QCoreApplication, and this checks that none was created
    // along the way.
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

} // namespace
