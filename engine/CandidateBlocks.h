#pragma once

#include <cstdint>

namespace lintaro::detail {

// A search over B for the starts of promising attempts (see FindCandidate in
// Difference.cpp): a start y is reported when B[y] is a line break and
// `breaks` is set, or when B[y + t] equals want[t] for t < depth except that a
// line break at t > 0 also ends the test with a report.
struct CandidateQuery {
    const std::uint8_t* bytes;
    std::uint32_t length;
    const std::uint8_t* want;
    std::uint32_t depth; // 1 to MaxCandidateDepth
    bool breaks;
};

inline constexpr std::uint32_t MaxCandidateDepth = 4;

struct BlockScan {
    std::uint32_t y; // the start found, or the first start not looked at
    bool found;
};

// Looks at whole blocks of starts from `from` on, while a block lies before
// `end` and all its compared bytes lie inside B; the caller finishes the
// remaining starts one by one. One version per instruction set.
BlockScan ScanCandidateBlocksSse2(const CandidateQuery& query, std::uint32_t from, std::uint32_t end);
BlockScan ScanCandidateBlocksAvx2(const CandidateQuery& query, std::uint32_t from, std::uint32_t end);

} // namespace lintaro::detail
