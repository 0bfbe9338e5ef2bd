#include "engine/CandidateQuery.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lintaro::detail {
namespace {

bool IsLineBreak(std::uint8_t c) {
    return c == 13 || c == 10;
}

// Whether B's bytes from `at` pass the test against A's from want[from]:
// equal up to want[depth - 1], or a line break of B's (past its first byte)
// or B's end comes first.
bool PassesFrom(const CandidateQuery& query, std::uint32_t at, std::uint32_t from) {
    const std::uint8_t* b = query.bytes + at;
    const std::uint8_t* a = query.want + from;
    const std::uint32_t count = query.depth - from;
#if defined(__SSE2__)
    // All of them at once where 16 of each may be read.
    if (at + 16 <= query.length && from + 16 <= query.wantLength) {
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
        const auto differ =
            ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(vb, va))) & ((1u << count) - 1);
        if (differ == 0)
            return true;
        const auto t = static_cast<std::uint32_t>(__builtin_ctz(differ));
        return t > 0 && IsLineBreak(b[t]);
    }
#endif
    for (std::uint32_t t = 0; t < count; ++t) {
        if (at + t == query.length)
            return true;
        if (b[t] != a[t])
            return t > 0 && IsLineBreak(b[t]);
    }
    return true;
}

} // namespace

bool IsReported(const CandidateQuery& query, std::uint32_t y) {
    if (IsLineBreak(query.bytes[y]))
        return query.breaks;
    return PassesFrom(query, y, 0);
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
    // The byte after the run is no line break: a mismatch there fails.
    return after == query.length || (query.bytes[after] == query.want[1] && PassesFrom(query, after, 1));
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
