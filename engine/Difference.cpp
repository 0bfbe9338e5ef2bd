#include "engine/Difference.h"
#include "engine/AttemptMemo.h"
#include "engine/CandidateBlocks.h"

#include <algorithm>
#include <atomic>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lintaro {
namespace {

constexpr std::uint8_t LF = 10;
constexpr std::uint8_t CR = 13;
constexpr std::uint8_t Space = 32;

using detail::AttemptEnd;
using detail::Text;

bool IsLineBreak(std::uint8_t c) {
    return c == CR || c == LF;
}

// How many leading bytes of a and b (both at least `length` long) are equal,
// counted in whole 16-byte blocks where SSE2 is available: up to 15 more equal
// bytes may follow, which the caller's byte loop passes as it passes any.
std::uint32_t EqualBlocks(const std::uint8_t* a, const std::uint8_t* b, std::uint32_t length) {
    std::uint32_t n = 0;
#if defined(__SSE2__)
    while (n + 16 <= length) {
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + n));
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + n));
        const unsigned equal = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(va, vb)));
        if (equal != 0xFFFFu)
            return n + static_cast<std::uint32_t>(__builtin_ctz(~equal));
        n += 16;
    }
#else
    (void)a;
    (void)b;
    (void)length;
#endif
    return n;
}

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
    while (n < most && !IsLineBreak(bytes[n]))
        ++n;
    return n;
}

// Phase 1: passes the run on which A from i and B from j agree (an LF of
// either text passed over alone, a CR matching a space) and returns the
// offsets where the differing stretches begin.
DifferenceSpans PassAgreeingRun(Text A, std::uint16_t i, Text B, std::uint16_t j) {
    for (;;) {
        const std::uint32_t equal =
            EqualBlocks(A.bytes + i, B.bytes + j, std::min<std::uint32_t>(A.length - i, B.length - j));
        i = static_cast<std::uint16_t>(i + equal);
        j = static_cast<std::uint16_t>(j + equal);
        if (i == A.length || j == B.length)
            return {{i, 0}, {j, 0}};
        const std::uint8_t a = A.bytes[i++];
        const std::uint8_t b = B.bytes[j++];
        if (a == b)
            continue;
        if (a == LF) {
            --j;
            continue;
        }
        if (a == CR) {
            if (b == Space)
                continue;
        } else if (b == LF) {
            --i;
            continue;
        } else if (b == CR && a == Space) {
            continue;
        }
        return {{static_cast<std::uint16_t>(i - 1), 0}, {static_cast<std::uint16_t>(j - 1), 0}};
    }
}

// B's starts as the passes of one scan search them for the attempts that
// could get anywhere: from sb on as rows of bits (as many starts as a pass
// looks at, up to CandidateRows::MaxStarts), past them a vector block at a
// time, then one by one; one by one only where the processor has no vectors.
class StartSearch {
public:
    // A pass spends at most `reach` steps.
    StartSearch(Text B, std::uint16_t sb, std::uint32_t reach)
#if defined(LINTARO_VECTOR_SCAN)
        // A pass looks at `reach` starts unless stopped early, and at the
        // line breaks that cost no step on top: a few more.
        : rows_(detail::Vector(), B.bytes, B.length, sb,
                std::min(
                    {std::uint32_t{B.length} - sb, detail::CandidateRows::MaxStarts, reach + reach / 16 + 8}),
                reach)
#endif
    {
        query_.bytes = B.bytes;
        query_.length = B.length;
        (void)sb;
        (void)reach;
    }

    // Takes the attempts from a new x: of A's bytes from x, of which
    // `available` may be read, the first `depth` are looked for in B;
    // `breaks` when the first is a space. (Set field by field: a copy of a
    // query just built costs the processor more than all the rest.)
    void Describe(const std::uint8_t* want, std::uint32_t available, std::uint32_t depth, bool breaks) {
        query_.want = want;
        query_.wantLength = available;
        query_.depth = depth;
        query_.breaks = breaks;
#if defined(LINTARO_VECTOR_SCAN)
        rows_.Describe(query_);
#endif
    }

