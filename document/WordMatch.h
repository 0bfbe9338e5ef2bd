#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lintaro {

// A stretch of words where two word sequences differ: words [a0, a1) of the first stand where words
// [b0, b1) of the second do. At least one side holds words. Between two hunks (and before the first,
// after the last) the sequences agree word for word.
struct WordHunk {
    std::size_t a0 = 0;
    std::size_t a1 = 0;
    std::size_t b0 = 0;
    std::size_t b1 = 0;
    friend bool operator==(const WordHunk&, const WordHunk&) = default;
};

// The hunks between two sequences of word ids (ids below `idCount`), in order.
//
// The common prefix and suffix go first. A stretch small enough (its two lengths multiplied at most
// DirectCells) goes to dtl, whose O(NP) diff gives a shortest edit script. dtl records a path entry
// of 24 bytes for every diagonal it visits, (P+1)(D+P+1) of them for P deletions beyond the length
// difference D, so a larger stretch is first cut patience-style: the words that occur exactly once on
// each side, the longest chain of them in the same order on both, become fixed agreements, and the
// stretches between them are matched again the same way. A large stretch with no such word left
// (unrelated or repetitive text) is one hunk.
//
// Cost: linear per level of cutting plus dtl on stretches of at most DirectCells; memory: the
// sequences, one counter set per distinct id, and dtl's path for one small stretch at a time.
std::vector<WordHunk> MatchWords(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b,
                                 std::size_t idCount);

// dtl's working size limit, in cells of the M x N grid (about 0.8 MiB of path at most).
inline constexpr std::size_t DirectCells = 16384;

} // namespace lintaro
