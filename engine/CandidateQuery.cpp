#include "engine/CandidateQuery.h"

namespace lintaro::detail {
namespace {

bool IsLineBreak(std::uint8_t c) {
    return c == 13 || c == 10;
}

} // namespace

bool IsReported(const CandidateQuery& query, std::uint32_t y) {
    if (IsLineBreak(query.bytes[y]))
        return query.breaks;
    for (std::uint32_t t = 0; t < query.depth; ++t) {
        if (y + t == query.length)
            return true;
        const std::uint8_t b = query.bytes[y + t];
        if (b != query.want[t])
            return t > 0 && IsLineBreak(b);
    }
    return true;
}

bool IsFirstCrReported(const CandidateQuery& query, std::uint32_t y) {
    if (query.depth < 2)
        return true;
    std::uint32_t after = y + 1;
    bool laterCr = false;
    for (; after < query.length && IsLineBreak(query.bytes[after]); ++after)
        laterCr = laterCr || query.bytes[after] == 13;
    if (laterCr && query.want[1] == ' ')
        return true;
    for (std::uint32_t t = 1; t < query.depth; ++t, ++after) {
        if (after == query.length)
            return true;
        const std::uint8_t b = query.bytes[after];
        if (b != query.want[t])
            return t > 1 && IsLineBreak(b);
    }
    return true;
}

std::uint32_t RunPassedBeforeFailure(const CandidateQuery& query, std::uint32_t y) {
    if (query.breaks || query.depth < 2 || y + 3 >= query.length)
        return 0;
    const std::uint8_t* b = query.bytes + y;
    if (b[0] != query.want[0] || b[1] != 13 || b[2] != 10 || IsLineBreak(b[3]))
        return 0;
    // A's byte compared after the run: the next, or the one after a space.
    const bool space = query.want[1] == ' ';
    if (space && query.depth < 3)
        return 0;
    return b[3] == query.want[space ? 2 : 1] ? 0 : space ? 1 : 2;
}

std::uint32_t AfterLastPaid(const CandidateQuery& query, std::uint32_t end) {
    return end + RunPassedBeforeFailure(query, end - 1);
}

} // namespace lintaro::detail
