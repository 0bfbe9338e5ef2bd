#pragma once

// The vector searches, written once for any vector width. Included only by
// the per-instruction-set sources; everything here has internal linkage, so
// code compiled for AVX2 never stands in for the SSE2 build.
#include "engine/CandidateBlocks.h"
#include "engine/NthSetBit.h"

#include <algorithm>

namespace lintaro::detail {
namespace {

std::uint32_t PopCount(std::uint64_t bits) {
    return static_cast<std::uint32_t>(__builtin_popcountll(bits));
}

bool IsLineBreak(std::uint8_t c) {
    return c == 13 || c == 10;
}

// ---- Blocks: B's bytes compared afresh for every search.

// The depth is a template argument so that the loop over compared bytes
// unrolls and every pattern byte stays in a register. A deeper query is
// taken as BlockDepth bytes deep: its attempts make sure of the rest.
template <typename V, std::uint32_t Depth>
CandidateScan ScanBlocksOfDepth(const CandidateQuery& q, std::uint32_t y, std::uint32_t stepsLeft) {
    using Reg = typename V::Reg;
    constexpr std::uint32_t AllStarts = V::Width == 32 ? 0xFFFFFFFFu : (1u << V::Width) - 1;
    Reg want[Depth];
    for (std::uint32_t t = 0; t < Depth; ++t)
        want[t] = V::Splat(q.want[t]);
    const Reg keepBreaks = V::Splat(q.breaks ? 0xFF : 0);
    std::uint32_t taken = 0;
    while (y + V::Width + Depth <= q.length) {
        const std::uint8_t* p = q.bytes + y;
        // From the last compared byte back to the first: an attempt gets on
        // past byte t if B's byte is a line break there, or equals A's and the
        // attempt gets on past byte t + 1.
        Reg onwards = V::Splat(0xFF);
        Reg b = V::Splat(0);
#pragma GCC unroll 4
        for (std::uint32_t k = 0; k < Depth; ++k) {
            const std::uint32_t t = Depth - 1 - k;
            b = V::Load(p + t);
            onwards = V::And(onwards, V::Equal(b, want[t]));
            if (t > 0)
                onwards = V::Or(onwards, V::IsLineBreak(b));
        }
        // A start on a line break is reported only when asked for (A's bytes
        // hold no line break, so `onwards` never reports one).
        const Reg breaks = V::IsLineBreak(b);
        std::uint32_t reported = V::Mask(V::Or(V::And(keepBreaks, breaks), onwards));
        const std::uint32_t costly = q.breaks ? AllStarts : ~V::Mask(breaks) & AllStarts;
        if (reported != 0) {
            const std::uint32_t at = static_cast<std::uint32_t>(__builtin_ctz(reported));
            const std::uint32_t before =
                static_cast<std::uint32_t>(__builtin_popcount(costly & ((1u << at) - 1)));
            if (before < stepsLeft)
                return {CandidateScan::Stop::Found, y + at, taken + before};
        }
        const std::uint32_t cost = static_cast<std::uint32_t>(__builtin_popcount(costly));
        if (cost >= stepsLeft)
            return {CandidateScan::Stop::OutOfSteps, y + NthSetBit(costly, stepsLeft, PopCount) + 1,
                    taken + stepsLeft};
        stepsLeft -= cost;
        taken += cost;
        y += V::Width;
    }
    return {CandidateScan::Stop::Unfinished, y, taken};
}

template <typename V>
CandidateScan ScanBlocks(const CandidateQuery& q, std::uint32_t from, std::uint32_t steps) {
    static_assert(BlockDepth == 4, "one case per depth");
    switch (q.depth < BlockDepth ? q.depth : BlockDepth) {
    case 1:
        return ScanBlocksOfDepth<V, 1>(q, from, steps);
    case 2:
        return ScanBlocksOfDepth<V, 2>(q, from, steps);
    case 3:
        return ScanBlocksOfDepth<V, 3>(q, from, steps);
    default:
        return ScanBlocksOfDepth<V, 4>(q, from, steps);
    }
}

// ---- Rows: built once per scan, read by every search.

// Bit k of the result: whether bytes[k] equals c, for the k < count (at most
// 64). Out of line, to keep it apart from the vector loop it finishes.
[[gnu::noinline]] std::uint64_t ByteBits(const std::uint8_t* bytes, std::uint32_t count, std::uint8_t c) {
    std::uint64_t bits = 0;
    for (std::uint32_t k = 0; k < count; ++k)
        bits |= std::uint64_t{bytes[k] == c} << k;
    return bits;
}

template <typename V>
void ByteRow(const std::uint8_t* bytes, std::uint32_t count, std::uint8_t c, std::uint64_t* words,
             std::uint32_t wordCount) {
    const typename V::Reg wanted = V::Splat(c);
    const std::uint32_t whole = count / 64;
    for (std::uint32_t word = 0; word < whole; ++word) {
        std::uint64_t bits = 0;
        for (std::uint32_t part = 0; part < 64; part += V::Width)
            bits |= std::uint64_t{V::Mask(V::Equal(V::Load(bytes + word * 64 + part), wanted))} << part;
        words[word] = bits;
    }
    for (std::uint32_t word = whole; word < wordCount; ++word)
        words[word] = 0;
    if (whole * 64 < count)
        words[whole] = ByteBits(bytes + whole * 64, count % 64, c);
}

// The start after the n-th (from 1) costly start of the window, which has at
// least n, looking from word `word` on.
std::uint32_t AfterNthCostly(const WindowRows& w, std::uint32_t breaks, std::uint32_t n, std::uint32_t word) {
    // A word holds at most 64 costly starts.
    word = std::max(word, (n - 1) / 64);
    while (w.costBefore[breaks][word + 1] < n)
        ++word;
    return word * 64 + NthSetBit(w.costly[breaks][word], n - w.costBefore[breaks][word], PopCount) + 1;
}

template <typename V>
void FillWindow(WindowRows& w) {
    w.startWords = (w.count + 63) / 64;
    // The bytes of B's the rows look at: the starts' words and one more, for
    // the later bytes of the last starts.
    const std::uint32_t inside = std::min(w.length - w.first, (w.startWords + 1) * 64);
    const std::uint8_t* bytes = w.bytes + w.first;
    const typename V::Reg cr = V::Splat(13);
    // Set word by word (clearing whole arrays first costs more than the rest).
    std::uint64_t breaks[WindowRows::MaxWords + 2];
    std::uint64_t crs[WindowRows::MaxWords + 2];
    std::uint64_t endsTest[WindowRows::MaxWords + 2];
    for (std::uint32_t k = 0; k <= w.startWords; ++k) {
        const std::uint32_t low = k * 64;
        std::uint64_t breakBits = 0;
        std::uint64_t crBits = 0;
        if (low + 64 <= inside) {
            for (std::uint32_t part = 0; part < 64; part += V::Width) {
                const typename V::Reg b = V::Load(bytes + low + part);
                breakBits |= std::uint64_t{V::Mask(V::IsLineBreak(b))} << part;
                crBits |= std::uint64_t{V::Mask(V::Equal(b, cr))} << part;
            }
        } else {
            for (std::uint32_t j = low; j < inside; ++j) {
                breakBits |= std::uint64_t{IsLineBreak(bytes[j])} << (j - low);
                crBits |= std::uint64_t{bytes[j] == 13} << (j - low);
            }
        }
        breaks[k] = breakBits;
        crs[k] = crBits;
        // Byte t of a start ends its test at a line break or past B's end.
        const std::uint32_t inB = w.length - w.first;
        endsTest[k] = breakBits | (low >= inB       ? ~std::uint64_t{0}
                                   : inB - low < 64 ? ~std::uint64_t{0} << (inB - low)
                                                    : 0);
    }
    breaks[w.startWords + 1] = crs[w.startWords + 1] = endsTest[w.startWords + 1] = 0;

    // The CRs followed by an LF and a byte of B's that is no line break.
    std::uint64_t crLfs[WindowRows::MaxWords + 1];
    for (std::uint32_t k = 0; k <= w.startWords; ++k) {
        const std::uint64_t lfNext = ((breaks[k] & ~crs[k]) >> 1) | ((breaks[k + 1] & ~crs[k + 1]) << 63);
        crLfs[k] = crs[k] & lfNext & ~((endsTest[k] >> 2) | (endsTest[k + 1] << 62));
    }

    // Runs of line breaks, a word at a time, carrying into the next word
    // what the last bit of this one says.
    std::uint64_t lastBreak = 0;   // bit 0: the byte before the word is a line break
    std::uint64_t lastAfterCr = 0; // bit 0: ... and at or after a CR of its run
    for (std::uint32_t k = 0; k < w.startWords; ++k) {
        w.endsTest[0][k] = (endsTest[k] >> 1) | (endsTest[k + 1] << 63);
        w.endsTest[1][k] = (endsTest[k] >> 2) | (endsTest[k + 1] << 62);
        w.endsTest[2][k] = (endsTest[k] >> 3) | (endsTest[k + 1] << 61);
        // The line breaks whose byte before is one too: the same run.
        const std::uint64_t linked = breaks[k] & ((breaks[k] << 1) | lastBreak);
        // The line breaks at or after a CR of their run: CRs spread up
        // through linked bytes, 1, 2, 4, ... places at a time.
        std::uint64_t afterCr = crs[k] | (linked & lastAfterCr);
        std::uint64_t chain = linked;
        for (std::uint32_t shift = 1; shift < 64 && chain != 0; shift *= 2) {
            afterCr |= (afterCr << shift) & chain;
            chain &= chain << shift;
        }
        const std::uint32_t low = k * 64;
        const std::uint64_t starts =
            low + 64 <= w.count ? ~std::uint64_t{0} : (std::uint64_t{1} << (w.count - low)) - 1;
        w.starts[k] = starts;
        w.firstCrs[k] = starts & crs[k] & ~(((afterCr << 1) | lastAfterCr) & linked);
        w.shortRuns[k] = w.firstCrs[k] & crLfs[k];
        w.runsAfter[k] = starts & ~breaks[k] & ((crLfs[k] >> 1) | (crLfs[k + 1] << 63));
        const std::uint64_t runEnds = breaks[k] & ~((breaks[k] >> 1) | (breaks[k + 1] << 63));
        // Where A's first byte is no space, every line break goes with the
        // start after it. Where it is one, so do LFs, but a run that holds a
        // CR costs one step, put at its last byte: the attempt from its first
        // CR passes the rest of the run over and goes on after it.
        w.costly[0][k] = starts & ~breaks[k];
        w.costly[1][k] = starts & (~breaks[k] | (runEnds & afterCr));
        lastBreak = breaks[k] >> 63;
        lastAfterCr = afterCr >> 63;
    }
    // Vector reads go past the starts' words into the padding: clear.
    for (std::uint32_t k = w.startWords; k < w.startWords + WindowRows::Padding; ++k) {
        w.endsTest[0][k] = w.endsTest[1][k] = w.endsTest[2][k] = 0;
        w.starts[k] = w.firstCrs[k] = w.shortRuns[k] = w.runsAfter[k] = w.costly[0][k] = w.costly[1][k] = 0;
    }
    for (std::uint32_t b = 0; b < 2; ++b) {
        w.costBefore[b][0] = 0;
        for (std::uint32_t k = 0; k < w.startWords; ++k)
            w.costBefore[b][k + 1] =
                static_cast<std::uint16_t>(w.costBefore[b][k] + PopCount(w.costly[b][k]));
        w.passEnd[b] =
            w.costBefore[b][w.startWords] < w.passSteps ? w.count : AfterNthCostly(w, b, w.passSteps, 0);
    }
}

// Byte t of the starts in the words from `word`: row bits t places on.
template <typename V, int T>
typename V::Reg ShiftedRow(const std::uint64_t* row, std::uint32_t word) {
    if constexpr (T == 0)
        return V::LoadWords(row + word);
    else
        return V::Or(V::template ShiftRight64<T>(V::LoadWords(row + word)),
                     V::template ShiftLeft64<64 - T>(V::LoadWords(row + word + 1)));
}

// Marks the starts of the window that the search's query may report.
template <typename V, std::uint32_t Depth>
void MarkCandidatesOfDepth(RowsSearch& s) {
    constexpr std::uint32_t WordsPerReg = V::Width / 8;
    const WindowRows& w = *s.window;
    const std::uint64_t* const* wanted = s.wanted;
    // Where A's first byte is no space: the row of A's byte that an attempt
    // compares after a run CR LF that follows its first byte.
    const std::uint64_t* continued = nullptr;
    if (!s.query->breaks && Depth > 1)
        continued = s.query->want[1] != ' ' ? wanted[1] : Depth > 2 ? wanted[2] : nullptr;
    s.markedWords = 0;
    for (std::uint32_t word = 0; word < w.startWords; word += WordsPerReg) {
        // From the last byte tested back to the first: a start gets on past
        // byte t if B's byte there ends the test, or equals A's and the start
        // gets on past byte t + 1.
        typename V::Reg onwards = V::Splat(0xFF);
        if constexpr (Depth > 3)
            onwards =
                V::Or(V::LoadWords(w.endsTest[2] + word), V::And(ShiftedRow<V, 3>(wanted[3], word), onwards));
        if constexpr (Depth > 2)
            onwards =
                V::Or(V::LoadWords(w.endsTest[1] + word), V::And(ShiftedRow<V, 2>(wanted[2], word), onwards));
        if constexpr (Depth > 1) {
            typename V::Reg endsAt1 = V::LoadWords(w.endsTest[0] + word);
            if (continued != nullptr) {
                // A run CR LF right after the start: the attempt passes it
                // over (a CR standing for a space of A's) and goes on with
                // A's next byte against B's after the run; where they
                // differ it fails, having moved y only over the run, whose
                // starts cost nothing here.
                const typename V::Reg runAfter = V::LoadWords(w.runsAfter + word);
                endsAt1 =
                    V::Or(V::AndNot(runAfter, endsAt1), V::And(runAfter, ShiftedRow<V, 3>(continued, word)));
            }
            onwards = V::Or(endsAt1, V::And(ShiftedRow<V, 1>(wanted[1], word), onwards));
        }
        // A's bytes hold no line break, so wanted[0] never has one.
        typename V::Reg marked =
            V::And(V::And(V::LoadWords(wanted[0] + word), onwards), V::LoadWords(w.starts + word));
        if (s.query->breaks) {
            // Where A's first byte is a space, the first CRs of B's runs,
            // unless their run is CR LF and A's next byte is not the one
            // after it.
            typename V::Reg crs = V::LoadWords(w.firstCrs + word);
            if (Depth > 1) {
                const typename V::Reg shortRuns = V::LoadWords(w.shortRuns + word);
                crs = V::Or(V::AndNot(shortRuns, crs), V::And(shortRuns, ShiftedRow<V, 2>(wanted[1], word)));
            }
            marked = V::Or(marked, crs);
        }
        V::StoreWords(s.marked + word, marked);
        s.markedWords |= V::NonZeroWords(marked) << word;
    }
}

template <typename V>
void MarkCandidates(RowsSearch& s) {
    static_assert(CandidateRows::RowDepth == 4, "one case per depth");
    switch (s.query->depth < CandidateRows::RowDepth ? s.query->depth : CandidateRows::RowDepth) {
    case 1:
        return MarkCandidatesOfDepth<V, 1>(s);
    case 2:
        return MarkCandidatesOfDepth<V, 2>(s);
    case 3:
        return MarkCandidatesOfDepth<V, 3>(s);
    default:
        return MarkCandidatesOfDepth<V, 4>(s);
    }
}

// Whether the query reports the marked start y: the rows tell it all but
// for a CR (the first of its run) and for a query deeper than they test.
bool MarkConfirmed(const CandidateQuery& q, std::uint32_t y) {
    if (IsLineBreak(q.bytes[y]))
        return IsFirstCrReported(q, y);
    return q.depth <= CandidateRows::RowDepth || IsReported(q, y);
}

template <typename V>
CandidateScan FindInRows(RowsSearch& s, std::uint32_t from, std::uint32_t steps) {
    const WindowRows& w = *s.window;
    const CandidateQuery& q = *s.query;
    const std::uint32_t breaks = q.breaks ? 1 : 0;
    const std::uint64_t* costly = w.costly[breaks];
    const std::uint16_t* costBefore = w.costBefore[breaks];
    const std::uint32_t offset = from - w.first;
    // The rows hold the runs of line breaks from their first byte; inside a
    // run the attempt from here is run as it is.
    if (q.breaks && offset > 0 && IsLineBreak(q.bytes[from]) && IsLineBreak(q.bytes[from - 1]))
        return {CandidateScan::Stop::Found, from, 0};
    const auto costBeforeStart = [costly, costBefore](std::uint32_t at) {
        return costBefore[at / 64] + PopCount(costly[at / 64] & ((std::uint64_t{1} << (at % 64)) - 1));
    };
    const std::uint32_t base = costBeforeStart(offset);
    const std::uint32_t stepsEnd = base + steps;
    // The marked words from `from` on, up to the first whose costly starts
    // before it reach `stepsEnd` (the steps run out in the word before).
    for (std::uint32_t words = s.markedWords & (~std::uint32_t{0} << (offset / 64)); words != 0;
         words &= words - 1) {
        const std::uint32_t word = static_cast<std::uint32_t>(__builtin_ctz(words));
        if (costBefore[word] >= stepsEnd)
            break;
        std::uint64_t marked = s.marked[word];
        if (word == offset / 64)
            marked &= ~std::uint64_t{0} << (offset % 64);
        for (; marked != 0; marked &= marked - 1) {
            const std::uint32_t bit = static_cast<std::uint32_t>(__builtin_ctzll(marked));
            const std::uint32_t at = word * 64 + bit;
            if (!MarkConfirmed(q, w.first + at)) {
                s.marked[word] &= ~(std::uint64_t{1} << bit);
                continue;
            }
            const std::uint32_t before = costBeforeStart(at) - base;
            if (before < steps)
                return {CandidateScan::Stop::Found, w.first + at, before};
            return {CandidateScan::Stop::OutOfSteps,
                    AfterLastPaid(q, w.first + AfterNthCostly(w, breaks, stepsEnd, word)), steps};
        }
    }
    const std::uint32_t total = costBefore[w.startWords];
    if (total < stepsEnd)
        return {CandidateScan::Stop::Unfinished, w.first + w.count, total - base};
    const std::uint32_t end =
        stepsEnd == w.passSteps ? w.passEnd[breaks] : AfterNthCostly(w, breaks, stepsEnd, offset / 64);
    return {CandidateScan::Stop::OutOfSteps, AfterLastPaid(q, w.first + end), steps};
}

template <typename V>
constexpr VectorSearch SearchFor() {
    return {ScanBlocks<V>, MarkCandidates<V>, FindInRows<V>, FillWindow<V>, ByteRow<V>};
}

} // namespace
} // namespace lintaro::detail
