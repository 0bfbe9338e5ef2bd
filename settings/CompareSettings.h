#pragma once

#include <cstdint>
#include <filesystem>

namespace lintaro {

// The three user settings: two reaches that steer the difference scan and the automatic window arrangement
// (0 = tile, 1 = cascade, anything else = leave the windows as they are).
struct CompareSettings {
    std::uint16_t SyncReach = 0;
    std::uint16_t MatchReach = 0;
    std::uint16_t WindowOption = 0;
};

// Reads SyncReach, MatchReach, WindowOption in that order, storing each before reading the next.
// Throws std::range_error("Range check error") for a value outside 0..65535; that field and those not yet
// read keep the value they had.
void LoadCompareSettings(CompareSettings& settings, const std::filesystem::path& iniFile);

// Writes the three keys in that order; at the first failed write throws
// std::runtime_error("Unable to write to LINTARO.INI") and writes no further key.
void SaveCompareSettings(const CompareSettings& settings, const std::filesystem::path& iniFile);

// Where the settings file lives for this user.
std::filesystem::path DefaultSettingsFile();

} // namespace lintaro