    // Looks for the first start from `from` on that the query reports, with
    // `steps` (at least 1) steps to spend: each start passed costs one, a line
    // break that goes with the start after it none. Reaching B's end stops it
    // with y = B's length.
    detail::CandidateScan Find(std::uint32_t from, std::uint32_t steps) {
        using Stop = detail::CandidateScan::Stop;
        detail::CandidateScan scan{Stop::Unfinished, from, 0};
#if defined(LINTARO_VECTOR_SCAN)
        // Takes over where the last search stopped; true when this one stops for good.
        const auto stopsAt = [&scan](detail::CandidateScan next) {
            next.steps += scan.steps;
            scan = next;
            return scan.stop != Stop::Unfinished;
        };
        if (from < rows_.End() && stopsAt(rows_.Find(from, steps)))
            return scan;
        if (stopsAt(detail::Vector().scanBlocks(query_, scan.y, steps - scan.steps)))
            return scan;
#endif
        for (; scan.y < query_.length; ++scan.y) {
            if (scan.steps == steps)
                return {Stop::OutOfSteps, scan.y, scan.steps};
            if (detail::IsReported(query_, scan.y))
                return {Stop::Found, scan.y, scan.steps};
            if (query_.breaks || !IsLineBreak(query_.bytes[scan.y]))
                ++scan.steps;
        }
        return {Stop::OutOfSteps, query_.length, scan.steps};
    }

private:
    detail::CandidateQuery query_{};
#if defined(LINTARO_VECTOR_SCAN)
    detail::CandidateRows rows_;
#endif
};

// What the attempts from x begin with: A's end, A's line break (every
// attempt gets past it), or bytes to look for in B.
//
// Which attempts from a fixed x could get anywhere: an attempt from (x, y)
// compares A[x + t] with B[y + t] while they are equal; it fails at the first
// unequal pair in which neither byte is a line break. So with the first
// `depth` bytes of A from x holding no line break, an attempt whose first
// `depth` bytes of B hold no line break fails unless all of them equal A's.
// `depth` never exceeds the match reach, so the attempts ruled out could not
// have resynchronised inside it either. The query's `breaks` says whether B's
// line breaks are starts of their own (A's first byte is a space, which pairs
// with CR) or go with the start after them.
enum class AttemptsStart { AtEndOfA, AtLineBreak, Filtered };

// Also hands the bytes to look for to the search.
AttemptsStart DescribeAttempts(Text A, std::uint16_t x, std::uint16_t matchReach, StartSearch& search) {
    if (x == A.length)
        return AttemptsStart::AtEndOfA;
    if (IsLineBreak(A.bytes[x]))
        return AttemptsStart::AtLineBreak;
    // As many of A's bytes as are not line breaks, inside A and the match reach.
    static_assert(detail::MaxCandidateDepth <= 16, "one vector of A's bytes");
    const std::uint32_t reach = matchReach == 0 ? detail::MaxCandidateDepth : matchReach;
    const std::uint32_t available = A.length - x;
    const std::uint32_t depth =
        BytesBeforeLineBreak(A.bytes + x, std::min({detail::MaxCandidateDepth, reach, available}), available);
    search.Describe(A.bytes + x, available, depth, A.bytes[x] == Space); // a space pairs with B's CR
    return AttemptsStart::Filtered;
}

// Makes, without running them, the attempts of the current pass from x that
// fail without resynchronising or passing a byte over, starting with the one
// at y: they change nothing but y and the pass's countdown, so skipping them
// is exact.
// Returns true when the pass has ended (y then holds its final value), false
// when the attempt at y has to be run.
//
// When B's byte is a line break and A's is neither a space nor a line break,
// the attempt passes B's whole run of line breaks over, moving y to the run's
// end, and goes on exactly as an attempt from there would: the run costs no
// step of its own. So the attempt run for a reported start after a run is the
// one that began on the run. (Where A's byte is a space, the rows go further;
// see CandidateRows.)
bool SkipHopelessAttempts(AttemptsStart attempts, StartSearch& search, Text B, std::uint16_t& y,
                          std::uint16_t& inner) {
    if (y >= B.length || attempts == AttemptsStart::AtLineBreak)
        return false;
    const std::uint32_t untilZero = inner == 0 ? 65536u : inner;
    if (attempts == AttemptsStart::AtEndOfA) {
        // Every attempt fails before reading; the pass ends at B's end or the countdown's.
        y = static_cast<std::uint16_t>(y + std::min<std::uint32_t>(B.length - y, untilZero));
        return true;
    }
    const detail::CandidateScan scan = search.Find(y, untilZero);
    inner = static_cast<std::uint16_t>(inner - scan.steps);
    y = static_cast<std::uint16_t>(scan.y);
    return scan.stop != detail::CandidateScan::Stop::Found;
}

