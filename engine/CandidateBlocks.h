#pragma once

#include "engine/CandidateQuery.h"
#include "engine/CandidateRows.h"

namespace lintaro::detail {

// The bytes of each start that the block search compares.
inline constexpr std::uint32_t BlockDepth = 4;

// The vector searches of one instruction set.
struct VectorSearch {
    // Looks at the starts from `from` on, with `steps` (at least 1) steps to
    // spend, a block of starts at a time while all the bytes a block
    // compares lie inside B; the caller finishes the starts near B's end one
    // by one. A query deeper than BlockDepth is taken as BlockDepth deep: it
    // reports more starts, whose attempts then fail.
    CandidateScan (*scanBlocks)(const CandidateQuery& query, std::uint32_t from, std::uint32_t steps);

    // Marks the starts of the window that the search's query may report.
    void (*markCandidates)(RowsSearch& search);

    // The same search as scanBlocks over the window's starts from `from`
    // (inside them): Unfinished at their end. Stops at the first marked
    // start that passes its check, or where the steps run out.
    CandidateScan (*findInRows)(RowsSearch& search, std::uint32_t from, std::uint32_t steps);

    // Fills the window's rows from the fields its owner sets.
    void (*fillWindow)(WindowRows& window);

    // Sets bit k of words[k / 64] (from the low end) when bytes[k] (k < count)
    // equals c; clears every other bit of the `wordCount` words (at least
    // (count + 63) / 64).
    void (*byteRow)(const std::uint8_t* bytes, std::uint32_t count, std::uint8_t c, std::uint64_t* words,
                    std::uint32_t wordCount);
};

extern const VectorSearch Sse2Search;
extern const VectorSearch Avx2Search; // only for processors with AVX2

// The searches for this processor: AVX2 where it has it, SSE2 otherwise.
const VectorSearch& Vector();

} // namespace lintaro::detail
