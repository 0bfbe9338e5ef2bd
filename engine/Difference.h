// engine/Difference.h
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

namespace lintaro {

// A stretch of one text: start offset from the text's beginning and length, in bytes.
struct TextSpan {
    std::uint16_t start = 0;
    std::uint16_t length = 0;
};

// The two differing stretches found by one scan, one in each text.
struct DifferenceSpans {
    TextSpan spanA;
    TextSpan spanB;
};

// FindDifference: the layout-tolerant difference scan.
//
// Takes two byte texts A and B (each shorter than 32767 bytes) and a start
// offset in each (0 <= start <= length). Passes the run on which the texts
// agree, where a line break may stand for a space and stray LFs are passed
// over; then looks for the nearest place where they agree again: at most
// `syncReach` candidate starts in each text, an agreement being `matchReach`
// equal non-space bytes. Returns the differing stretch of each text; each
// lies inside its text and starts at or after its start offset. When the
// texts agree to their ends both stretches are empty at the ends.
//
// The rules, step by step (engine/Difference.cpp follows these numbers):
//
// Phase 1, the agreeing run: i = startA, j = startB.
//  1.1 If i is A's length or j is B's length, the stretches begin at i and j:
//      go to phase 2.
//  1.2 Read a = A[i] and b = B[j]; i and j each move on by one.
//  1.3 If a equals b, go to 1.1.
//  1.4 If a is an LF, j moves back by one (A's LF is passed over); go to 1.1.
//  1.5 If a is a CR: if b is a space go to 1.1, otherwise go to 1.8.
//  1.6 If b is an LF, i moves back by one (B's LF is passed over); go to 1.1.
//  1.7 If b is a CR and a is a space, go to 1.1.
//  1.8 The stretches begin at i - 1 and j - 1 (the pair just read).
//
// Phase 2, the resynchronisation: with sa and sb where the stretches begin,
// x = sa, y = sb and the outer countdown = syncReach. The countdowns (and the
// attempt's count) are 16-bit and tested after their decrement, so a reach of
// 0 acts as 65536.
//  2.1 An outer pass: y = sb, the inner countdown = syncReach.
//  2.2 An attempt from (x, y): i = x, j = y, count = matchReach.
//      2.2.1 If i is A's length, the attempt fails: go to 2.3.
//      2.2.2 If j is B's length, B has ended: go to 2.4.
//      2.2.3 Read a = A[i] and b = B[j]; i and j each move on by one.
//      2.2.4 If a equals b: a space counts nothing; any other byte
//            decrements count, and at 0 the texts agree again: the result is
//            A's stretch from sa to x and B's from sb to y. Go to 2.2.1.
//      2.2.5 If a is an LF, or a is a CR and b is not a space: j moves back by
//            one and x moves on by one for good (for every later attempt and
//            pass too). Go to 2.2.1.
//      2.2.6 If a is a CR (b is then a space), go to 2.2.1.
//      2.2.7 If b is an LF, or b is a CR and a is not a space: i moves back by
//            one and y moves on by one for good. Go to 2.2.1.
//      2.2.8 If b is a CR (a is then a space), go to 2.2.1.
//      2.2.9 Otherwise the attempt fails: go to 2.3.
//  2.3 The next y: if y is B's length go to 2.4; y moves on by one; if y is
//      now B's length go to 2.4; decrement the inner countdown, and at 0 go to
//      2.4; otherwise go to 2.2.
//  2.4 The next x: if x is A's length go to 2.5; x moves on by one; if x is
//      now A's length go to 2.5; decrement the outer countdown, and at 0 go to
//      2.5; otherwise go to 2.1.
//  2.5 The texts do not agree again within the reaches: the result is A's
//      stretch from sa to x and B's from sb to y.
//
// Costs at most syncReach^2 attempts, each ending at its first real mismatch;
// the attempts that cannot get anywhere are ruled out without running, a
// vector of starts at a time, most of them from rows of bits over B's starts
// that all of one call's passes share. An attempt reads each text at most
// once, passing the steps that count nothing (equal spaces, spaces against
// line breaks, bytes passed over) 16 bytes at a time; an attempt that walks
// where an earlier failed one did, or meets the same bytes from the same y,
// is answered from memory (see AttemptMemo). These speed-ups sit behind one
// seam (FastScan) and change no result. Pure: no state, no allocation (about
// 120 KB of stack), never reads at or past a length, cannot fail.
DifferenceSpans FindDifference(const std::uint8_t* textA, std::uint16_t lengthA, std::uint16_t startA,
                               const std::uint8_t* textB, std::uint16_t lengthB, std::uint16_t startB,
                               std::uint16_t syncReach, std::uint16_t matchReach) noexcept;

// The same scan, for a caller that may give up on it: gives nothing when
// `cancelled` is set before it ends. It looks at the flag often enough that a
// cancel takes effect within a few milliseconds of work at any reach.
std::optional<DifferenceSpans> FindDifference(const std::uint8_t* textA, std::uint16_t lengthA,
                                              std::uint16_t startA, const std::uint8_t* textB,
                                              std::uint16_t lengthB, std::uint16_t startB,
                                              std::uint16_t syncReach, std::uint16_t matchReach,
                                              const std::atomic<bool>& cancelled) noexcept;

} // namespace lintaro
