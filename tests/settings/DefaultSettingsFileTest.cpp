#include "settings/CompareSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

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
        if (const char* old = std::getenv(name)) {
            saved_ = old;
        }
        Set(value);
    }
    ~ScopedEnvironment() { Set(saved_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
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

} // namespace
