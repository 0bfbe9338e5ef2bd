#pragma once

#include "engine/Difference.h"

namespace lintaro::test {

// The difference scan transcribed from the numbered steps of its rules, with no
// shortcuts: the oracle that the optimised FindDifference must always agree
// with, and the baseline the benchmarks compare it to. Same contract as
// FindDifference.
DifferenceSpans PlainFindDifference(const std::uint8_t* textA, std::uint16_t lengthA, std::uint16_t startA,
                                    const std::uint8_t* textB, std::uint16_t lengthB, std::uint16_t startB,
                                    std::uint16_t syncReach, std::uint16_t matchReach) noexcept;

} // namespace lintaro::test
