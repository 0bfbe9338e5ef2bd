#include "CompareSettingsOperators.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using lintaro::CompareSettings;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

CompareSettings LoadFrom(const fs::path& iniFile) {
    CompareSettings settings;
    lintaro::LoadCompareSettings(settings, iniFile);
    return settings;
}

void ExpectWriteFailure(const CompareSettings& settings, const fs::path& iniFile) {
    try {
        lintaro::SaveCompareSettings(settings, iniFile);
        ADD_FAILURE() << "the save reported success";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Unable to write to LINTARO.INI");
    }
}

std::vector<std::string> EntriesOf(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Makes writes past limit bytes fail with EFBIG in this process, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        active_ = ::getrlimit(RLIMIT_FSIZE, &saved_) == 0;
        rlimit lowered = saved_;
        lowered.rlim_cur = limit;
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        active_ = active_ && ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Active() const { return active_; }

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

class SaveCompareSettingsTest : public ::testing::Test {
protected:
    fs::path IniFile() const { return folder.Path() / "LINTARO.INI"; }

    TemporaryFolder folder;
};

TEST_F(SaveCompareSettingsTest, FirstSaveCreatesFolderAndOneSection) {
    const fs::path iniFile = folder.Path() / "config" / "lintaro" / "LINTARO.INI";
    lintaro::SaveCompareSettings({4000, 7, 2}, iniFile);

    EXPECT_EQ(ReadBytes(iniFile), "[LINTARO]\nSyncReach=4000\nMatchReach=7\nWindowOption=2\n");
    EXPECT_THAT(EntriesOf(iniFile.parent_path()), ElementsAre("LINTARO.INI"));
    EXPECT_EQ(LoadFrom(iniFile), (CompareSettings{4000, 7, 2}));
}

TEST_F(SaveCompareSettingsTest, KeepsOtherSectionsKeysAndComments) {
    folder.Write("LINTARO.INI", "; Lintaro settings, edited by hand\n"
                                "\n"
                                "[Window]\n"
                                "; remembered by hand\n"
                                "Left=10\n"
                                "Recent=a.txt\n"
                                "Recent=b.txt\n"
                                "\n"
                                "[lintaro]\n"
                                "; how far to look\n"
                                "syncreach=1\n"
                                "Extra=yes\n"
                                "SyncReach=2\n");
    lintaro::SaveCompareSettings({500, 20, 1}, IniFile());

    const std::string text = ReadBytes(IniFile());
    EXPECT_THAT(text, StartsWith("; Lintaro settings, edited by hand\n"));
    EXPECT_THAT(text, HasSubstr("[Window]\n"));
    EXPECT_THAT(text, HasSubstr("; remembered by hand\nLeft=10\nRecent=a.txt\nRecent=b.txt\n"));
    // The section keeps its spelling; the repeated key becomes one line where the first one was.
    EXPECT_THAT(text, HasSubstr("[lintaro]\n"));
    EXPECT_THAT(text,
                HasSubstr("; how far to look\nSyncReach=500\nExtra=yes\nMatchReach=20\nWindowOption=1\n"));
    EXPECT_EQ(text.find("SyncReach"), text.rfind("SyncReach"));
    EXPECT_EQ(text.find("syncreach"), std::string::npos);
    EXPECT_EQ(LoadFrom(IniFile()), (CompareSettings{500, 20, 1}));
}

TEST_F(SaveCompareSettingsTest, KeepsByteOrderMarkAndReadsCrLfFile) {
    folder.Write("LINTARO.INI", "\xEF\xBB\xBF[Other]\r\nName=x\r\n[LINTARO]\r\nSyncReach=1\r\nMatchReach=2");
    lintaro::SaveCompareSettings({300, 30, 0}, IniFile());

    const std::string text = ReadBytes(IniFile());
    EXPECT_THAT(text, StartsWith("\xEF\xBB\xBF[Other]"));
    EXPECT_THAT(text, HasSubstr("Name=x"));
    EXPECT_EQ(LoadFrom(IniFile()), (CompareSettings{300, 30, 0}));
}

TEST_F(SaveCompareSettingsTest, SeveralMegabytesAreKept) {
    std::string text = "[Big]\n";
    for (int i = 0; text.size() < 4'000'000; ++i) {
        text += "Key" + std::to_string(i) + "=some value that fills the file\n";
    }
    const std::string lastLine = text.substr(text.rfind("Key"));
    folder.Write("LINTARO.INI", text);

    lintaro::SaveCompareSettings({1, 2, 0}, IniFile());

    const std::string saved = ReadBytes(IniFile());
    EXPECT_THAT(saved, StartsWith(text));
    EXPECT_THAT(saved, HasSubstr(lastLine));
    EXPECT_EQ(LoadFrom(IniFile()), (CompareSettings{1, 2, 0}));
}

TEST_F(SaveCompareSettingsTest, FolderThatCannotBeMadeFailsWithoutWriting) {
    // Permission bits do not stop root, but nothing can create a folder under a regular file.
    const fs::path blocker = folder.Write("blocker", "x");
    ExpectWriteFailure({400, 10, 0}, blocker / "lintaro" / "LINTARO.INI");
    EXPECT_EQ(ReadBytes(blocker), "x");
}

TEST_F(SaveCompareSettingsTest, NonFileInPlaceOfTheFileIsLeftAlone) {
    fs::create_directory(folder.Path() / "folder.ini");
    ASSERT_EQ(::mkfifo((folder.Path() / "fifo.ini").c_str(), 0600), 0);

    ExpectWriteFailure({400, 10, 0}, folder.Path() / "folder.ini");
    ExpectWriteFailure({400, 10, 0}, folder.Path() / "fifo.ini");
    EXPECT_TRUE(fs::is_directory(folder.Path() / "folder.ini"));
    EXPECT_TRUE(fs::is_fifo(folder.Path() / "fifo.ini"));
    EXPECT_THAT(EntriesOf(folder.Path()), ElementsAre("fifo.ini", "folder.ini"));
}

TEST_F(SaveCompareSettingsTest, FullDiskStopsAtTheFailingKeyAndKeepsTheFileWhole) {
    folder.Write("LINTARO.INI", "[LINTARO]\nSyncReach=1\n");
    {
        // Room for "[LINTARO]\nSyncReach=400\n" (24 bytes), not for the 38 bytes once MatchReach is added.
        FileSizeLimit limit(30);
        ASSERT_TRUE(limit.Active());
        ExpectWriteFailure({400, 10, 0}, IniFile());
    }
    EXPECT_EQ(ReadBytes(IniFile()), "[LINTARO]\nSyncReach=400\n");
    EXPECT_THAT(EntriesOf(folder.Path()), ElementsAre("LINTARO.INI"));
}

TEST_F(SaveCompareSettingsTest, SymbolicLinkAndPermissionsStay) {
    const fs::path target = folder.Write("real.ini", "[LINTARO]\nSyncReach=1\n");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    fs::create_symlink("real.ini", IniFile());

    lintaro::SaveCompareSettings({11, 12, 1}, IniFile());

    EXPECT_TRUE(fs::is_symlink(IniFile()));
    EXPECT_EQ(LoadFrom(target), (CompareSettings{11, 12, 1}));
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

} // namespace
