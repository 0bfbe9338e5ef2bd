#pragma once

#include "engine/Difference.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace lintaro::test {

// FindDifference without cancellation, or the plain scan.
using ScanFunction = DifferenceSpans (*)(const std::uint8_t*, std::uint16_t, std::uint16_t,
                                         const std::uint8_t*, std::uint16_t, std::uint16_t, std::uint16_t,
                                         std::uint16_t) noexcept;

// One call of the scan with its inputs held in exactly-sized buffers, so that
// AddressSanitizer catches any read at or past a text's length.
struct ScanCall {
    std::vector<std::uint8_t> a;
    std::vector<std::uint8_t> b;
    std::uint16_t startA = 0;
    std::uint16_t startB = 0;
    std::uint16_t syncReach = 400;
    std::uint16_t matchReach = 10;

    DifferenceSpans Run(ScanFunction scan) const {
        return scan(a.data(), static_cast<std::uint16_t>(a.size()), startA, b.data(),
                    static_cast<std::uint16_t>(b.size()), startB, syncReach, matchReach);
    }
};

inline std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

} // namespace lintaro::test

namespace lintaro {

inline bool operator==(TextSpan l, TextSpan r) {
    return l.start == r.start && l.length == r.length;
}
inline bool operator==(DifferenceSpans l, DifferenceSpans r) {
    return l.spanA == r.spanA && l.spanB == r.spanB;
}
inline std::ostream& operator<<(std::ostream& os, DifferenceSpans s) {
    return os << "A(" << s.spanA.start << ", " << s.spanA.length << ") B(" << s.spanB.start << ", "
              << s.spanB.length << ")";
}

} // namespace lintaro
