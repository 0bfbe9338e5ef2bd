/*
 * Saves fixed settings into hand-edited files and compares the bytes afterwards, so that a save is
 * seen to keep comments, spacing, letter case, line breaks, other sections and the bytes after a
 * NUL byte. Each table case writes its before text, saves SavedSettings and expects the after text
 * exactly, then loads the file back to confirm it still reads as those values. A separate test
 * shows that saving the values already stored leaves the file byte for byte unchanged.
 */
#include "SettingsFileChecks.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;
using lintaro::CompareSettings;

// Each value differs from the defaults 400, 10 and 0, so every key line in an after text must
// either change or be added.
const CompareSettings SavedSettings{500, 20, 1};

// A hand-edited settings file before and after saving SavedSettings: only the value of each key's first line
// changes, a missing key joins the first LINTARO section after its last key line, and a missing section
// goes to the end.
struct LayoutCase {
    std::string name;
    // The file's bytes before the save; cases holding a NUL byte build them with the s literal
    // suffix, since a plain literal would end at the NUL.
    std::string before;
    // The exact bytes expected afterwards, so a changed line break, space or key order fails the
    // comparison.
    std::string after;
};

// Gives the case name in failure output instead of the whole file text.
std::ostream& operator<<(std::ostream& out, const LayoutCase& c) {
    return out << c.name;
}

class SettingsFileLayoutTest : public ::testing::TestWithParam<LayoutCase> {
protected:
    TemporaryFolder folder;
};

// The byte comparison checks the layout rule, and the load checks that the saved text still parses
// back to SavedSettings under the reader's own rules.
TEST_P(SettingsFileLayoutTest, SaveChangesOnlyTheKeysLines) {
    const auto iniFile = folder.Write("LINTARO.INI", GetParam().before);
    lintaro::SaveCompareSettings(SavedSettings, iniFile);

    EXPECT_EQ(ReadBytes(iniFile), GetParam().after);
    EXPECT_EQ(LoadFrom(iniFile), SavedSettings);
}

