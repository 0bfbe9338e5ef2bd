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

// Reads SyncReach, MatchReach, WindowOption in that order, storing each before reading the next; without a
// file (the empty path, or one that cannot be read) each gets its default. Throws std::range_error("Range
// check error") for a value outside 0..65535; that field and those not yet read keep the value they had.
void LoadCompareSettings(CompareSettings& settings, const std::filesystem::path& iniFile);

// Sets the three keys in the file's text and replaces the file with it in one step, all of them or none:
// every other byte stays, and a missing file (and its missing folders, made readable by the user only) is
// created. Saves of several programs at once go one after the other under a lock on the file's folder.
// Throws std::runtime_error("Unable to write to LINTARO.INI"), with the file as it was, when there is no
// file (the empty path), the folder cannot be made or locked (within a few seconds), the file cannot be read
// whole or would grow past the largest size that is read (1 MiB), or the replace fails.
void SaveCompareSettings(const CompareSettings& settings, const std::filesystem::path& iniFile);

// Where the settings file lives for this user: in $XDG_CONFIG_HOME when that is an absolute path, else in
// .config in the home folder ($HOME, else the password database's entry, either only when absolute). None
// (the empty path) when there is no such folder: a relative path would depend on where the program was
// started.
std::filesystem::path DefaultSettingsFile();

} // namespace lintaro
