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
// Takes two byte texts (each shorter than 32767 bytes) and a start offset in
// each (0 <= start <= length). Passes the run on which the texts agree, where
// a line break may stand for a space and stray LFs are passed over; then looks
// for the nearest place where they agree again: at most `syncReach` candidate
// starts in each text, an agreement being `matchReach` equal non-space bytes.
// A reach of 0 acts as 65536.
//
// Returns the differing stretch of each text; each lies inside its text and
// starts at or after its start offset. When the texts agree to their ends both
// stretches are empty at the ends.
//
// Costs at most syncReach^2 attempts, each ending at its first real mismatch;
// the attempts that cannot get anywhere are ruled out without running, a
// vector of starts at a time, most of them from rows of bits over B's starts
// that all of one call's passes share. An attempt reads each text at most
// once, passing the steps that count nothing (equal spaces, spaces against
// line breaks, bytes passed over) 16 bytes at a time; an attempt that walks
// where an earlier failed one did, or meets the same bytes from the same y,
// is answered from memory (see AttemptMemo). Pure: no state, no allocation
// (about 120 KB of stack), never reads at or past a length, cannot fail.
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
