#pragma once

#include <cstdint>

namespace lintaro::detail {

// A search over B's starts for the attempts from one x of A that could get
// anywhere (see StartSearch in FastScan.h); `want` is A from x. A start y
// is reported when B[y] is a line break and `breaks` is set (A's first byte is
// a space), or when B[y] is no line break and B[y + t] equals want[t] for
// every t < depth, a line break at t > 0 (or B's end) also ending the test
// with a report. Each start passed costs one step, except a line break when
// `breaks` is clear: that goes with the start after it. The block search and
// the byte-by-byte one follow this rule; the rows (CandidateRows) follow it
// more closely still, reporting fewer starts with the same outcome.
struct CandidateQuery {
    const std::uint8_t* bytes;
    std::uint32_t length;
    const std::uint8_t* want; // none of its first `depth` bytes is a line break
    std::uint32_t wantLength; // the bytes from `want` that may be read, at least `depth`
    std::uint32_t depth;      // 1 to MaxCandidateDepth
    bool breaks;
};

inline constexpr std::uint32_t MaxCandidateDepth = 16;

// Whether the start y (below the length) is reported: the rule above, byte by
// byte. Out of line on purpose: the AVX2 unit calls it too, and an inline copy
// compiled there could stand in for everyone's.
bool IsReported(const CandidateQuery& query, std::uint32_t y);

// Whether the attempt from y, the first CR of a run of line breaks in B,
// could get anywhere when A's first byte is a space (`breaks`): the CR stands
// for the space and, unless A's next byte is a space that a later CR of the
// run would stand for, the rest of the run is passed over and A's bytes from
// the next on are compared with B's after the run, a mismatch on the first of
// them failing the attempt. So where it is not reported the run costs one
// step and no start of its own.
bool IsFirstCrReported(const CandidateQuery& query, std::uint32_t y);

// Where A's first byte is no space (`breaks` clear): how far the attempt from
// the start y (no line break) moves y before it fails, when it gets past y's
// byte only to pass over a run CR LF after it and meet a mismatch right after
// the run: 2, or 1 when A's next byte is a space that the CR stands for. 0
// when the attempt does anything else. Such an attempt changes nothing but y
// and the pass's countdown, and the run's starts cost nothing of their own,
// so the rows leave it unmarked; only where it is the last one a pass pays
// for does its move show.
std::uint32_t RunPassedBeforeFailure(const CandidateQuery& query, std::uint32_t y);

// Where a pass stops whose steps ran out with the start before `end`.
std::uint32_t AfterLastPaid(const CandidateQuery& query, std::uint32_t end);

struct CandidateScan {
    // As wide as a register, so that a scan comes back in two registers:
    // three 32-bit fields the compiler assembles in memory and reads back
    // whole, which stalls the processor.
    enum class Stop : std::uint64_t {
        Found,      // y is the reported start
        OutOfSteps, // the steps ran out; y is the start after the last one paid for
        Unfinished, // y is the first start not looked at
    };
    Stop stop;
    std::uint32_t y;
    std::uint32_t steps; // the steps taken before y
};

} // namespace lintaro::detail
