#include "ForkedChild.h"
#include "SettingsFileChecks.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

struct LocationCase {
    std::string name;
    std::optional<std::string> configHome; // nothing: XDG_CONFIG_HOME unset
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, const LocationCase& c) {
    return out << c.name;
}

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name))
            saved_ = old;
        Set(value);
    }
    ~ScopedEnvironment() { Set(saved_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        if (value)
            ::setenv(name_, value->c_str(), 1);
        else
            ::unsetenv(name_);
    }

    const char* name_;
    std::optional<std::string> saved_;
};

class DefaultSettingsFileTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(DefaultSettingsFileTest, FollowsXdgConfigHome) {
    const ScopedEnvironment home("HOME", "/home/someone");
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", GetParam().configHome);
    EXPECT_EQ(lintaro::DefaultSettingsFile(), std::filesystem::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Locations, DefaultSettingsFileTest,
    ::testing::Values(LocationCase{"absolute", "/srv/config", "/srv/config/lintaro/LINTARO.INI"},
                      LocationCase{"unset", std::nullopt, "/home/someone/.config/lintaro/LINTARO.INI"},
                      LocationCase{"empty", "", "/home/someone/.config/lintaro/LINTARO.INI"},
                      LocationCase{"relative", "config", "/home/someone/.config/lintaro/LINTARO.INI"}),
    [](const auto& info) { return info.param.name; });

// A user the password database does not know, so that no home folder can be found for it.
uid_t UnknownUser() {
    uid_t uid = 5000;
    while (::getpwuid(uid) != nullptr)
        ++uid;
    return uid;
}

// Why the settings cannot be loaded from or saved to where the program was started from; empty when
// nothing was wrong.
std::string LoadAndSaveWithoutASettingsFile() {
    std::string problems;
    if (!lintaro::DefaultSettingsFile().empty())
        problems += "named " + lintaro::DefaultSettingsFile().string() + "; ";
    lintaro::CompareSettings settings{1, 2, 3};
    lintaro::LoadCompareSettings(settings, lintaro::DefaultSettingsFile());
    if (!(settings == lintaro::CompareSettings{400, 10, 0}))
        problems += "loaded something else than the defaults; ";
    try {
        lintaro::SaveCompareSettings({500, 20, 1}, lintaro::DefaultSettingsFile());
        problems += "the save reported success; ";
    } catch (const std::runtime_error& error) {
        if (std::string(error.what()) != "Unable to write to LINTARO.INI")
            problems += std::string("the save failed with \"") + error.what() + "\"; ";
    }
    return problems;
}

// Without HOME, a password entry or an absolute XDG_CONFIG_HOME there is no settings folder: the
// settings are neither taken from nor written to the folder the program happens to start in (here one
// that user may write, holding a settings file in the place a relative home would give).
TEST(NoHomeFolder, NoSettingsFileIsReadOrWritten) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can become a user without a password entry";
    const uid_t stranger = UnknownUser();
    const TemporaryFolder startFolder;
    const std::string strayText = "[LINTARO]\nSyncReach=999\n";
    const std::filesystem::path strayFile = startFolder.Path() / ".config" / "lintaro" / "LINTARO.INI";
    for (const bool strayFileThere : {false, true}) {
        SCOPED_TRACE(strayFileThere ? "with a settings file in the start folder"
                                    : "in an empty start folder");
        std::filesystem::remove_all(startFolder.Path() / ".config");
        if (strayFileThere) {
            std::filesystem::create_directories(strayFile.parent_path());
            startFolder.Write(".config/lintaro/LINTARO.INI", strayText);
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(startFolder.Path()))
            ASSERT_EQ(::chown(entry.path().c_str(), stranger, stranger), 0);
        ASSERT_EQ(::chown(startFolder.Path().c_str(), stranger, stranger), 0);

        ForkedChild child([&]() -> std::string {
            if (::setgroups(0, nullptr) != 0 || ::setgid(stranger) != 0 || ::setuid(stranger) != 0)
                return "cannot become the user without a password entry";
            ::unsetenv("HOME");
            ::unsetenv("XDG_CONFIG_HOME");
            if (::chdir(startFolder.Path().c_str()) != 0)
                return "cannot enter the start folder";
            return LoadAndSaveWithoutASettingsFile();
        });
        EXPECT_EQ(child.Report(), "");
        if (strayFileThere) {
            EXPECT_EQ(ReadBytes(strayFile), strayText);
            EXPECT_THAT(EntriesOf(strayFile.parent_path()), ::testing::ElementsAre("LINTARO.INI"));
        } else {
            EXPECT_THAT(EntriesOf(startFolder.Path()), ::testing::IsEmpty());
        }
    }
}

} // namespace
