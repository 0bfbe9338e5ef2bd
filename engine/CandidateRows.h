#pragma once

#include "engine/CandidateQuery.h"

namespace lintaro::detail {

struct VectorSearch;

// B's starts [first, first + count) as rows of bits that every search of one
// scan reads: bit k of a row's word k / 64, from the low end, stands for start
// first + k. Rows carry a few words of padding that vector reads may touch;
// their bits past the starts are clear.
struct WindowRows {
    static constexpr std::uint32_t MaxStarts = 1024;
    static constexpr std::uint32_t Padding = 5;
    static constexpr std::uint32_t MaxWords = MaxStarts / 64 + Padding;
    static_assert(MaxWords <= 32, "a bit per word in RowsSearch::markedWords");

    // Set by the owner.
    const std::uint8_t* bytes;
    std::uint32_t length;
    std::uint32_t first;
    std::uint32_t count; // never ends inside a run of line breaks
    std::uint32_t passSteps;

    // Filled per instruction set.
    std::uint32_t startWords; // the words that hold starts
    std::uint64_t starts[MaxWords];
    // The first CR of each run of line breaks: where A's first byte is a
    // space, the only line breaks whose attempts may need running.
    std::uint64_t firstCrs[MaxWords];
    // Those of them whose run is CR LF and a byte of B's after it: their
    // attempt goes on with that byte.
    std::uint64_t shortRuns[MaxWords];
    // The starts followed by such a run.
    std::uint64_t runsAfter[MaxWords];
    // endsTest[t - 1]: byte t (1 to 3) of the start is a line break or past
    // B's end, which ends the start's test with a report.
    std::uint64_t endsTest[3][MaxWords];
    // By the query's `breaks`: the starts that cost a step, how many of them
    // the whole words before each word hold, and where a pass that spends
    // `passSteps` steps from the first start stops (the start after the last
    // one paid for; count when they last longer). Searches after a failed
    // attempt mostly stop there too.
    std::uint64_t costly[2][MaxWords];
    std::uint16_t costBefore[2][MaxWords + 1];
    std::uint32_t passEnd[2];
};

// The attempts from one x, as the window sees them: their query, and the
// starts it may report, marked a vector at a time from the rows. A marked
// start is checked byte by byte when a search reaches it, if the rows cannot
// tell it all, and its mark is cleared when it fails.
struct RowsSearch {
    const WindowRows* window;
    const CandidateQuery* query;
    // The row of each of the query's first bytes: which starts hold want[t]
    // at their byte 0 (read shifted for byte t).
    const std::uint64_t* wanted[4];
    std::uint64_t marked[WindowRows::MaxWords];
    std::uint32_t markedWords; // bit k: marked[k] has a mark
};

// The rows of one scan: the window's, and the row of each byte a query asks
// for, built when first asked for and kept while there is room. Every pass of
// the scan looks at the same starts, so with the rows a pass tests a whole
// vector of starts with a few word operations instead of loading and
// comparing B's bytes again. Lives on the stack: about 20 KB.
//
// The rows follow the query's rule with two refinements that keep every
// pass's outcome: where A's first byte is a space, only the first CR of a run
// of line breaks may be reported (see IsFirstCrReported), the run costing one
// step at its last byte; where it is no space, a start whose attempt fails
// just after passing a run CR LF over is not reported (see
// RunPassedBeforeFailure).
class CandidateRows {
public:
    static constexpr std::uint32_t MaxStarts = WindowRows::MaxStarts;
    // The bytes of each start the rows test; deeper queries are finished
    // byte by byte with IsReported.
    static constexpr std::uint32_t RowDepth = 4;

    // The rows of B's starts from `first`, as many as `count` (at most
    // MaxStarts, inside B) but for a run of line breaks that would go on past
    // them; a pass spends at most `passSteps` steps. Built and searched with
    // `vectorSearch`'s instruction set.
    CandidateRows(const VectorSearch& vectorSearch, const std::uint8_t* bytes, std::uint32_t length,
                  std::uint32_t first, std::uint32_t count, std::uint32_t passSteps);
    CandidateRows(const CandidateRows&) = delete;
    CandidateRows& operator=(const CandidateRows&) = delete;

    std::uint32_t End() const { return window.first + window.count; }

    // Takes the query for the attempts from a new x, which must stay as it
    // is until the next call.
    void Describe(const CandidateQuery& query);

    // The search of the block scans, with the same result, for the query
    // last described over the window's starts from `from` (inside them) with
    // `steps` (at least 1) steps to spend; Unfinished with y = End() when it
    // passes them all.
    CandidateScan Find(std::uint32_t from, std::uint32_t steps);

private:
    static constexpr std::uint32_t PoolWords = 2048;
    static constexpr std::uint8_t NoSlot = 0xFF;

    // Builds the row of byte c, which the pool does not hold, in a slot that
    // none of the first `heldCount` rows of `held` uses.
    const std::uint64_t* NewRow(std::uint8_t c, const std::uint64_t* const* held, std::uint32_t heldCount);

    const VectorSearch& vector;
    WindowRows window;
    RowsSearch search;
    std::uint32_t rowWords; // per row: the starts' words and the padding
    std::uint32_t rowBytes; // B's bytes the rows look at
    std::uint32_t slots;    // rows the pool holds
    std::uint32_t filled = 0;
    std::uint32_t victim = 0; // the slot to reuse next when all are filled
    std::uint8_t slotOf[256];
    std::uint8_t valueOf[NoSlot];
    std::uint64_t pool[PoolWords];
};

} // namespace lintaro::detail
