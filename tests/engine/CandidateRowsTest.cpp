#include "engine/CandidateRows.h"
#include "engine/CandidateBlocks.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace lintaro::detail {
namespace {

bool IsLineBreak(std::uint8_t c) {
    return c == 13 || c == 10;
}

// The rows' rule, one start at a time from `from`. A line break goes with the
// start after it, except where A's first byte is a space: then a run of line
// breaks that holds a CR costs one step at its last byte, and its first CR is
// reported when the attempt from it could get anywhere. Runs count from the
// window's first start; a search that begins inside a run stops there. An
// attempt that fails just after passing a run CR LF over is not reported; if
// the steps run out with it, the search stops where it left y.
class RowsRule {
public:
    RowsRule(const CandidateQuery& q, std::uint32_t first, std::uint32_t end)
        : q_(q), first_(first), end_(end) {}

    CandidateScan Search(std::uint32_t from, std::uint32_t steps) const {
        if (q_.breaks && from > first_ && IsLineBreak(q_.bytes[from]) && IsLineBreak(q_.bytes[from - 1]))
            return {CandidateScan::Stop::Found, from, 0};
        std::uint32_t taken = 0;
        for (std::uint32_t y = from; y < end_; ++y) {
            if (taken == steps)
                return {CandidateScan::Stop::OutOfSteps, y + RunPassedBeforeFailure(q_, y - 1), taken};
            if (Reported(y))
                return {CandidateScan::Stop::Found, y, taken};
            if (Costly(y))
                ++taken;
        }
        // Steps that run out with the last start leave none for the starts after.
        if (taken == steps)
            return {CandidateScan::Stop::OutOfSteps, end_ + RunPassedBeforeFailure(q_, end_ - 1), taken};
        return {CandidateScan::Stop::Unfinished, end_, taken};
    }

private:
    bool CrBefore(std::uint32_t y) const {
        for (std::uint32_t k = y; k > first_ && IsLineBreak(q_.bytes[k - 1]); --k) {
            if (q_.bytes[k - 1] == 13)
                return true;
        }
        return false;
    }
    bool Reported(std::uint32_t y) const {
        if (!IsLineBreak(q_.bytes[y]))
            return IsReported(q_, y) && RunPassedBeforeFailure(q_, y) == 0;
        return q_.breaks && q_.bytes[y] == 13 && !CrBefore(y) && IsFirstCrReported(q_, y);
    }
    bool Costly(std::uint32_t y) const {
        if (!IsLineBreak(q_.bytes[y]))
            return true;
        const bool lastOfRun = y + 1 == q_.length || !IsLineBreak(q_.bytes[y + 1]);
        return q_.breaks && lastOfRun && (q_.bytes[y] == 13 || CrBefore(y));
    }

    const CandidateQuery& q_;
    std::uint32_t first_;
    std::uint32_t end_;
};

// Many queries on each window, so that byte rows are built, kept and reused,
// and searches from anywhere in it: the rows must give what the rule gives.
void ExpectFaithful(const VectorSearch& vector) {
    std::mt19937 random(5);
    const std::uint8_t alphabet[] = {'a', 'b', ' ', ' ', 13, 10, 13, 'a'};
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> b(1 + random() % 1400);
        for (auto& c : b)
            c = round % 3 == 0 ? static_cast<std::uint8_t>(random()) : alphabet[random() % sizeof alphabet];
        const auto length = static_cast<std::uint32_t>(b.size());
        const std::uint32_t first = random() % length;
        const std::uint32_t count =
            std::min<std::uint32_t>(CandidateRows::MaxStarts, 1 + random() % (length - first));
        const std::uint32_t passSteps = 1 + random() % 1200;
        CandidateRows rows(vector, b.data(), length, first, count, passSteps);
        ASSERT_LE(rows.End(), first + count) << "round " << round;
        if (rows.End() == first)
            continue;
        for (int query = 0; query < 60; ++query) {
            std::uint8_t want[MaxCandidateDepth];
            for (auto& c : want) {
                do
                    c = query % 4 == 0 ? static_cast<std::uint8_t>(random()) : alphabet[random() % 4];
                while (IsLineBreak(c));
            }
            const CandidateQuery q{b.data(),
                                   length,
                                   want,
                                   MaxCandidateDepth,
                                   1 + static_cast<std::uint32_t>(random() % MaxCandidateDepth),
                                   want[0] == ' '};
            rows.Describe(q);
            const RowsRule rule(q, first, rows.End());
            // Searches of one query only go forward, as a pass does, the
            // first often from the first start with a whole pass's steps.
            std::uint32_t from = query % 3 == 0 ? first : first + random() % (rows.End() - first);
            for (int search = 0; search < 4 && from < rows.End(); ++search) {
                const std::uint32_t steps =
                    search == 0 && query % 2 == 0 ? passSteps : 1 + random() % passSteps;
                const CandidateScan got = rows.Find(from, steps);
                const CandidateScan expected = rule.Search(from, steps);
                ASSERT_EQ(got.stop, expected.stop)
                    << "round " << round << " query " << query << " from " << from;
                ASSERT_EQ(got.y, expected.y) << "round " << round << " query " << query << " from " << from;
                ASSERT_EQ(got.steps, expected.steps)
                    << "round " << round << " query " << query << " from " << from;
                from = got.y + 1 + random() % 8;
            }
        }
    }
}

TEST(CandidateRows, Sse2SearchFollowsTheRule) {
    ExpectFaithful(Sse2Search);
}

TEST(CandidateRows, Avx2SearchFollowsTheRule) {
    if (!__builtin_cpu_supports("avx2"))
        GTEST_SKIP() << "this processor has no AVX2";
    ExpectFaithful(Avx2Search);
}

} // namespace
} // namespace lintaro::detail
