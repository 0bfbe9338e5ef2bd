#pragma once

#include "engine/AttemptMemo.h"
#include "engine/CandidateBlocks.h"

#include <cstdint>

namespace lintaro::detail {

// How many leading bytes of a and b (both at least `length` long) are equal,
// counted in whole 16-byte blocks where SSE2 is available: up to 15 more equal
// bytes may follow, which the caller passes byte by byte as it passes any.
std::uint32_t EqualBlocks(const std::uint8_t* a, const std::uint8_t* b, std::uint32_t length);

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

} // namespace lintaro::detail
