#include "engine/Difference.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lintaro {
namespace {

constexpr std::uint8_t LF = 10;
constexpr std::uint8_t CR = 13;
constexpr std::uint8_t Space = 32;

struct Text {
    const std::uint8_t* bytes;
    std::uint16_t length;
};

bool IsLineBreak(std::uint8_t c) {
    return c == CR || c == LF;
}

// Phase 1: passes the run on which A from i and B from j agree (an LF of
// either text passed over alone, a CR matching a space) and returns the
// offsets where the differing stretches begin.
DifferenceSpans PassAgreeingRun(Text A, std::uint16_t i, Text B, std::uint16_t j) {
    for (;;) {
        if (i == A.length || j == B.length)
            return {{i, 0}, {j, 0}};
        const std::uint8_t a = A.bytes[i++];
        const std::uint8_t b = B.bytes[j++];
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
        return {{static_cast<std::uint16_t>(i - 1), 0}, {static_cast<std::uint16_t>(j - 1), 0}};
    }
}

enum class AttemptEnd { Failed, BEnded, Resynchronised };

// One resynchronisation attempt from (x, y): needs `matchReach` equal
// non-space bytes. A byte passed over alone moves x (or y) on for good, which
// is why both are taken by reference.
AttemptEnd Attempt(Text A, std::uint16_t& x, Text B, std::uint16_t& y, std::uint16_t matchReach) {
    std::uint16_t i = x;
    std::uint16_t j = y;
    std::uint16_t count = matchReach;
    for (;;) {
        if (i == A.length)
            return AttemptEnd::Failed;
        if (j == B.length)
            return AttemptEnd::BEnded;
        const std::uint8_t a = A.bytes[i++];
        const std::uint8_t b = B.bytes[j++];
        if (a == b) {
            if (a != Space && --count == 0)
                return AttemptEnd::Resynchronised;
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
        return AttemptEnd::Failed;
    }
}

// What an attempt from a fixed x can get past: its first byte a, and (when
// `pairs` is set) the byte a2 after it. An attempt at y fails on its first
// byte unless B[y] is a or a line break; with `pairs`, one that matches a
// also fails on its second byte unless B[y + 1] is a2 or a line break.
struct StartFilter {
    std::uint8_t a;
    std::uint8_t a2;
    bool pairs;

    bool Promising(Text B, std::uint32_t y) const {
        const std::uint8_t b = B.bytes[y];
        if (IsLineBreak(b))
            return true;
        if (b != a)
            return false;
        if (!pairs || y + 1 == B.length)
            return true;
        const std::uint8_t b2 = B.bytes[y + 1];
        return b2 == a2 || IsLineBreak(b2);
    }
};

// Returns the least k < limit such that an attempt from (x, y + k) could get
// past its first bytes, or `limit` when every one of them fails at once.
// Attempts that fail at once change nothing but y and the pass's countdown,
// so skipping them is exact. Costs one pass over B[y, y + limit), 16 bytes a
// step where SSE2 is available.
std::uint32_t FirstPromisingStart(Text A, std::uint16_t x, Text B, std::uint32_t y, std::uint32_t limit,
                                  std::uint16_t matchReach) {
    if (x == A.length)
        return limit; // every attempt fails before reading
    const std::uint8_t a = A.bytes[x];
    if (IsLineBreak(a))
        return 0; // the attempt passes A's line break over and goes on
    StartFilter filter{a, 0, false};
    // A second byte can be asked for unless one counted byte already
    // resynchronises, A ends after a, or A's second byte is passed over.
    if (x + 1 < A.length && !(matchReach == 1 && a != Space) && !IsLineBreak(A.bytes[x + 1]))
        filter = {a, A.bytes[x + 1], true};

    std::uint32_t k = 0;
#if defined(__SSE2__)
    const __m128i vCR = _mm_set1_epi8(static_cast<char>(CR));
    const __m128i vLF = _mm_set1_epi8(static_cast<char>(LF));
    const __m128i vA = _mm_set1_epi8(static_cast<char>(filter.a));
    const __m128i vA2 = _mm_set1_epi8(static_cast<char>(filter.a2));
    // Blocks of 16 starts whose second bytes all lie inside B.
    while (k + 16 <= limit && y + k + 17 <= B.length) {
        const std::uint8_t* p = B.bytes + y + k;
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(b, vCR), _mm_cmpeq_epi8(b, vLF));
        __m128i firstMatches = _mm_cmpeq_epi8(b, vA);
        if (filter.pairs) {
            const __m128i b2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
            const __m128i second = _mm_or_si128(
                _mm_cmpeq_epi8(b2, vA2), _mm_or_si128(_mm_cmpeq_epi8(b2, vCR), _mm_cmpeq_epi8(b2, vLF)));
            firstMatches = _mm_and_si128(firstMatches, second);
        }
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(breaks, firstMatches)));
        if (mask != 0)
            return k + static_cast<std::uint32_t>(__builtin_ctz(mask));
        k += 16;
    }
#endif
    for (; k < limit; ++k)
        if (filter.Promising(B, y + k))
            return k;
    return limit;
}

// Phase 2: from the starts of the differing stretches, looks for the nearest
// pair of candidate starts (x, y) from which the texts agree again, trying at
// most syncReach values of y for each of at most syncReach values of x.
// The countdowns are 16-bit and tested after their decrement, so 0 acts as
// 65536.
DifferenceSpans FindResynchronisation(Text A, std::uint16_t sa, Text B, std::uint16_t sb,
                                      std::uint16_t syncReach, std::uint16_t matchReach) {
    std::uint16_t x = sa;
    std::uint16_t y = sb;
    std::uint16_t outer = syncReach;
    for (;;) {
        y = sb;
        std::uint16_t inner = syncReach;
        for (;;) {
            if (y < B.length) {
                // Attempts left in this pass before B or the countdown ends it.
                const std::uint32_t untilZero = inner == 0 ? 65536u : inner;
                const std::uint32_t left = B.length - y;
                const std::uint32_t limit = left < untilZero ? left : untilZero;
                const std::uint32_t skipped = FirstPromisingStart(A, x, B, y, limit, matchReach);
                y = static_cast<std::uint16_t>(y + skipped);
                if (skipped == limit)
                    break;
                inner = static_cast<std::uint16_t>(inner - skipped);
            }
            const AttemptEnd end = Attempt(A, x, B, y, matchReach);
            if (end == AttemptEnd::Resynchronised)
                return {{sa, static_cast<std::uint16_t>(x - sa)}, {sb, static_cast<std::uint16_t>(y - sb)}};
            if (end == AttemptEnd::BEnded || y == B.length)
                break;
            ++y;
            if (y == B.length || --inner == 0)
                break;
        }
        if (x == A.length)
            break;
        ++x;
        if (x == A.length || --outer == 0)
            break;
    }
    return {{sa, static_cast<std::uint16_t>(x - sa)}, {sb, static_cast<std::uint16_t>(y - sb)}};
}

} // namespace

DifferenceSpans FindDifference(const std::uint8_t* textA, std::uint16_t lengthA, std::uint16_t startA,
                               const std::uint8_t* textB, std::uint16_t lengthB, std::uint16_t startB,
                               std::uint16_t syncReach, std::uint16_t matchReach) noexcept {
    const Text A{textA, lengthA};
    const Text B{textB, lengthB};
    const DifferenceSpans starts = PassAgreeingRun(A, startA, B, startB);
    return FindResynchronisation(A, starts.spanA.start, B, starts.spanB.start, syncReach, matchReach);
}

} // namespace lintaro