// In lines_without_equals the only real key is MatchReach, so it changes in place and the missing
// SyncReach and WindowOption follow it as the section's last key line, while the lines without "="
// keep their places. In repeated_section the second section holds MatchReach and gets the new
// value there, while WindowOption joins the first section after SyncReach. In spaces_and_tabs only
// the value changes and the spaces and tabs around it stay, so "WindowOption =  " becomes
// "WindowOption =  1".
INSTANTIATE_TEST_SUITE_P(
    HandEdited, SettingsFileLayoutTest,
    ::testing::Values(
        LayoutCase{"empty_file", "", "[LINTARO]\nSyncReach=500\nMatchReach=20\nWindowOption=1\n"},
        LayoutCase{"all_keys_present", "[LINTARO]\nSyncReach=1\nMatchReach=2\nWindowOption=0\n",
                   "[LINTARO]\nSyncReach=500\nMatchReach=20\nWindowOption=1\n"},
        LayoutCase{"comments_after_last_key", "; mine\n[LINTARO]\nSyncReach=1\n; reach\n# end\n",
                   "; mine\n[LINTARO]\nSyncReach=500\nMatchReach=20\nWindowOption=1\n; reach\n# end\n"},
        // Commented-out keys are no keys: the new lines go straight after the header.
        LayoutCase{
            "commented_keys", "[LINTARO]\n;SyncReach=1\n  #MatchReach=2\n",
            "[LINTARO]\nSyncReach=500\nMatchReach=20\nWindowOption=1\n;SyncReach=1\n  #MatchReach=2\n"},
        LayoutCase{"lines_without_equals", "[LINTARO]\nSyncReach\nnote to self\nMatchReach=2\nWindowOption\n",
                   "[LINTARO]\nSyncReach\nnote to self\nMatchReach=20\nSyncReach=500\nWindowOption=1\n"
                   "WindowOption\n"},
        LayoutCase{"crlf", "[LINTARO]\r\nSyncReach=1\r\n",
                   "[LINTARO]\r\nSyncReach=500\r\nMatchReach=20\r\nWindowOption=1\r\n"},
        // A new line takes the line break of the line it follows.
        LayoutCase{"mixed_line_ends", "[Other]\r\nA=1\r\n[LINTARO]\nSyncReach=1\r\nMatchReach=2\n[Last]\r\n",
                   "[Other]\r\nA=1\r\n[LINTARO]\nSyncReach=500\r\nMatchReach=20\nWindowOption=1\n[Last]\r\n"},
        LayoutCase{"cr_line_ends", "[LINTARO]\rSyncReach=1\rMatchReach=2\r",
                   "[LINTARO]\rSyncReach=500\rMatchReach=20\rWindowOption=1\r"},
        LayoutCase{"blank_lines", "\n[LINTARO]\n\nSyncReach=1\n\n\nMatchReach=2\n\n",
                   "\n[LINTARO]\n\nSyncReach=500\n\n\nMatchReach=20\nWindowOption=1\n\n"},
        LayoutCase{"spaces_and_tabs",
                   "[LINTARO]\n  SyncReach = 400  \n\tMatchReach\t=\t2\t\nWindowOption =  \n",
                   "[LINTARO]\n  SyncReach = 500  \n\tMatchReach\t=\t20\t\nWindowOption =  1\n"},
        LayoutCase{"header_with_spaces_and_comment", " [ LINTARO ] ; compare\nSyncReach=1\n",
                   " [ LINTARO ] ; compare\nSyncReach=500\nMatchReach=20\nWindowOption=1\n"},
        LayoutCase{"repeated_key", "[LINTARO]\nSyncReach=1\nSyncReach=2\n",
                   "[LINTARO]\nSyncReach=500\nSyncReach=2\nMatchReach=20\nWindowOption=1\n"},
        // The key found in the second section is changed there; a missing key joins the first section.
        LayoutCase{
            "repeated_section", "[LINTARO]\nSyncReach=1\n[Other]\nMatchReach=9\n[LINTARO]\nMatchReach=2\n",
            "[LINTARO]\nSyncReach=500\nWindowOption=1\n[Other]\nMatchReach=9\n[LINTARO]\nMatchReach=20\n"},
        LayoutCase{"other_sections_around",
                   "[Before]\nSyncReach=7\n\n[LINTARO]\nMatchReach=2\n\n[After]\nWindowOption=8\n",
                   "[Before]\nSyncReach=7\n\n[LINTARO]\nMatchReach=20\nSyncReach=500\nWindowOption=1\n\n"
                   "[After]\nWindowOption=8\n"},
        LayoutCase{"section_missing", "[Other]\nA=1\n",
                   "[Other]\nA=1\n[LINTARO]\nSyncReach=500\nMatchReach=20\nWindowOption=1\n"},
        LayoutCase{
            "section_missing_crlf", "; mine\r\n[Other]\r\nA=1\r\n",
            "; mine\r\n[Other]\r\nA=1\r\n[LINTARO]\r\nSyncReach=500\r\nMatchReach=20\r\nWindowOption=1\r\n"},
        LayoutCase{"section_missing_no_final_line_break", "[Other]\nA=1",
                   "[Other]\nA=1\n[LINTARO]\nSyncReach=500\nMatchReach=20\nWindowOption=1\n"},
        LayoutCase{"no_final_line_break", "[LINTARO]\r\nSyncReach=1",
                   "[LINTARO]\r\nSyncReach=500\r\nMatchReach=20\r\nWindowOption=1\r\n"},
        LayoutCase{"byte_order_mark", "\xEF\xBB\xBF[LINTARO]\r\nSyncReach=1\r\n",
                   "\xEF\xBB\xBF[LINTARO]\r\nSyncReach=500\r\nMatchReach=20\r\nWindowOption=1\r\n"},
        LayoutCase{"byte_order_mark_only", "\xEF\xBB\xBF",
                   "\xEF\xBB\xBF[LINTARO]\nSyncReach=500\nMatchReach=20\nWindowOption=1\n"},
        LayoutCase{"other_case", "[lintaro]\nsyncreach=1\nMATCHREACH=2\n",
                   "[lintaro]\nsyncreach=500\nMATCHREACH=20\nWindowOption=1\n"},
        // Keys after a header without "]" belong to no section.
        LayoutCase{"broken_header", "[LINTARO]\nSyncReach=1\n[Broken\nMatchReach=2\n",
                   "[LINTARO]\nSyncReach=500\nMatchReach=20\nWindowOption=1\n[Broken\nMatchReach=2\n"},
        // The reader stops at a NUL byte, so new lines go before it and the bytes after it stay.
        LayoutCase{"nul_byte", "[LINTARO]\nSyncReach=1\n\0MatchReach=2\n"s,
                   "[LINTARO]\nSyncReach=500\nMatchReach=20\nWindowOption=1\n\0MatchReach=2\n"s},
        LayoutCase{"nul_byte_section_missing", "[Other]\nA=1\0[LINTARO]\n"s,
                   "[Other]\nA=1\n[LINTARO]\nSyncReach=500\nMatchReach=20\nWindowOption=1\n\0[LINTARO]\n"s}),
    [](const auto& info) { return info.param.name; });

// The text mixes CRLF and LF, has a lower-case header with a trailing space, spaced and lower-case
// keys, a second LINTARO section holding WindowOption, and no final line break; since every stored
// value already equals the saved one, nothing may be rewritten or added.
TEST(SettingsFileLayout, SavingTheSameValuesKeepsTheFile) {
    const TemporaryFolder folder;
    const std::string text =
        "; mine\r\n[lintaro] \r\n SyncReach = 400\r\nmatchreach=10\n\n[LINTARO]\nWindowOption=0";
    const auto iniFile = folder.Write("LINTARO.INI", text);
    lintaro::SaveCompareSettings({400, 10, 0}, iniFile);
    // Compared with the exact original text, so any rewritten case, spacing or line break makes
    // this fail.
    EXPECT_EQ(ReadBytes(iniFile), text);
}

} // namespace
