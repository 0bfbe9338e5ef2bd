// The scan's rules, step by step as engine/Difference.h numbers them. The
// speed-ups stand behind FastScan (engine/FastScan.h); one step of an
// attempt, 2.2.1 to 2.2.9, is AttemptStep (engine/AttemptStep.h), which the
// fast path's attempts (RunAttempt, engine/Attempt.h) take byte by byte.
#include "engine/Difference.h"
#include "engine/FastScan.h"

#include <algorithm>
#include <atomic>
#include <optional>

namespace lintaro {
namespace {

using detail::AttemptEnd;
using detail::Text;
using detail::layout::CR;
using detail::layout::LF;
using detail::layout::Space;

// Phase 1: passes the run on which A from i and B from j agree and returns
// where the differing stretches begin (both empty).
DifferenceSpans PassAgreeingRun(Text A, std::uint16_t i, Text B, std::uint16_t j) {
    for (;;) {
        // Equal bytes, which take 1.1 to 1.3 over and over, go many at a time.
        const std::uint32_t equal = detail::EqualBlocks(A.bytes + i, B.bytes + j,
                                                        std::min<std::uint32_t>(A.length - i, B.length - j));
        i = static_cast<std::uint16_t>(i + equal);
        j = static_cast<std::uint16_t>(j + equal);
        // 1.1
        if (i == A.length || j == B.length)
            return {{i, 0}, {j, 0}};
        // 1.2
        const std::uint8_t a = A.bytes[i++];
        const std::uint8_t b = B.bytes[j++];
        // 1.3
        if (a == b)
            continue;
        // 1.4
        if (a == LF) {
            --j;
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
            --i;
            continue;
        }
        // 1.7
        if (b == CR && a == Space)
            continue;
        // 1.8
        break;
    }
    return {{static_cast<std::uint16_t>(i - 1), 0}, {static_cast<std::uint16_t>(j - 1), 0}};
}

// Phase 2: from the starts of the differing stretches, looks for the nearest
// pair of starts (x, y) from which the texts agree again. Looks at
// `cancelled` (when given) before each attempt: none reads more than both
// texts once, so a cancel is seen within microseconds.
std::optional<DifferenceSpans> FindResynchronisation(Text A, std::uint16_t sa, Text B, std::uint16_t sb,
                                                     std::uint16_t syncReach, std::uint16_t matchReach,
                                                     const std::atomic<bool>* cancelled) {
    const auto result = [sa, sb](std::uint16_t x, std::uint16_t y) {
        return DifferenceSpans{{sa, static_cast<std::uint16_t>(x - sa)},
                               {sb, static_cast<std::uint16_t>(y - sb)}};
    };
    detail::FastScan fast(A, B, sb, syncReach, matchReach);
    std::uint16_t x = sa;
    std::uint16_t y = sb;
    std::uint16_t outer = syncReach;
    for (;;) {
        // 2.1
        y = sb;
        std::uint16_t inner = syncReach;
        for (;;) {
            if (cancelled != nullptr && cancelled->load(std::memory_order_relaxed))
                return std::nullopt;
            // Attempts that could only fail at once are made, each with its
            // step 2.3, without being run.
            if (!fast.NextPromisingAttempt(x, y, inner))
                break;
            // 2.2
            const AttemptEnd end = fast.RunAttempt(x, y);
            if (end == AttemptEnd::Resynchronised)
                return result(x, y);
            if (end == AttemptEnd::BEnded)
                break;
            // 2.3
            if (y == B.length)
                break;
            ++y;
            if (y == B.length)
                break;
            if (--inner == 0)
                break;
        }
        // 2.4
        if (x == A.length)
            break;
        ++x;
        if (x == A.length)
            break;
        if (--outer == 0)
            break;
    }
    // 2.5
    return result(x, y);
}

std::optional<DifferenceSpans> Scan(const std::uint8_t* textA, std::uint16_t lengthA, std::uint16_t startA,
                                    const std::uint8_t* textB, std::uint16_t lengthB, std::uint16_t startB,
                                    std::uint16_t syncReach, std::uint16_t matchReach,
                                    const std::atomic<bool>* cancelled) {
    const Text A{textA, lengthA};
    const Text B{textB, lengthB};
    const DifferenceSpans starts = PassAgreeingRun(A, startA, B, startB);
    return FindResynchronisation(A, starts.spanA.start, B, starts.spanB.start, syncReach, matchReach,
                                 cancelled);
}

} // namespace

DifferenceSpans FindDifference(const std::uint8_t* textA, std::uint16_t lengthA, std::uint16_t startA,
                               const std::uint8_t* textB, std::uint16_t lengthB, std::uint16_t startB,
                               std::uint16_t syncReach, std::uint16_t matchReach) noexcept {
    return *Scan(textA, lengthA, startA, textB, lengthB, startB, syncReach, matchReach, nullptr);
}

std::optional<DifferenceSpans> FindDifference(const std::uint8_t* textA, std::uint16_t lengthA,
                                              std::uint16_t startA, const std::uint8_t* textB,
                                              std::uint16_t lengthB, std::uint16_t startB,
                                              std::uint16_t syncReach, std::uint16_t matchReach,
                                              const std::atomic<bool>& cancelled) noexcept {
    return Scan(textA, lengthA, startA, textB, lengthB, startB, syncReach, matchReach, &cancelled);
}

} // namespace lintaro
