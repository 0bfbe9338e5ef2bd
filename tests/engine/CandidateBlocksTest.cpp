#include "engine/CandidateBlocks.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace lintaro::detail {
namespace {

bool IsLineBreak(std::uint8_t c) {
    return c == 13 || c == 10;
}

// The rule the block searches implement, one start at a time.
bool Reported(const CandidateQuery& q, std::uint32_t y) {
    if (IsLineBreak(q.bytes[y]))
        return q.breaks;
    for (std::uint32_t t = 0; t < q.depth; ++t) {
        const std::uint8_t b = q.bytes[y + t];
        if (b != q.want[t])
            return t > 0 && IsLineBreak(b);
    }
    return true;
}

// Both instruction sets must agree with the rule wherever they look, and stop
// only at a reported start or where whole blocks no longer fit.
void ExpectFaithful(BlockScan (*scan)(const CandidateQuery&, std::uint32_t, std::uint32_t),
                    std::uint32_t width) {
    std::mt19937 random(99);
    const std::uint8_t alphabet[] = {'a', 'b', ' ', 13, 10};
    for (int round = 0; round < 20000; ++round) {
        std::vector<std::uint8_t> b(random() % 200);
        for (auto& c : b)
            c = alphabet[random() % (round % 2 == 0 ? 3 : 5)];
        std::uint8_t want[MaxCandidateDepth] = {};
        for (auto& c : want)
            c = alphabet[random() % 3];
        const CandidateQuery q{b.data(), static_cast<std::uint32_t>(b.size()), want,
                               1 + static_cast<std::uint32_t>(random() % MaxCandidateDepth),
                               random() % 2 == 0};
        const std::uint32_t from = b.empty() ? 0 : static_cast<std::uint32_t>(random() % b.size());
        const std::uint32_t end = from + static_cast<std::uint32_t>(random() % (b.size() - from + 1));
        const BlockScan result = scan(q, from, end);
        ASSERT_GE(result.y, from);
        ASSERT_LE(result.y, end);
        for (std::uint32_t y = from; y < result.y; ++y)
            ASSERT_FALSE(Reported(q, y)) << "missed start " << y << " in round " << round;
        if (result.found)
            ASSERT_TRUE(Reported(q, result.y)) << "round " << round;
        else
            ASSERT_TRUE(result.y + width > end || result.y + width + q.depth > q.length) << "stopped early";
    }
}

TEST(CandidateBlocks, Sse2SearchFollowsTheRule) {
    ExpectFaithful(ScanCandidateBlocksSse2, 16);
}

TEST(CandidateBlocks, Avx2SearchFollowsTheRule) {
    if (!__builtin_cpu_supports("avx2"))
        GTEST_SKIP() << "this processor has no AVX2";
    ExpectFaithful(ScanCandidateBlocksAvx2, 32);
}

} // namespace
} // namespace lintaro::detail
