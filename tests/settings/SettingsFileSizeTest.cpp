/*
 * Checks how the settings load and save treat the size of LINTARO.INI. A file of exactly
 * LargestRead bytes is read, and its LINTARO section is rewritten while the rest of its bytes stay
 * unchanged. Larger files, including a sparse 64 GiB one, load the defaults and are left as they
 * were, byte for byte and inode for inode. A save that would push a file past the limit is refused
 * before anything is written. Each test writes the file through the fixture's TemporaryFolder and
 * checks the outcome with LoadFrom, ExpectWriteFailure, ReadBytes and EntriesOf.
 */
#include "SettingsFileChecks.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using lintaro::CompareSettings;
using ::testing::ElementsAre;

// The limit the tests probe is 1 << 20 = 1,048,576 bytes: a file of exactly this size loads, and
// one byte more does not.
constexpr std::size_t LargestRead = 1 << 20;
// This is what a load must return when the file is not read at all.
const CompareSettings DefaultSettings{400, 10, 0};
// Its values differ from DefaultSettings, so a load that returns 123, 45 and 1 shows the section
// was really read.
const std::string SettingsSection = "[LINTARO]\nSyncReach=123\nMatchReach=45\nWindowOption=1\n";

// head followed by filler lines, exactly size bytes long.
std::string Padded(const std::string& head, std::size_t size) {
    // The head comes first so the section stays at the start of the file, and the filler section
    // keeps the padding keys out of LINTARO's section.
    std::string text = head + "[Filler]\n";
    // Numbered keys are appended until the text reaches or passes size.
    for (int i = 0; text.size() < size; ++i)
        text += "Key" + std::to_string(i) + "=some value that fills the file\n";
    // This trims the overshoot, so the file is exactly size bytes and may end in the middle of a
    // line.
    text.resize(size);
    return text;
}

// Compares megabyte texts without the line diff that EXPECT_EQ would print (it takes gigabytes).
void ExpectSameBytes(const std::string& actual, const std::string& expected) {
    // The mismatch is computed only for the message: it gives the offset of the first differing
    // byte, or the shorter length when one text is a prefix of the other.
    const auto mismatch = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    EXPECT_TRUE(actual == expected) << "sizes " << actual.size() << " and " << expected.size()
                                    << ", first difference at byte " << (mismatch.first - actual.begin());
}

class SettingsFileSizeTest : public ::testing::Test {
protected:
    // This is the one path every test writes, loads and saves.
    fs::path IniFile() const { return folder.Path() / "LINTARO.INI"; }

    // The folder is made before each test and removed with its contents after it, so every test
    // starts without LINTARO.INI.
    TemporaryFolder folder;
};

TEST_F(SettingsFileSizeTest, FileOfTheLargestSizeIsReadAndSavedInPlace) {
    const std::string text = Padded(SettingsSection, LargestRead);
    folder.Write("LINTARO.INI", text);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(LoadFrom(IniFile()), (CompareSettings{123, 45, 1}));

    // Together the new values are three characters shorter than 123, 45 and 1 (two, one and none),
    // so the saved file is LargestRead - 3 bytes and stays within the limit.
    lintaro::SaveCompareSettings({1, 2, 0}, IniFile());
    ExpectSameBytes(ReadBytes(IniFile()), "[LINTARO]\nSyncReach=1\nMatchReach=2\nWindowOption=0\n" +
                                              text.substr(SettingsSection.size()));
}

TEST_F(SettingsFileSizeTest, LargerFileLoadsDefaultsAndIsNotRewritten) {
    // The sizes are one byte over the limit and twice it (2 << 20 = 2,097,152 bytes); each round
    // overwrites the same file.
    for (const std::size_t size : {LargestRead + 1, std::size_t{2} << 20}) {
        SCOPED_TRACE(size);
        const std::string text = Padded(SettingsSection, size);
        folder.Write("LINTARO.INI", text);

        EXPECT_EQ(LoadFrom(IniFile()), DefaultSettings);
        // A save over an unread file must fail rather than rewrite it from defaults. The byte
        // comparison and the folder listing then show that no partial write and no extra file were
        // left.
        ExpectWriteFailure({500, 20, 0}, IniFile());
        ExpectSameBytes(ReadBytes(IniFile()), text);
        EXPECT_THAT(EntriesOf(folder.Path()), ElementsAre("LINTARO.INI"));
    }
}

// Such a file would be ignored at the next start, so the save refuses it before writing anything.
TEST_F(SettingsFileSizeTest, SaveThatWouldPassTheLargestSizeIsRefused) {
    // This file is 10 bytes under the limit and has no LINTARO section, so adding the section's
    // lines would carry it past 1 << 20.
    const std::string text = Padded("[Other]\n", LargestRead - 10);
    folder.Write("LINTARO.INI", text);

    ExpectWriteFailure({500, 20, 0}, IniFile());
    ExpectSameBytes(ReadBytes(IniFile()), text);
}

TEST_F(SettingsFileSizeTest, SparseHugeFileIsNeitherReadNorRewritten) {
    // 64 << 30 is 64 GiB. ftruncate extends the file with a hole, so only the size that stat
    // reports grows.
    constexpr off_t Huge = off_t{64} << 30;
    folder.Write("LINTARO.INI", SettingsSection);
    {
        const int fd = ::open(IniFile().c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        // The descriptor is closed before any skip so it does not stay open when the file system
        // refuses the size.
        const bool grown = ::ftruncate(fd, Huge) == 0;
        ::close(fd);
        if (!grown)
            GTEST_SKIP() << "this file system holds no sparse file of " << Huge << " bytes";
    }
    // The inode number is compared afterwards: renaming a new file over this one would change it
    // even if the bytes read back the same.
    struct stat before {};
    ASSERT_EQ(::stat(IniFile().c_str(), &before), 0);

    EXPECT_EQ(LoadFrom(IniFile()), DefaultSettings);
    ExpectWriteFailure({500, 20, 0}, IniFile());

    struct stat after {};
    ASSERT_EQ(::stat(IniFile().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, Huge);
    // Only the head is read back, since the rest of the 64 GiB is the hole.
    std::string head(SettingsSection.size(), '\0');
    std::ifstream(IniFile(), std::ios::binary).read(head.data(), static_cast<std::streamsize>(head.size()));
    EXPECT_EQ(head, SettingsSection);
    EXPECT_THAT(EntriesOf(folder.Path()), ElementsAre("LINTARO.INI"));
}

} // namespace
