#pragma once

// Loading, saving and listing settings files the way the settings tests check them.

#include "CompareSettingsOperators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// Loads from a struct holding other values, so that stored defaults are seen to be stored.
inline lintaro::CompareSettings LoadFrom(const std::filesystem::path& iniFile) {
    lintaro::CompareSettings settings{1, 2, 3};
    lintaro::LoadCompareSettings(settings, iniFile);
    return settings;
}

inline void ExpectWriteFailure(const lintaro::CompareSettings& settings,
                               const std::filesystem::path& iniFile) {
    try {
        lintaro::SaveCompareSettings(settings, iniFile);
        ADD_FAILURE() << "the save reported success";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Unable to write to LINTARO.INI");
    }
}

// The names in folder, sorted: shows a temporary file left behind.
inline std::vector<std::string> EntriesOf(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
