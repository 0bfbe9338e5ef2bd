// The oracle: the numbered steps of the scan's rules (engine/Difference.h),
// transcribed one by one in their order, each under its own label. It shares
// nothing with the optimised scan, so a misreading of the rules in either
// shows as a disagreement.
#include "tests/support/PlainDifference.h"

namespace lintaro::test {
namespace {

// LF, CR and space are the only byte values the rules treat apart from plain equality.
constexpr std::uint8_t LF = 10;
constexpr std::uint8_t CR = 13;
constexpr std::uint8_t Space = 32;

// Where phase 1 leaves the differing stretches to begin.
struct StretchStarts {
    // This is the index in A where the differing stretch begins; sb is the same for B.
    std::uint16_t sa;
    std::uint16_t sb;
};

// Phase 1 walks both texts in step past bytes that agree. An LF is skipped on its own side alone,
// and a CR opposite a space counts as agreeing. A CR in A opposite an LF in B ends the run,
// because 1.5 is checked before 1.6.
StretchStarts PassAgreeingRun(const std::uint8_t* A, std::uint16_t lengthA, std::uint16_t startA,
                              const std::uint8_t* B, std::uint16_t lengthB, std::uint16_t startB) {
    std::uint16_t i = startA;
    std::uint16_t j = startB;
    for (;;) {
        // 1.1
        if (i == lengthA || j == lengthB)
            return {i, j};
        // 1.2
        const std::uint8_t a = A[i];
        const std::uint8_t b = B[j];
        i = static_cast<std::uint16_t>(i + 1);
        j = static_cast<std::uint16_t>(j + 1);
        // 1.3
        if (a == b)
            continue;
        // 1.4
        if (a == LF) {
            j = static_cast<std::uint16_t>(j - 1);
            continue;
        }
        // 1.5
        if (a == CR) {
            if (b == Space)
                continue;
            break;
        }
        // 1.6
        if (b == LF) {
            i = static_cast<std::uint16_t>(i - 1);
            continue;
        }
        // 1.7
        if (b == CR && a == Space)
            continue;
        // 1.8
        break;
    }
    // Both indices already stand past the mismatching pair, so one is taken back from each.
    // Example: A = "ab" and B = "ax" from 0 reach i = j = 2 after the second pair, and the result
    // is (1, 1).
    return {static_cast<std::uint16_t>(i - 1), static_cast<std::uint16_t>(j - 1)};
}

// Failed means A ran out or a pair could not be passed over. BEnded means B ran out first.
// Resynchronised means matchReach agreeing non-space pairs were found.
enum class AttemptEnd { Failed, BEnded, Resynchronised };

// Step 2.2: one attempt from (x, y); moves x and y on for good where it
// passes a byte over.
AttemptEnd Attempt(const std::uint8_t* A, std::uint16_t lengthA, std::uint16_t& x, const std::uint8_t* B,
                   std::uint16_t lengthB, std::uint16_t& y, std::uint16_t matchReach) {
    // i and j scan ahead from the attempt's start; only x and y, held by reference, keep the
    // one-byte steps of 2.2.5 and 2.2.7.
    std::uint16_t i = x;
    std::uint16_t j = y;
    // This counts down the agreeing pairs still needed, and agreeing spaces do not count. With
    // matchReach 3, "a b c" against "a b c" resynchronises on c, the fifth pair.
    std::uint16_t count = matchReach;
    for (;;) {
        // 2.2.1
        if (i == lengthA)
            return AttemptEnd::Failed;
        // 2.2.2
        if (j == lengthB)
            return AttemptEnd::BEnded;
        // 2.2.3
        const std::uint8_t a = A[i];
        const std::uint8_t b = B[j];
        i = static_cast<std::uint16_t>(i + 1);
        j = static_cast<std::uint16_t>(j + 1);
        // 2.2.4
        if (a == b) {
            if (a == Space)
                continue;
            count = static_cast<std::uint16_t>(count - 1);
            if (count == 0)
                return AttemptEnd::Resynchronised;
            continue;
        }
        // 2.2.5
        if (a == LF || (a == CR && b != Space)) {
            // An LF in A, or a CR in A opposite anything but a space, is passed over on A's side
            // alone. x moves on by one as well, and that step stays even if this attempt fails.
            j = static_cast<std::uint16_t>(j - 1);
            x = static_cast<std::uint16_t>(x + 1);
            continue;
        }
        // 2.2.6
        if (a == CR)
            continue;
        // 2.2.7
        if (b == LF || (b == CR && a != Space)) {
            i = static_cast<std::uint16_t>(i - 1);
            y = static_cast<std::uint16_t>(y + 1);
            continue;
        }
        // 2.2.8
        if (b == CR)
            continue;
        // 2.2.9
        return AttemptEnd::Failed;
    }
}

} // namespace

// Phase 2 searches for resynchronisation from the stretch starts. For each x, up to syncReach of
// them, attempts start at successive y from sb, up to syncReach of those. The first attempt that
// resynchronises fixes the span ends.
DifferenceSpans PlainFindDifference(const std::uint8_t* A, std::uint16_t lengthA, std::uint16_t startA,
                                    const std::uint8_t* B, std::uint16_t lengthB, std::uint16_t startB,
                                    std::uint16_t syncReach, std::uint16_t matchReach) noexcept {
    // Phase 1.
    const StretchStarts starts = PassAgreeingRun(A, lengthA, startA, B, lengthB, startB);
    const std::uint16_t sa = starts.sa;
    const std::uint16_t sb = starts.sb;
    // The spans run from the stretch starts to the given ends, and their lengths are the
    // differences; x and y start at sa and sb and only grow.
    const auto result = [&](std::uint16_t x, std::uint16_t y) {
        return DifferenceSpans{{sa, static_cast<std::uint16_t>(x - sa)},
                               {sb, static_cast<std::uint16_t>(y - sb)}};
    };

    // Phase 2.
    std::uint16_t x = sa;
    std::uint16_t y = sb;
    std::uint16_t outer = syncReach;
    for (;;) {
        // 2.1
        y = sb;
        std::uint16_t inner = syncReach;
        for (;;) {
            // 2.2
            const AttemptEnd end = Attempt(A, lengthA, x, B, lengthB, y, matchReach);
            if (end == AttemptEnd::Resynchronised)
                return result(x, y);
            // When B runs out, no later y is tried for this x and the search moves to the next x.
            if (end == AttemptEnd::BEnded)
                break; // to 2.4
            // 2.3
            if (y == lengthB)
                break;
            y = static_cast<std::uint16_t>(y + 1);
            if (y == lengthB)
                break;
            // With syncReach 2, two values of y are tried for each x, and two values of x in all,
            // before 2.5.
            inner = static_cast<std::uint16_t>(inner - 1);
            if (inner == 0)
                break;
        }
        // 2.4
        if (x == lengthA)
            break;
        x = static_cast<std::uint16_t>(x + 1);
        if (x == lengthA)
            break;
        outer = static_cast<std::uint16_t>(outer - 1);
        if (outer == 0)
            break;
    }
    // 2.5
    return result(x, y);
}

} // namespace lintaro::test
