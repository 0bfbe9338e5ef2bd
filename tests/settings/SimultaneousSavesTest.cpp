#include "ForkedChild.h"
#include "SettingsFileChecks.h"
#include "settings/FolderLock.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <fcntl.h>
#include <grp.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using lintaro::CompareSettings;
using ::testing::ElementsAre;

// Holds the children back until all of them are ready, then lets them go at once: each waits for the end
// of a pipe, which comes when the last copy of its writing side is closed.
class StartingGate {
public:
    StartingGate() {
        if (::pipe2(ends, O_CLOEXEC) != 0)
            ends[0] = ends[1] = -1;
    }
    ~StartingGate() {
        Open();
        CloseEnd(ends[0]);
    }
    StartingGate(const StartingGate&) = delete;
    StartingGate& operator=(const StartingGate&) = delete;

    bool Valid() const { return ends[0] >= 0; }
    // In a child.
    void Wait() {
        CloseEnd(ends[1]);
        char byte = 0;
        while (::read(ends[0], &byte, 1) < 0 && errno == EINTR) {
        }
    }
    // In the parent, once every child is forked.
    void Open() { CloseEnd(ends[1]); }

private:
    static void CloseEnd(int& end) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }

    int ends[2];
};

std::string SaveReport(const CompareSettings& settings, const fs::path& iniFile) {
    try {
        lintaro::SaveCompareSettings(settings, iniFile);
        return {};
    } catch (const std::exception& error) {
        return error.what();
    }
}

// Two instances of the program press Save at the same moment, again and again. Each save must be whole:
// the file holds the three values of one instance (never some of each), with the user's other lines as
// they were, and neither instance is told that its save failed.
TEST(SimultaneousSaves, TwoInstancesNeverMixTheirValuesNorFailEachOther) {
    const TemporaryFolder folder(MemoryFolder());
    const fs::path iniFile =
        folder.Write("LINTARO.INI", "; mine\n[LINTARO]\nSyncReach=1\n\n[Other]\nKey=value\n");
    const CompareSettings first{1111, 11, 1};
    const CompareSettings second{2222, 22, 2};
    const std::string firstText =
        "; mine\n[LINTARO]\nSyncReach=1111\nMatchReach=11\nWindowOption=1\n\n[Other]\n"
        "Key=value\n";
    const std::string secondText =
        "; mine\n[LINTARO]\nSyncReach=2222\nMatchReach=22\nWindowOption=2\n\n[Other]\n"
        "Key=value\n";
    for (int round = 0; round < 300; ++round) {
        StartingGate gate;
        ASSERT_TRUE(gate.Valid());
        ForkedChild one([&] {
            gate.Wait();
            return SaveReport(first, iniFile);
        });
        ForkedChild other([&] {
            gate.Wait();
            return SaveReport(second, iniFile);
        });
        gate.Open();
        const std::string oneReport = one.Report();
        const std::string otherReport = other.Report();
        const std::string text = ReadBytes(iniFile);
        ASSERT_EQ(oneReport, "") << "round " << round;
        ASSERT_EQ(otherReport, "") << "round " << round;
        ASSERT_TRUE(text == firstText || text == secondText) << "round " << round << ":\n" << text;
    }
    EXPECT_THAT(EntriesOf(folder.Path()), ElementsAre("LINTARO.INI"));
}

// A save waits for the lock only so long: one that is never let go (a program hanging in the middle of its
// save) makes the save fail with the usual message, leaving the file as it was, instead of hanging.
TEST(SimultaneousSaves, LockThatIsNeverLetGoFailsTheSaveInTime) {
    const TemporaryFolder folder;
    const fs::path iniFile = folder.Write("LINTARO.INI", "[LINTARO]\nSyncReach=1\n");
    {
        const auto held = lintaro::FolderLock::Take(folder.Path(), std::chrono::milliseconds(0));
        ASSERT_TRUE(held.has_value());
        ExpectWriteFailure({500, 20, 1}, iniFile);
    }
    EXPECT_EQ(ReadBytes(iniFile), "[LINTARO]\nSyncReach=1\n");
    lintaro::SaveCompareSettings({500, 20, 1}, iniFile);
    EXPECT_EQ(LoadFrom(iniFile), (CompareSettings{500, 20, 1}));
}

// Another user cannot take the lock of the folder the first save makes (so cannot make saves wait), even
// where the folders above it are open to everyone.
TEST(SimultaneousSaves, AnotherUserCannotHoldTheLock) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can act as another user";
    const TemporaryFolder folder;
    fs::permissions(folder.Path(), fs::perms::all);
    const fs::path settingsFolder = folder.Path() / "lintaro";
    lintaro::SaveCompareSettings({500, 20, 1}, settingsFolder / "LINTARO.INI");

    ForkedChild stranger([&]() -> std::string {
        if (::setgroups(0, nullptr) != 0 || ::setgid(5000) != 0 || ::setuid(5000) != 0)
            return "cannot become another user";
        return lintaro::FolderLock::Take(settingsFolder, std::chrono::milliseconds(0)) ? "took the lock" : "";
    });
    EXPECT_EQ(stranger.Report(), "");
}

} // namespace
