/*
 * Builds and searches the bit rows of one scan's window of B's starts. The constructor fixes the
 * window so that it does not end inside a run of line breaks, has the vector search fill the start
 * bits, and sizes the row pool. Describe then finds or builds the row of each of the query's first
 * bytes and marks its candidates. Find answers from the precomputed costs when nothing is marked,
 * or else through the vector search.
 */
#include "engine/CandidateRows.h"
#include "engine/CandidateBlocks.h"

#include <algorithm>
#include <iterator>

namespace lintaro::detail {
namespace {

bool IsLineBreak(std::uint8_t c) {
    return c == 13 || c == 10;
}

// `count` made short of a run of line breaks that would go on past it.
std::uint32_t WithoutSplitRun(const std::uint8_t* bytes, std::uint32_t length, std::uint32_t first,
                              std::uint32_t count) {
    // Trims back while the byte past the window and the window's last byte are both line breaks.
    // For example, with "a\r\n" at first 0 and count 2, the count becomes 1.
    while (count > 0 && first + count < length && IsLineBreak(bytes[first + count]) &&
           IsLineBreak(bytes[first + count - 1]))
        --count;
    return count;
}

} // namespace

CandidateRows::CandidateRows(const VectorSearch& vectorSearch, const std::uint8_t* bytes,
                             std::uint32_t length, std::uint32_t first, std::uint32_t count,
                             std::uint32_t passSteps)
    : vector(vectorSearch) {
    window.bytes = bytes;
    window.length = length;
    window.first = first;
    window.count = WithoutSplitRun(bytes, length, first, count);
    window.passSteps = passSteps;
    vector.fillWindow(window);
    search.window = &window;
    rowWords = window.startWords + WindowRows::Padding;
    // A start's row bits reach RowDepth - 1 bytes past it.
    rowBytes = std::min(length - first, (window.count + RowDepth - 1 + 63) / 64 * 64);
    // Capped below NoSlot because slotOf stores slots as bytes and keeps 0xFF to mean that no row
    // exists.
    slots = std::min<std::uint32_t>(PoolWords / rowWords, NoSlot);
    std::fill(std::begin(slotOf), std::end(slotOf), NoSlot);
}

void CandidateRows::Describe(const CandidateQuery& query) {
    for (std::uint32_t t = 0; t < std::min(query.depth, RowDepth); ++t) {
        const std::uint8_t c = query.want[t];
        // The rows already taken for earlier t are passed on, so that building a new row cannot
        // evict one this query still uses.
        search.wanted[t] = slotOf[c] != NoSlot ? pool + slotOf[c] * rowWords : NewRow(c, search.wanted, t);
    }
    search.query = &query;
    vector.markCandidates(search);
}

CandidateScan CandidateRows::Find(std::uint32_t from, std::uint32_t steps) {
    // Most passes find no candidate at all: where their steps run out is known.
    if (search.markedWords == 0 && from == window.first && steps == window.passSteps) {
        const std::uint32_t breaks = search.query->breaks ? 1 : 0;
        const std::uint32_t total = window.costBefore[breaks][window.startWords];
        if (total < steps)
            return {CandidateScan::Stop::Unfinished, End(), total};
        // AfterLastPaid adds the move of an attempt that fails just past a run CR LF at the start
        // before passEnd.
        return {CandidateScan::Stop::OutOfSteps,
                AfterLastPaid(*search.query, window.first + window.passEnd[breaks]), steps};
    }
    return vector.findInRows(search, from, steps);
}

const std::uint64_t* CandidateRows::NewRow(std::uint8_t c, const std::uint64_t* const* held,
                                           std::uint32_t heldCount) {
    std::uint32_t slot = filled;
    if (filled < slots) {
        ++filled;
    } else {
        // Skips the slots whose rows the current query holds, then reuses the next slot in turn.
        while (std::find(held, held + heldCount, pool + victim * rowWords) != held + heldCount)
            victim = (victim + 1) % slots;
        slot = victim;
        victim = (victim + 1) % slots;
        // The evicted byte loses its slot, so a later request for it builds its row again.
        slotOf[valueOf[slot]] = NoSlot;
    }
    slotOf[c] = static_cast<std::uint8_t>(slot);
    valueOf[slot] = c;
    std::uint64_t* row = pool + slot * rowWords;
    vector.byteRow(window.bytes + window.first, rowBytes, c, row, rowWords);
    return row;
}

} // namespace lintaro::detail
