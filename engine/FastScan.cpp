#include "engine/FastScan.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lintaro::detail {
namespace {

using namespace layout;

// How many of the `most` (at most 16) bytes from `bytes` come before the
// first line break; all of them when there is none. `available` bytes from
// `bytes` may be read (at least `most`).
std::uint32_t BytesBeforeLineBreak(const std::uint8_t* bytes, std::uint32_t most, std::uint32_t available) {
#if defined(__SSE2__)
    if (available >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        const __m128i breaks =
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(CR)), _mm_cmpeq_epi8(v, _mm_set1_epi8(LF)));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(breaks)) | (1u << most);
        return static_cast<std::uint32_t>(__builtin_ctz(mask));
    }
#else
    (void)available;
#endif
    std::uint32_t n = 0;
    while (n < most && !IsBreak(bytes[n]))
        ++n;
    return n;
}

} // namespace

StartSearch::StartSearch(Text B, std::uint16_t sb, std::uint32_t reach)
#if defined(LINTARO_VECTOR_SCAN)
    // A pass looks at `reach` starts unless stopped early, and at the line
    // breaks that cost no step on top: a few more.
    : rows(Vector(), B.bytes, B.length, sb,
           std::min({std::uint32_t{B.length} - sb, CandidateRows::MaxStarts, reach + reach / 16 + 8}), reach)
#endif
{
    query.bytes = B.bytes;
    query.length = B.length;
    (void)sb;
    (void)reach;
}

void StartSearch::Describe(const std::uint8_t* want, std::uint32_t available, std::uint32_t depth,
                           bool breaks) {
    query.want = want;
    query.wantLength = available;
    query.depth = depth;
    query.breaks = breaks;
#if defined(LINTARO_VECTOR_SCAN)
    rows.Describe(query);
#endif
}

FastScan::FastScan(Text A, Text B, std::uint16_t sb, std::uint16_t syncReach, std::uint16_t matchReach)
    : textA(A), textB(B), matchReach(matchReach), search(B, sb, syncReach == 0 ? 65536u : syncReach),
      memo(A, B, matchReach), describedX(std::uint32_t{A.length} + 1) {}

// Which attempts from a fixed x could get anywhere: an attempt from (x, y)
// compares A[x + t] with B[y + t] while they are equal; it fails at the first
// unequal pair in which neither byte is a line break. So with the first
// `depth` bytes of A from x holding no line break, an attempt whose first
// `depth` bytes of B hold no line break fails unless all of them equal A's.
// `depth` never exceeds the match reach, so the attempts ruled out could not
// have resynchronised inside it either. The query's `breaks` says whether B's
// line breaks are starts of their own (A's first byte is a space, which pairs
// with CR) or go with the start after them.
void FastScan::Describe(std::uint16_t x) {
    describedX = x;
    if (x == textA.length) {
        attempts = AttemptsStart::AtEndOfA;
        return;
    }
    if (IsBreak(textA.bytes[x])) {
        attempts = AttemptsStart::AtLineBreak;
        return;
    }
    attempts = AttemptsStart::Filtered;
    // As many of A's bytes as are not line breaks, inside A and the match reach.
    static_assert(MaxCandidateDepth <= 16, "one vector of A's bytes");
    const std::uint32_t reach = matchReach == 0 ? MaxCandidateDepth : matchReach;
    const std::uint32_t available = textA.length - x;
    const std::uint32_t depth =
        BytesBeforeLineBreak(textA.bytes + x, std::min({MaxCandidateDepth, reach, available}), available);
    search.Describe(textA.bytes + x, available, depth, textA.bytes[x] == Space); // a space pairs with B's CR
}

} // namespace lintaro::detail
