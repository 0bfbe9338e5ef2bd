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
    while (count > 0 && first + count < length && IsLineBreak(bytes[first + count]) &&
           IsLineBreak(bytes[first + count - 1]))
        --count;
    return count;
}

} // namespace

CandidateRows::CandidateRows(const VectorSearch& vector, const std::uint8_t* bytes, std::uint32_t length,
                             std::uint32_t first, std::uint32_t count, std::uint32_t passSteps)
    : vector_(vector) {
    window_.bytes = bytes;
    window_.length = length;
    window_.first = first;
    window_.count = WithoutSplitRun(bytes, length, first, count);
    window_.passSteps = passSteps;
    vector_.fillWindow(window_);
    search_.window = &window_;
    rowWords_ = window_.startWords + WindowRows::Padding;
    // A start's row bits reach RowDepth - 1 bytes past it.
    rowBytes_ = std::min(length - first, (window_.count + RowDepth - 1 + 63) / 64 * 64);
    slots_ = std::min<std::uint32_t>(PoolWords / rowWords_, NoSlot);
    std::fill(std::begin(slotOf_), std::end(slotOf_), NoSlot);
}

void CandidateRows::Describe(const CandidateQuery& query) {
    for (std::uint32_t t = 0; t < std::min(query.depth, RowDepth); ++t) {
        const std::uint8_t c = query.want[t];
        search_.wanted[t] =
            slotOf_[c] != NoSlot ? pool_ + slotOf_[c] * rowWords_ : NewRow(c, search_.wanted, t);
    }
    search_.query = &query;
    vector_.markCandidates(search_);
}

CandidateScan CandidateRows::Find(std::uint32_t from, std::uint32_t steps) {
    // Most passes find no candidate at all: where their steps run out is known.
    if (search_.markedWords == 0 && from == window_.first && steps == window_.passSteps) {
        const std::uint32_t breaks = search_.query->breaks ? 1 : 0;
        const std::uint32_t total = window_.costBefore[breaks][window_.startWords];
        if (total < steps)
            return {CandidateScan::Stop::Unfinished, End(), total};
        return {CandidateScan::Stop::OutOfSteps,
                AfterLastPaid(*search_.query, window_.first + window_.passEnd[breaks]), steps};
    }
    return vector_.findInRows(search_, from, steps);
}

const std::uint64_t* CandidateRows::NewRow(std::uint8_t c, const std::uint64_t* const* held,
                                           std::uint32_t heldCount) {
    std::uint32_t slot = filled_;
    if (filled_ < slots_) {
        ++filled_;
    } else {
        while (std::find(held, held + heldCount, pool_ + victim_ * rowWords_) != held + heldCount)
            victim_ = (victim_ + 1) % slots_;
        slot = victim_;
        victim_ = (victim_ + 1) % slots_;
        slotOf_[valueOf_[slot]] = NoSlot;
    }
    slotOf_[c] = static_cast<std::uint8_t>(slot);
    valueOf_[slot] = c;
    std::uint64_t* row = pool_ + slot * rowWords_;
    vector_.byteRow(window_.bytes + window_.first, rowBytes_, c, row, rowWords_);
    return row;
}

} // namespace lintaro::detail
