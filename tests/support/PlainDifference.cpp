#include "tests/support/PlainDifference.h"

namespace lintaro::test {
namespace {

constexpr std::uint8_t LF = 10;
constexpr std::uint8_t CR = 13;
constexpr std::uint8_t Space = 32;

enum class AttemptEnd { Failed, BEnded, Resynchronised };

} // namespace

DifferenceSpans PlainFindDifference(const std::uint8_t* A, std::uint16_t lengthA, std::uint16_t startA,
                                    const std::uint8_t* B, std::uint16_t lengthB, std::uint16_t startB,
                                    std::uint16_t syncReach, std::uint16_t matchReach) noexcept {
    // Phase 1: pass the agreeing run.
    std::uint16_t i = startA;
    std::uint16_t j = startB;
    std::uint16_t sa = 0;
    std::uint16_t sb = 0;
    for (;;) {
        if (i == lengthA || j == lengthB) {
            sa = i;
            sb = j;
            break;
        }
        const std::uint8_t a = A[i++];
        const std::uint8_t b = B[j++];
        if (a == b)
            continue;
        if (a == LF) {
            --j;
            continue;
        }
        if (a == CR) {
            if (b == Space)
                continue;
        } else if (b == LF) {
            --i;
            continue;
        } else if (b == CR && a == Space) {
            continue;
        }
        sa = static_cast<std::uint16_t>(i - 1);
        sb = static_cast<std::uint16_t>(j - 1);
        break;
    }

    // Phase 2: find where the texts agree again.
    std::uint16_t x = sa;
    std::uint16_t y = sb;
    std::uint16_t outer = syncReach;
    bool searching = true;
    while (searching) {
        y = sb;
        std::uint16_t inner = syncReach;
        for (;;) {
            // One attempt from (x, y).
            i = x;
            j = y;
            std::uint16_t count = matchReach;
            AttemptEnd end = AttemptEnd::Failed;
            for (;;) {
                if (i == lengthA)
                    break;
                if (j == lengthB) {
                    end = AttemptEnd::BEnded;
                    break;
                }
                const std::uint8_t a = A[i++];
                const std::uint8_t b = B[j++];
                if (a == b) {
                    if (a == Space)
                        continue;
                    if (--count == 0) {
                        end = AttemptEnd::Resynchronised;
                        break;
                    }
                    continue;
                }
                if (a == LF || (a == CR && b != Space)) {
                    --j;
                    ++x;
                    continue;
                }
                if (a == CR)
                    continue;
                if (b == LF || (b == CR && a != Space)) {
                    --i;
                    ++y;
                    continue;
                }
                if (b == CR)
                    continue;
                break;
            }
            if (end == AttemptEnd::Resynchronised) {
                searching = false;
                break;
            }
            if (end == AttemptEnd::BEnded)
                break;
            // Next y.
            if (y == lengthB)
                break;
            ++y;
            if (y == lengthB)
                break;
            if (--inner == 0)
                break;
        }
        if (!searching)
            break;
        // Next x.
        if (x == lengthA)
            break;
        ++x;
        if (x == lengthA)
            break;
        if (--outer == 0)
            break;
    }
    return {{sa, static_cast<std::uint16_t>(x - sa)}, {sb, static_cast<std::uint16_t>(y - sb)}};
}

} // namespace lintaro::test
