#pragma once

#include "engine/TextIndex.h"

#include <cstdint>

namespace lintaro::detail {

enum class AttemptEnd : std::uint8_t { Failed, BEnded, Resynchronised };

// What a finished attempt leaves behind besides its end.
struct AttemptPath {
    // A's offset where the attempt first left the diagonal it began on (passed
    // a byte over) or ended: every attempt from a start on that diagonal up to
    // there walks the same way from there on.
    std::uint16_t leftStart;
    // How many of A's bytes from x the end depends on (each read, or known
    // to be there); 0 when it depends on where A ends.
    std::uint16_t readA;
    // Bytes of both texts it read: the measure of the work done.
    std::uint32_t work;
};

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
// bytes it passed over in each text, and A's offset at the first of them.
struct Walk {
    std::uint32_t i;
    std::uint32_t j;
    std::uint32_t count;
    std::uint32_t passedA;
    std::uint32_t passedB;
    std::uint32_t leftStart;

    void PassAt(std::uint32_t at) { leftStart = LeftStart(leftStart, passedA | passedB, at); }
};

#if defined(__SSE2__)
// Uncounted steps after which blocks are tried.
inline constexpr std::uint32_t StepsBeforeBlocks = 8;

// Whether the next two steps from a and b look like the start of a run that
// a block may pass: where they do not, trying one costs more than it saves.
inline bool RunAhead(const std::uint8_t* a, const std::uint8_t* b) {
    return (a[0] == b[0] && a[1] == b[1]) || (a[0] == layout::Space && a[1] == layout::Space) ||
           (b[0] == layout::Space && b[1] == layout::Space) ||
           (layout::IsBreak(b[0]) && layout::IsBreak(b[1]) && !layout::IsLayout(a[0])) ||
           (layout::IsBreak(a[0]) && layout::IsBreak(a[1]) && !layout::IsLayout(b[0]));
}

// Passes 16 bytes of each text at a time while a block applies: equal bytes,
// spaces against layout, line breaks against a byte that is no layout. Stops
// where none does, or 16 bytes from a text's end; false when the attempt
// resynchronises inside a block. Out of line, so that the byte loop keeps
// its registers.
bool PassBlocks(Text A, Text B, Walk& walk, TextIndex& indexA, TextIndex& indexB);
#endif

// One resynchronisation attempt from (x, y) with `count` (1 to 65536) equal
// non-space bytes to find. A byte passed over alone moves x (or y) on for
// good, which is why both are taken by reference. Exactly the steps of the
// rule, but where 16 bytes of each text lie ahead they go a block at a time:
// equal bytes, spaces against layout (spaces, CRs, LFs) of the other text,
// and line breaks against a byte that is neither. So the uncounted steps,
// which may go on for the length of the texts, cost a sixteenth each; a long
// run of A's spaces against a long run of B's layout is passed in a few steps
// with the indexes of the texts. Inline: most attempts end within a few
// bytes, and the passes make millions of them.
inline AttemptEnd RunAttempt(Text A, std::uint16_t& x, Text B, std::uint16_t& y, std::uint32_t count,
                             AttemptPath& path, TextIndex& indexA, TextIndex& indexB) {
    // Kept in locals: the texts are bytes, which may alias anything, so state
    // reached through a pointer would be reloaded after every read.
    std::uint32_t i = x;
    std::uint32_t j = y;
    std::uint32_t passedA = 0;
    std::uint32_t passedB = 0;
    std::uint32_t leftStart = 0;
    const auto passAt = [&](std::uint32_t at) { leftStart = LeftStart(leftStart, passedA | passedB, at); };
#if !defined(__SSE2__)
    // Only the blocks use them.
    (void)indexA;
    (void)indexB;
#endif
    AttemptEnd end = AttemptEnd::Failed;
    // Steps that counted nothing since blocks were last tried: long runs of
    // them are what blocks are for (counted ones stop at the match reach).
    [[maybe_unused]] std::uint32_t uncounted = 0;
    using namespace layout;
    for (;;) {
        // One step of the rule (2.2.1 to 2.2.9 in engine/Difference.h).
        // 2.2.1
        if (i == A.length) {
            end = AttemptEnd::Failed;
            break;
        }
        // 2.2.2
        if (j == B.length) {
            end = AttemptEnd::BEnded;
            break;
        }
        // 2.2.3
        const std::uint8_t a = A.bytes[i++];
        const std::uint8_t b = B.bytes[j++];
        // 2.2.4, the counted bytes; equal spaces go on below.
        if (a == b) {
            if (a != Space) {
                if (--count == 0) {
                    end = AttemptEnd::Resynchronised;
                    break;
                }
                continue;
            }
        }
#if defined(__SSE2__)
        // After a few uncounted steps, where 16 bytes of each lie ahead and
        // the next ones look like a run, blocks are tried from this pair.
        // Short runs, as real text has, go faster byte by byte.
        if (++uncounted == StepsBeforeBlocks) {
            uncounted = 0;
            if (i + 15 <= A.length && j + 15 <= B.length && RunAhead(A.bytes + i - 1, B.bytes + j - 1)) {
                Walk walk{i - 1, j - 1, count, passedA, passedB, leftStart};
                const bool goesOn = PassBlocks(A, B, walk, indexA, indexB);
                i = walk.i;
                j = walk.j;
                count = walk.count;
                passedA = walk.passedA;
                passedB = walk.passedB;
                leftStart = walk.leftStart;
                if (!goesOn) {
                    end = AttemptEnd::Resynchronised;
                    break;
                }
                continue;
            }
        }
#endif
        // 2.2.4, an equal space.
        if (a == b)
            continue;
        // 2.2.5
        if (a == LF || (a == CR && b != Space)) {
            --j;
            passAt(i - 1);
            ++passedA;
            continue;
        }
        // 2.2.6
        if (a == CR)
            continue;
        // 2.2.7
        if (b == LF || (b == CR && a != Space)) {
            --i;
            passAt(i);
            ++passedB;
            continue;
        }
        // 2.2.8
        if (b == CR)
            continue;
        // 2.2.9, a real mismatch: the attempt ends where it read it.
        --i;
        --j;
        end = AttemptEnd::Failed;
        break;
    }
    path.leftStart = static_cast<std::uint16_t>((passedA | passedB) == 0 ? i : leftStart);
    path.readA = static_cast<std::uint16_t>(i == A.length ? 0 : i - x + 1);
    path.work = (i - x) + (j - y);
    // 2.2.5 and 2.2.7: the bytes passed over move x and y on for good.
    x = static_cast<std::uint16_t>(x + passedA);
    y = static_cast<std::uint16_t>(y + passedB);
    return end;
}

} // namespace lintaro::detail
