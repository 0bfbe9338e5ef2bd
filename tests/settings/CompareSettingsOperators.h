#pragma once

// Comparison and printing, so that tests can compare whole CompareSettings and show them on failure.

#include "settings/CompareSettings.h"

#include <ostream>

namespace lintaro {

inline bool operator==(const CompareSettings& a, const CompareSettings& b) {
    return a.SyncReach == b.SyncReach && a.MatchReach == b.MatchReach && a.WindowOption == b.WindowOption;
}

inline std::ostream& operator<<(std::ostream& out, const CompareSettings& s) {
    return out << '{' << s.SyncReach << ", " << s.MatchReach << ", " << s.WindowOption << '}';
}

} // namespace lintaro
