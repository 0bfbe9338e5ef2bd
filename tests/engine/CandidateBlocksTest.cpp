/*
 * Checks the SSE2 and AVX2 block searches against a start-by-start reference on 40000 random texts
 * and queries per width. Reported and Reference restate the rule byte by byte. ExpectFaithful runs
 * one block search from a random start with a random step budget. It then checks one of two
 * outcomes: a final stop must match the reference exactly, and an Unfinished one must have skipped
 * only unreported starts and counted their steps.
 */
#include "engine/CandidateBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace lintaro::detail {
namespace {

bool IsLineBreak(std::uint8_t c) {
    return c == 13 || c == 10;
}

bool Reported(const CandidateQuery& q, std::uint32_t y) {
    if (IsLineBreak(q.bytes[y]))
        return q.breaks;
    // A match cut short by B's end still counts as reported, since the loop also stops at
    // q.length.
    for (std::uint32_t t = 0; t < q.depth && y + t < q.length; ++t) {
        const std::uint8_t b = q.bytes[y + t];
        if (b != q.want[t])
            return t > 0 && IsLineBreak(b);
    }
    return true;
}

// The search one start at a time, to B's end.
CandidateScan Reference(const CandidateQuery& q, std::uint32_t y, std::uint32_t steps) {
    std::uint32_t taken = 0;
    for (; y < q.length; ++y) {
        // The budget is checked before the start is tried, so with steps used up the search stops
        // at y untested.
        if (taken == steps)
            return {CandidateScan::Stop::OutOfSteps, y, taken};
        if (Reported(q, y))
            return {CandidateScan::Stop::Found, y, taken};
        // A line-break start costs a step only when the query has breaks set.
        if (q.breaks || !IsLineBreak(q.bytes[y]))
            ++taken;
    }
    return {CandidateScan::Stop::OutOfSteps, q.length, taken};
}

using Search = CandidateScan (*)(const CandidateQuery&, std::uint32_t, std::uint32_t);

// Where a block search stops for good, it must stop where the start-by-start
// search does, having taken the same steps; where it leaves the rest to its
// caller, no whole block may fit any more and its steps must be those of the
// starts it passed.
void ExpectFaithful(Search search, std::uint32_t width) {
    std::mt19937 random(99);
    const std::uint8_t alphabet[] = {'a', 'b', ' ', 13, 10};
    for (int round = 0; round < 40000; ++round) {
        std::vector<std::uint8_t> b(random() % 200);
        for (auto& c : b)
            c = alphabet[random() % (round % 2 == 0 ? 3 : 5)];
        std::uint8_t want[MaxCandidateDepth] = {};
        // Want never holds a line break, as it draws only from the first three letters.
        for (auto& c : want)
            c = alphabet[random() % 3];
        const CandidateQuery q{b.data(),
                               static_cast<std::uint32_t>(b.size()),
                               want,
                               MaxCandidateDepth,
                               1 + static_cast<std::uint32_t>(random() % MaxCandidateDepth),
                               random() % 2 == 0};
        // Modulo by zero is avoided for an empty B by starting at 0.
        const std::uint32_t from = b.empty() ? 0 : static_cast<std::uint32_t>(random() % b.size());
        const std::uint32_t steps = 1 + static_cast<std::uint32_t>(random() % (round % 3 == 0 ? 400 : 40));
        const CandidateScan got = search(q, from, steps);
        // What the blocks compare of a deeper query.
        CandidateQuery compared = q;
        // Blocks compare at most BlockDepth bytes, so the reference gets the same cut depth.
        compared.depth = std::min(q.depth, BlockDepth);
        if (got.stop == CandidateScan::Stop::Unfinished) {
            // Unfinished is allowed only where a whole block of width bytes plus the compared
            // depth no longer fits before B's end.
            ASSERT_GT(got.y + width + compared.depth, q.length) << "stopped early in round " << round;
            std::uint32_t taken = 0;
            for (std::uint32_t y = from; y < got.y; ++y) {
                ASSERT_LT(taken, steps) << "round " << round;
                ASSERT_FALSE(Reported(compared, y)) << "missed start " << y << " in round " << round;
                if (q.breaks || !IsLineBreak(b[y]))
                    ++taken;
            }
            ASSERT_EQ(taken, got.steps) << "round " << round;
            continue;
        }
        const CandidateScan expected = Reference(compared, from, steps);
        ASSERT_EQ(got.stop, expected.stop) << "round " << round;
        ASSERT_EQ(got.y, expected.y) << "round " << round;
        ASSERT_EQ(got.steps, expected.steps) << "round " << round;
    }
}

TEST(CandidateBlocks, Sse2SearchFollowsTheRule) {
    ExpectFaithful(Sse2Search.scanBlocks, 16);
}

TEST(CandidateBlocks, Avx2SearchFollowsTheRule) {
    if (!__builtin_cpu_supports("avx2"))
        GTEST_SKIP() << "this processor has no AVX2";
    ExpectFaithful(Avx2Search.scanBlocks, 32);
}

} // namespace
} // namespace lintaro::detail
