#include "settings/CompareSettings.h"

#include "fileio/WholeFile.h"
#include "settings/ProfileInteger.h"
#include "settings/ProfileText.h"

#include <array>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lintaro {
namespace {

namespace fs = std::filesystem;

// Far more than any hand-edited settings file: a larger one is treated as missing, because reading it whole
// would stall start-up or run out of memory.
constexpr std::uintmax_t kLargestSettingsFile = 1 << 20;

constexpr std::string_view kSection = "LINTARO";

struct Setting {
    std::string_view key;
    std::int32_t defaultValue;
    std::uint16_t CompareSettings::*field;
};

// In the order they are read and written.
constexpr std::array<Setting, 3> kSettings{{
    {"SyncReach", 400, &CompareSettings::SyncReach},
    {"MatchReach", 10, &CompareSettings::MatchReach},
    {"WindowOption", 0, &CompareSettings::WindowOption},
}};

using SettingValues = std::array<std::int32_t, kSettings.size()>;

SettingValues DefaultValues() {
    SettingValues values{};
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
        values[i] = kSettings[i].defaultValue;
    }
    return values;
}

// The values as the file gives them, before the range check. A file that cannot be read for any reason
// (missing, no regular file, too large, out of memory) gives the defaults, never a partial result.
SettingValues ReadValues(const fs::path& iniFile) {
    try {
        std::error_code ignored;
        const std::optional<std::string> iniText = ReadWholeFile(iniFile, kLargestSettingsFile, ignored);
        SettingValues values = DefaultValues();
        for (std::size_t i = 0; iniText && i < kSettings.size(); ++i) {
            values[i] = ParseProfileInteger(ProfileString(*iniText, kSection, kSettings[i].key))
                            .value_or(kSettings[i].defaultValue);
        }
        return values;
    } catch (const std::exception&) {
        return DefaultValues();
    }
}

void StoreInRange(std::uint16_t& field, std::int32_t value) {
    if (value < 0 || value > std::numeric_limits<std::uint16_t>::max()) {
        throw std::range_error("Range check error");
    }
    field = static_cast<std::uint16_t>(value);
}

[[noreturn]] void ThrowWriteError() {
    throw std::runtime_error("Unable to write to LINTARO.INI");
}

// One key is one whole-file replace, so a failure leaves the file as it was before this key.
void WriteSetting(const fs::path& iniFile, std::string_view key, std::uint16_t value) {
    std::error_code error;
    const std::optional<std::string> oldText = ReadWholeFile(iniFile, kLargestSettingsFile, error);
    // Only a missing file starts from nothing: one that cannot be read whole would lose its other lines.
    if (!oldText && error != std::errc::no_such_file_or_directory) {
        ThrowWriteError();
    }
    const std::string newText =
        WithProfileString(oldText.value_or(std::string()), kSection, key, std::to_string(value));
    // A file grown past the bound would be ignored at the next start, as if the save had never happened.
    if (newText.size() > kLargestSettingsFile || !ReplaceWholeFile(iniFile, newText)) {
        ThrowWriteError();
    }
}

} // namespace

void LoadCompareSettings(CompareSettings& settings, const fs::path& iniFile) {
    const SettingValues values = ReadValues(iniFile);
    for (std::size_t i = 0; i < kSettings.size(); ++i) {
        StoreInRange(settings.*kSettings[i].field, values[i]);
    }
}

void SaveCompareSettings(const CompareSettings& settings, const fs::path& iniFile) {
    if (iniFile.has_parent_path()) {
        std::error_code error;
        fs::create_directories(iniFile.parent_path(), error);
        if (error) {
            ThrowWriteError();
        }
    }
    for (const Setting& setting : kSettings) {
        WriteSetting(iniFile, setting.key, settings.*setting.field);
    }
}

} // namespace lintaro
