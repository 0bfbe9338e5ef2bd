#include "settings/CompareSettings.h"

#include "fileio/PrivateFolder.h"
#include "fileio/WholeFile.h"
#include "settings/FolderLock.h"
#include "settings/ProfileInteger.h"
#include "settings/ProfileText.h"

#include <array>
#include <chrono>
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
constexpr std::uintmax_t LargestSettingsFile = 1 << 20;

constexpr std::string_view Section = "LINTARO";

// How long a save waits for another one to finish; a save takes milliseconds, so only a holder that
// hangs is waited for that long.
constexpr std::chrono::seconds LockPatience(5);

struct Setting {
    std::string_view key;
    std::int32_t defaultValue;
    std::uint16_t CompareSettings::*field;
};

// In the order they are read and written.
constexpr std::array<Setting, 3> SettingsInOrder{{
    {"SyncReach", 400, &CompareSettings::SyncReach},
    {"MatchReach", 10, &CompareSettings::MatchReach},
    {"WindowOption", 0, &CompareSettings::WindowOption},
}};

using SettingValues = std::array<std::int32_t, SettingsInOrder.size()>;

SettingValues DefaultValues() {
    SettingValues values{};
    for (std::size_t i = 0; i < SettingsInOrder.size(); ++i)
        values[i] = SettingsInOrder[i].defaultValue;
    return values;
}

// The values as the file gives them, before the range check. No file, or one that cannot be read for any
// reason (missing, no regular file, too large, out of memory), gives the defaults, never a partial result.
SettingValues ReadValues(const fs::path& iniFile) {
    try {
        std::error_code ignored;
        const std::optional<std::string> iniText =
            iniFile.empty() ? std::nullopt : ReadWholeFile(iniFile, LargestSettingsFile, ignored);
        SettingValues values = DefaultValues();
        for (std::size_t i = 0; iniText && i < SettingsInOrder.size(); ++i) {
            values[i] = ParseProfileInteger(ProfileString(*iniText, Section, SettingsInOrder[i].key))
                            .value_or(SettingsInOrder[i].defaultValue);
        }
        return values;
    } catch (const std::exception&) {
        return DefaultValues();
    }
}

void StoreInRange(std::uint16_t& field, std::int32_t value) {
    if (value < 0 || value > std::numeric_limits<std::uint16_t>::max())
        throw std::range_error("Range check error");
    field = static_cast<std::uint16_t>(value);
}

[[noreturn]] void ThrowWriteError() {
    throw std::runtime_error("Unable to write to LINTARO.INI");
}

// The file's text with the three keys set, from one reading of it.
std::string WithSettings(const fs::path& iniFile, const CompareSettings& settings) {
    std::error_code error;
    const std::optional<std::string> oldText = ReadWholeFile(iniFile, LargestSettingsFile, error);
    // Only a missing file starts from nothing: one that cannot be read whole would lose its other lines.
    if (!oldText && error != std::errc::no_such_file_or_directory)
        ThrowWriteError();
    std::string text = oldText.value_or(std::string());
    for (const Setting& setting : SettingsInOrder)
        text = WithProfileString(text, Section, setting.key, std::to_string(settings.*setting.field));
    return text;
}

} // namespace

void LoadCompareSettings(CompareSettings& settings, const fs::path& iniFile) {
    const SettingValues values = ReadValues(iniFile);
    for (std::size_t i = 0; i < SettingsInOrder.size(); ++i)
        StoreInRange(settings.*SettingsInOrder[i].field, values[i]);
}

// The lock on the settings folder is held from the reading to the rename, so that of two programs saving at
// once one reads what the other wrote: the file ends up with the values of one of them, never a mix, and
// neither finds the other's temporary file in its way.
void SaveCompareSettings(const CompareSettings& settings, const fs::path& iniFile) {
    if (iniFile.empty())
        ThrowWriteError();
    const fs::path folder = iniFile.has_parent_path() ? iniFile.parent_path() : fs::path(".");
    // Private, so that no other user can open the folder and hold its lock.
    if (!MakePrivateFolders(folder))
        ThrowWriteError();
    const std::optional<FolderLock> lock = FolderLock::Take(folder, LockPatience);
    if (!lock)
        ThrowWriteError();
    const std::string newText = WithSettings(iniFile, settings);
    // A file grown past the bound would be ignored at the next start, as if the save had never happened.
    if (newText.size() > LargestSettingsFile || !ReplaceWholeFile(iniFile, newText))
        ThrowWriteError();
}

} // namespace lintaro
