#include "SettingsFileChecks.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>

#include <sys/stat.h>

namespace {

using namespace std::string_literals;
using lintaro::CompareSettings;
using lintaro::LoadCompareSettings;

const CompareSettings DefaultSettings{400, 10, 0};

struct LoadCase {
    std::string name;
    std::string fileText;
    CompareSettings expected; // loaded from a zeroed start
    bool rangeError = false;
};

std::ostream& operator<<(std::ostream& out, const LoadCase& c) {
    return out << c.name;
}

class LoadCompareSettingsTest : public ::testing::TestWithParam<LoadCase> {
protected:
    TemporaryFolder folder;
};

TEST_P(LoadCompareSettingsTest, LoadsFieldsInOrder) {
    const auto iniFile = folder.Write("LINTARO.INI", GetParam().fileText);
    CompareSettings settings;
    if (GetParam().rangeError) {
        try {
            LoadCompareSettings(settings, iniFile);
            ADD_FAILURE() << "no range error";
        } catch (const std::range_error& error) {
            EXPECT_STREQ(error.what(), "Range check error");
        }
    } else {
        LoadCompareSettings(settings, iniFile);
    }
    EXPECT_EQ(settings, GetParam().expected);
}

std::string Lintaro(const std::string& lines) {
    return "[LINTARO]\n" + lines;
}

INSTANTIATE_TEST_SUITE_P(
    ReadingRule, LoadCompareSettingsTest,
    ::testing::Values(
        LoadCase{"hex_0x", Lintaro("SyncReach=0x190\n"), DefaultSettings},
        LoadCase{"hex_0X", Lintaro("SyncReach=0X190\nMatchReach=0X0C\n"), {400, 12, 0}},
        LoadCase{"hex_dollar", Lintaro("SyncReach=$190\nWindowOption=$FFFF\n"), {400, 10, 65535}},
        LoadCase{"letters", Lintaro("SyncReach=abc\nMatchReach=abc\n"), DefaultSettings},
        LoadCase{"empty_value", Lintaro("SyncReach=\nMatchReach=\nWindowOption=\n"), DefaultSettings},
        LoadCase{"trailing_letters", Lintaro("SyncReach=400abc\nMatchReach=5x\n"), DefaultSettings},
        LoadCase{"beyond_32_bits", Lintaro("MatchReach=2147483648\n"), DefaultSettings},
        LoadCase{"plain", Lintaro("SyncReach=3000\nMatchReach=4\nWindowOption=7\n"), {3000, 4, 7}},
        LoadCase{"zero", Lintaro("SyncReach=0\nMatchReach=0\n"), {0, 0, 0}},
        LoadCase{"signs", Lintaro("SyncReach=+5\nMatchReach=-0\n"), {5, 0, 0}},
        // Spaces and tabs around a value are dropped before the integer rule sees it.
        LoadCase{"spaces_around_value", Lintaro("SyncReach=   12\nMatchReach = 5 \n"), {12, 5, 0}},
        LoadCase{"tabs_around_name_and_value", Lintaro("\tSyncReach\t=\t12\t\n"), {12, 10, 0}},
        LoadCase{"sync_too_big", Lintaro("SyncReach=70000\nMatchReach=20\n"), {0, 0, 0}, true},
        LoadCase{"sync_negative", Lintaro("SyncReach=-1\n"), {0, 0, 0}, true},
        LoadCase{"sync_hex_negative", Lintaro("SyncReach=$FFFFFFFF\n"), {0, 0, 0}, true},
        LoadCase{
            "match_too_big", Lintaro("SyncReach=300\nMatchReach=70000\nWindowOption=1\n"), {300, 0, 0}, true},
        LoadCase{"window_too_big", Lintaro("WindowOption=65536\n"), {400, 10, 0}, true}),
    [](const auto& info) { return info.param.name; });

// Unusual or broken file contents: each loads what it can, none crashes or hangs.
INSTANTIATE_TEST_SUITE_P(
    FileFormat, LoadCompareSettingsTest,
    ::testing::Values(
        LoadCase{"empty_file", "", DefaultSettings},
        LoadCase{"other_section_only", "[Other]\nSyncReach=1\n", DefaultSettings},
        LoadCase{
            "names_ignore_case", "[lintaro]\nsyncreach=100\nMATCHREACH=20\nwindowOPTION=1\n", {100, 20, 1}},
        // The first of repeated keys and sections wins, as for a reader scanning from the top.
        LoadCase{"duplicates_first_wins",
                 Lintaro("SyncReach=100\nSyncReach=200\n[Other]\nMatchReach=1\n[LINTARO]\nSyncReach=300\n"
                         "MatchReach=20\n"),
                 {100, 20, 0}},
        // A line without "=" is no key and must not borrow the value of the line before it.
        LoadCase{"line_without_equals", Lintaro("MatchReach=5\nSyncReach\nWindowOption\n"), {400, 5, 0}},
        LoadCase{"byte_order_mark", "\xEF\xBB\xBF" + Lintaro("SyncReach=100\n"), {100, 10, 0}},
        LoadCase{"crlf", "[LINTARO]\r\nSyncReach=100\r\nMatchReach=20\r\nWindowOption=1\r\n", {100, 20, 1}},
        LoadCase{"cr_only", "[LINTARO]\rSyncReach=100\rMatchReach=20\r", {100, 20, 0}},
        LoadCase{"header_with_spaces_and_comment", " [ Lintaro ] ; compare\nSyncReach=100\n", {100, 10, 0}},
        // Only the first "=" ends the name: the value here is "5=6", which is no number.
        LoadCase{"second_equals_sign", Lintaro("MatchReach=5=6\n=7\n"), DefaultSettings},
        LoadCase{"no_final_line_break", Lintaro("SyncReach=100\nWindowOption=2"), {100, 10, 2}},
        LoadCase{"comments", "; settings\n[LINTARO]\n# reach\nSyncReach=100\n;MatchReach=1\n", {100, 10, 0}},
        LoadCase{
            "broken_section_header", "[LINTARO\nSyncReach=100\n[LINTARO]\nMatchReach=20\n", {400, 20, 0}},
        // Keys after a header without "]" belong to no section, not to the one before it.
        LoadCase{
            "broken_header_ends_section", Lintaro("MatchReach=20\n[Other\nSyncReach=100\n"), {400, 20, 0}},
        // The reader stops at a NUL byte: what follows it is not seen.
        LoadCase{"nul_byte", Lintaro("SyncReach=100\n\0MatchReach=20\n"s), {100, 10, 0}}),
    [](const auto& info) { return info.param.name; });

class LoadFromOddPlacesTest : public ::testing::Test {
protected:
    TemporaryFolder folder;
};

TEST_F(LoadFromOddPlacesTest, MissingOrNonFilePathsLoadDefaults) {
    const auto regularFile = folder.Write("plain", "[LINTARO]\nSyncReach=1\n");
    const auto fifo = folder.Path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    EXPECT_EQ(LoadFrom(folder.Path() / "missing.ini"), DefaultSettings);
    EXPECT_EQ(LoadFrom(folder.Path()), DefaultSettings);               // a folder
    EXPECT_EQ(LoadFrom(regularFile / "LINTARO.INI"), DefaultSettings); // under a regular file
    EXPECT_EQ(LoadFrom(fifo), DefaultSettings);                        // must not wait for a writer
}

TEST_F(LoadFromOddPlacesTest, BinaryGarbageLoadsDefaults) {
    std::mt19937 random(20240517);
    std::string garbage(1 << 20, '\0');
    for (char& byte : garbage)
        byte = static_cast<char>(random());
    // Garbage without NUL bytes, so that the reader parses all of it.
    std::string noNul = garbage;
    for (char& byte : noNul)
        byte = byte == '\0' ? '\n' : byte;
    EXPECT_EQ(LoadFrom(folder.Write("garbage.ini", garbage)), DefaultSettings);
    EXPECT_EQ(LoadFrom(folder.Write("garbage-no-nul.ini", noNul)), DefaultSettings);
}

} // namespace