// Phase 2: from the starts of the differing stretches, looks for the nearest
// pair of candidate starts (x, y) from which the texts agree again, trying at
// most syncReach values of y for each of at most syncReach values of x.
// The countdowns are 16-bit and tested after their decrement, so 0 acts as
// 65536. Looks at `cancelled` (when given) before each attempt: none reads
// more than both texts once, so a cancel is seen within microseconds.
std::optional<DifferenceSpans> FindResynchronisation(Text A, std::uint16_t sa, Text B, std::uint16_t sb,
                                                     std::uint16_t syncReach, std::uint16_t matchReach,
                                                     const std::atomic<bool>* cancelled) {
    StartSearch search(B, sb, syncReach == 0 ? 65536u : syncReach);
    detail::AttemptMemo attempt(A, B, matchReach);
    std::uint16_t x = sa;
    std::uint16_t y = sb;
    std::uint16_t outer = syncReach;
    for (;;) {
        y = sb;
        std::uint16_t inner = syncReach;
        // Described again only when x moves: most attempts leave it alone.
        std::uint16_t describedX = x;
        AttemptsStart attempts = DescribeAttempts(A, x, matchReach, search);
        for (;;) {
            if (cancelled != nullptr && cancelled->load(std::memory_order_relaxed))
                return std::nullopt;
            if (describedX != x) {
                describedX = x;
                attempts = DescribeAttempts(A, x, matchReach, search);
            }
            if (SkipHopelessAttempts(attempts, search, B, y, inner))
                break;
            const AttemptEnd end = attempt.Run(x, y);
            if (end == AttemptEnd::Resynchronised)
                return DifferenceSpans{{sa, static_cast<std::uint16_t>(x - sa)},
                                       {sb, static_cast<std::uint16_t>(y - sb)}};
            if (end == AttemptEnd::BEnded || y == B.length)
                break;
            ++y;
            if (y == B.length || --inner == 0)
                break;
        }
        if (x == A.length)
            break;
        ++x;
        if (x == A.length || --outer == 0)
            break;
    }
    return DifferenceSpans{{sa, static_cast<std::uint16_t>(x - sa)},
                           {sb, static_cast<std::uint16_t>(y - sb)}};
}

std::optional<DifferenceSpans> Scan(const std::uint8_t* textA, std::uint16_t lengthA, std::uint16_t startA,
                                    const std::uint8_t* textB, std::uint16_t lengthB, std::uint16_t startB,
                                    std::uint16_t syncReach, std::uint16_t matchReach,
                                    const std::atomic<bool>* cancelled) {
    const Text A{textA, lengthA};
    const Text B{textB, lengthB};
    const DifferenceSpans starts = PassAgreeingRun(A, startA, B, startB);
    return FindResynchronisation(A, starts.spanA.start, B, starts.spanB.start, syncReach, matchReach,
                                 cancelled);
}

} // namespace

DifferenceSpans FindDifference(const std::uint8_t* textA, std::uint16_t lengthA, std::uint16_t startA,
                               const std::uint8_t* textB, std::uint16_t lengthB, std::uint16_t startB,
                               std::uint16_t syncReach, std::uint16_t matchReach) noexcept {
    return *Scan(textA, lengthA, startA, textB, lengthB, startB, syncReach, matchReach, nullptr);
}

std::optional<DifferenceSpans> FindDifference(const std::uint8_t* textA, std::uint16_t lengthA,
                                              std::uint16_t startA, const std::uint8_t* textB,
                                              std::uint16_t lengthB, std::uint16_t startB,
                                              std::uint16_t syncReach, std::uint16_t matchReach,
                                              const std::atomic<bool>& cancelled) noexcept {
    return Scan(textA, lengthA, startA, textB, lengthB, startB, syncReach, matchReach, &cancelled);
}

} // namespace lintaro
