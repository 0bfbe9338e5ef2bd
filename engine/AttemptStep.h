#pragma once

#include "engine/TextIndex.h"

#include <cstdint>

namespace lintaro::detail {

enum class AttemptEnd : std::uint8_t { Failed, BEnded, Resynchronised };

namespace layout {

inline constexpr std::uint8_t LF = 10;
inline constexpr std::uint8_t CR = 13;
inline constexpr std::uint8_t Space = 32;

inline bool IsBreak(std::uint8_t c) {
    return c == CR || c == LF;
}

inline bool IsLayout(std::uint8_t c) {
    return c == Space || IsBreak(c);
}

} // namespace layout

// A's offset where an attempt left its diagonal, now that it passes a byte
// over with A at `at` having passed `passed` before (without a branch: this
// is the innermost loop).
inline std::uint32_t LeftStart(std::uint32_t leftStart, std::uint32_t passed, std::uint32_t at) {
    return passed == 0 ? at : leftStart;
}

// Where an attempt stands: its offsets, the counted bytes it still needs, the
// bytes it passed over in each text (how far x and y moved on for good), and
// A's offset at the first of them.
struct Walk {
    std::uint32_t i;
    std::uint32_t j;
    std::uint32_t count;
    std::uint32_t passedA;
    std::uint32_t passedB;
    std::uint32_t leftStart;

    void PassAt(std::uint32_t at) { leftStart = LeftStart(leftStart, passedA | passedB, at); }
};

// How one step of an attempt ends: the attempt goes on, having counted a byte
// or not, or it ends.
enum class Step : std::uint8_t { Counted, Uncounted, Failed, BEnded, Resynchronised };

// One step of an attempt, 2.2.1 to 2.2.9 in engine/Difference.h, literally:
// the rule of the scan's attempts, which RunAttempt (engine/Attempt.h) takes
// byte by byte between its blocks. A real mismatch (2.2.9) leaves i and j
// at the pair it read. Inline: it is the innermost loop of the scan.
inline Step AttemptStep(Text A, Text B, Walk& walk) {
    using namespace layout;
    // 2.2.1
    if (walk.i == A.length)
        return Step::Failed;
    // 2.2.2
    if (walk.j == B.length)
        return Step::BEnded;
    // 2.2.3
    const std::uint8_t a = A.bytes[walk.i++];
    const std::uint8_t b = B.bytes[walk.j++];
    // 2.2.4
    if (a == b) {
        if (a == Space)
            return Step::Uncounted;
        return --walk.count == 0 ? Step::Resynchronised : Step::Counted;
    }
    // 2.2.5
    if (a == LF || (a == CR && b != Space)) {
        --walk.j;
        walk.PassAt(walk.i - 1);
        ++walk.passedA;
        return Step::Uncounted;
    }
    // 2.2.6
    if (a == CR)
        return Step::Uncounted;
    // 2.2.7
    if (b == LF || (b == CR && a != Space)) {
        --walk.i;
        walk.PassAt(walk.i);
        ++walk.passedB;
        return Step::Uncounted;
    }
    // 2.2.8
    if (b == CR)
        return Step::Uncounted;
    // 2.2.9
    --walk.i;
    --walk.j;
    return Step::Failed;
}

} // namespace lintaro::detail
