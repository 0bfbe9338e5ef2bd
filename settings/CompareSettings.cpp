#include "settings/CompareSettings.h"

#include "fileio/WholeFile.h"
#include "settings/ProfileInteger.h"
#include "settings/ProfileText.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace lintaro {
namespace {

namespace fs = std::filesystem;

const std::string kSection = "LINTARO";
const std::string kSyncReachKey = "SyncReach";
const std::string kMatchReachKey = "MatchReach";
const std::string kWindowOptionKey = "WindowOption";

constexpr std::int32_t kDefaultSyncReach = 400;
constexpr std::int32_t kDefaultMatchReach = 10;
constexpr std::int32_t kDefaultWindowOption = 0;

std::uint16_t ReadSetting(std::string_view iniText, const std::string& key, std::int32_t defaultValue) {
    const std::int32_t value =
        ParseProfileInteger(ProfileString(iniText, kSection, key)).value_or(defaultValue);
    if (value < 0 || value > std::numeric_limits<std::uint16_t>::max()) {
        throw std::range_error("Range check error");
    }
    return static_cast<std::uint16_t>(value);
}

// One key is one whole-file replace, so a failure leaves the file as it was before this key.
void WriteSetting(const fs::path& iniFile, const std::string& key, std::uint16_t value) {
    std::error_code error;
    const std::optional<std::string> oldText = ReadWholeFile(iniFile, error);
    // A file that exists but cannot be read is never replaced: its other sections would be lost.
    if (!oldText && error != std::errc::no_such_file_or_directory) {
        throw std::runtime_error("Unable to write to LINTARO.INI");
    }
    const std::optional<std::string> newText =
        WithProfileString(oldText.value_or(std::string()), kSection, key, std::to_string(value));
    if (!newText || !ReplaceWholeFile(iniFile, *newText)) {
        throw std::runtime_error("Unable to write to LINTARO.INI");
    }
}

} // namespace

void LoadCompareSettings(CompareSettings& settings, const fs::path& iniFile) {
    // A missing, unreadable or non-file settings path reads as empty text: every key takes its default.
    std::error_code ignored;
    const std::string iniText = ReadWholeFile(iniFile, ignored).value_or(std::string());
    settings.SyncReach = ReadSetting(iniText, kSyncReachKey, kDefaultSyncReach);
    settings.MatchReach = ReadSetting(iniText, kMatchReachKey, kDefaultMatchReach);
    settings.WindowOption = ReadSetting(iniText, kWindowOptionKey, kDefaultWindowOption);
}

void SaveCompareSettings(const CompareSettings& settings, const fs::path& iniFile) {
    if (iniFile.has_parent_path()) {
        std::error_code error;
        fs::create_directories(iniFile.parent_path(), error);
        if (error) {
            throw std::runtime_error("Unable to write to LINTARO.INI");
        }
    }
    WriteSetting(iniFile, kSyncReachKey, settings.SyncReach);
    WriteSetting(iniFile, kMatchReachKey, settings.MatchReach);
    WriteSetting(iniFile, kWindowOptionKey, settings.WindowOption);
}

} // namespace lintaro
