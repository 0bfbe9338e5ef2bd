#include "SettingsFileChecks.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using lintaro::CompareSettings;
using ::testing::ElementsAre;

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
    // Made for the user alone, so that no one else can open them to hold the lock of a save.
    for (const fs::path& made : {iniFile.parent_path(), iniFile.parent_path().parent_path()}) {
        EXPECT_EQ(fs::status(made).permissions() & (fs::perms::group_all | fs::perms::others_all),
                  fs::perms::none)
            << made;
    }
}

TEST_F(SaveCompareSettingsTest, FolderThatCannotBeMadeFailsWithoutWriting) {
    // Permission bits do not stop root, but nothing can create a folder under a regular file.
    const fs::path blocker = folder.Write("blocker", "x");
    ExpectWriteFailure({400, 10, 0}, blocker / "lintaro" / "LINTARO.INI");
    EXPECT_EQ(ReadBytes(blocker), "x");
}

// The empty path stands for no settings file at all: the defaults apply and a save has nowhere to go.
TEST_F(SaveCompareSettingsTest, EmptyPathIsNoFile) {
    EXPECT_EQ(LoadFrom(fs::path()), (CompareSettings{400, 10, 0}));
    ExpectWriteFailure({500, 20, 1}, fs::path());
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

// The three keys go into the file in one replace: a failure leaves none of them, not the first ones.
TEST_F(SaveCompareSettingsTest, FullDiskLeavesTheFileAsItWas) {
    folder.Write("LINTARO.INI", "[LINTARO]\nSyncReach=1\n");
    {
        // Room for the 22 bytes there are, not for the 52 once the three keys are set.
        FileSizeLimit limit(30);
        ASSERT_TRUE(limit.Active());
        ExpectWriteFailure({400, 10, 0}, IniFile());
    }
    EXPECT_EQ(ReadBytes(IniFile()), "[LINTARO]\nSyncReach=1\n");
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
