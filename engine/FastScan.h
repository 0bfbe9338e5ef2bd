#pragma once

#include "engine/AttemptMemo.h"
#include "engine/CandidateBlocks.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lintaro::detail {

// How many leading bytes of a and b (both at least `length` long) are equal,
// counted in whole 16-byte blocks where SSE2 is available: up to 15 more equal
// bytes may follow, which the caller passes byte by byte as it passes any.
// Inline: phase 1 calls it after every byte it passes one by one.
inline std::uint32_t EqualBlocks(const std::uint8_t* a, const std::uint8_t* b, std::uint32_t length) {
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

// B's starts as the passes of one scan search them for the attempts that
// could get anywhere: from sb on as rows of bits (as many starts as a pass
// looks at, up to CandidateRows::MaxStarts), past them a vector block at a
// time, then one by one; one by one only where the processor has no vectors.
class StartSearch {
public:
    // A pass spends at most `reach` steps.
    StartSearch(Text B, std::uint16_t sb, std::uint32_t reach);

    // Takes the attempts from a new x: of A's bytes from x, of which
    // `available` may be read, the first `depth` are looked for in B;
    // `breaks` when the first is a space. (Set field by field: a copy of a
    // query just built costs the processor more than all the rest.)
    void Describe(const std::uint8_t* want, std::uint32_t available, std::uint32_t depth, bool breaks);

    // Looks for the first start from `from` on that the query reports, with
    // `steps` (at least 1) steps to spend: each start passed costs one, a line
    // break that goes with the start after it none. Reaching B's end stops it
    // with y = B's length.
    CandidateScan Find(std::uint32_t from, std::uint32_t steps);

private:
    CandidateQuery query{};
#if defined(LINTARO_VECTOR_SCAN)
    CandidateRows rows;
#endif
};

// What the attempts from x begin with: A's end, A's line break (every
// attempt gets past it), or bytes to look for in B.
enum class AttemptsStart { AtEndOfA, AtLineBreak, Filtered };

// Engine-internal: the layout follows LINTARO_VECTOR_SCAN, which only the
// engine's own files see.
//
// The fast path of phase 2, the one seam between the scan's rules and its
// speed-ups: which attempts are worth running, and running them. Neither
// changes a result: an attempt skipped is one that would have failed at its
// first step without passing a byte over, changing nothing but y and the
// pass's countdown.
class FastScan {
public:
    FastScan(Text A, Text B, std::uint16_t sb, std::uint16_t syncReach, std::uint16_t matchReach);

    // Makes, without running them, the attempts of the current pass from x
    // that fail without resynchronising or passing a byte over, starting with
    // the one at y, as step 2.3 would after each: moves y and `inner` on.
    // True when the attempt at y has to be run, false when the pass has ended
    // (y then holds its final value).
    //
    // When B's byte is a line break and A's is neither a space nor a line
    // break, the attempt passes B's whole run of line breaks over, moving y to
    // the run's end, and goes on exactly as an attempt from there would: the
    // run costs no step of its own. So the attempt run for a reported start
    // after a run is the one that began on the run. (Where A's byte is a
    // space, the rows go further; see CandidateRows.)
    bool NextPromisingAttempt(std::uint16_t x, std::uint16_t& y, std::uint16_t& inner) {
        // Described again only when x moves: most attempts leave it alone.
        if (x != describedX)
            Describe(x);
        if (y >= textB.length || attempts == AttemptsStart::AtLineBreak)
            return true;
        return !Skip(y, inner);
    }

    // Step 2.2, the attempt from (x, y): see RunAttempt.
    AttemptEnd RunAttempt(std::uint16_t& x, std::uint16_t& y) { return memo.Run(x, y); }

private:
    // Hands the bytes to look for from x to the search.
    void Describe(std::uint16_t x);
    // NextPromisingAttempt where the attempts from x are filtered or all fail.
    bool Skip(std::uint16_t& y, std::uint16_t& inner);

    Text textA;
    Text textB;
    std::uint16_t matchReach;
    StartSearch search;
    AttemptMemo memo;
    // No x is A's length plus one: the first call describes.
    std::uint32_t describedX;
    AttemptsStart attempts = AttemptsStart::AtEndOfA;
};

// Inline, with the rest of each attempt's fast path: the passes make millions of calls.
inline CandidateScan StartSearch::Find(std::uint32_t from, std::uint32_t steps) {
    using Stop = CandidateScan::Stop;
    CandidateScan scan{Stop::Unfinished, from, 0};
#if defined(LINTARO_VECTOR_SCAN)
    // Takes over where the last search stopped; true when this one stops for good.
    const auto stopsAt = [&scan](CandidateScan next) {
        next.steps += scan.steps;
        scan = next;
        return scan.stop != Stop::Unfinished;
    };
    if (from < rows.End() && stopsAt(rows.Find(from, steps)))
        return scan;
    if (stopsAt(Vector().scanBlocks(query, scan.y, steps - scan.steps)))
        return scan;
#endif
    for (; scan.y < query.length; ++scan.y) {
        if (scan.steps == steps)
            return {Stop::OutOfSteps, scan.y, scan.steps};
        if (IsReported(query, scan.y))
            return {Stop::Found, scan.y, scan.steps};
        if (query.breaks || !layout::IsBreak(query.bytes[scan.y]))
            ++scan.steps;
    }
    return {Stop::OutOfSteps, query.length, scan.steps};
}

inline bool FastScan::Skip(std::uint16_t& y, std::uint16_t& inner) {
    const std::uint32_t untilZero = inner == 0 ? 65536u : inner;
    if (attempts == AttemptsStart::AtEndOfA) {
        // Every attempt fails before reading; the pass ends at B's end or the countdown's.
        y = static_cast<std::uint16_t>(y + std::min<std::uint32_t>(textB.length - y, untilZero));
        return true;
    }
    const CandidateScan scan = search.Find(y, untilZero);
    inner = static_cast<std::uint16_t>(inner - scan.steps);
    y = static_cast<std::uint16_t>(scan.y);
    return scan.stop != CandidateScan::Stop::Found;
}

} // namespace lintaro::detail
