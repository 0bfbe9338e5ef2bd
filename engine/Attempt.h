#pragma once

#include "engine/AttemptStep.h"
#include "engine/TextIndex.h"

#include <cstdint>

namespace lintaro::detail {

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
// good, which is why both are taken by reference. Step by step by the rule
// (AttemptStep), but where 16 bytes of each text lie ahead they go a block at a time:
// equal bytes, spaces against layout (spaces, CRs, LFs) of the other text,
// and line breaks against a byte that is neither. So the uncounted steps,
// which may go on for the length of the texts, cost a sixteenth each; a long
// run of A's spaces against a long run of B's layout is passed in a few steps
// with the indexes of the texts. Inline: most attempts end within a few
// bytes, and the passes make millions of them.
inline AttemptEnd RunAttempt(Text A, std::uint16_t& x, Text B, std::uint16_t& y, std::uint32_t count,
                             AttemptPath& path, TextIndex& indexA, TextIndex& indexB) {
    // Kept in a local, never passed by address: the texts are bytes, which
    // may alias anything, so state reached through a pointer would be
    // reloaded after every read.
    Walk walk{x, y, count, 0, 0, 0};
#if !defined(__SSE2__)
    // Only the blocks use them.
    (void)indexA;
    (void)indexB;
#endif
    // Steps that counted nothing since blocks were last tried: long runs of
    // them are what blocks are for (counted ones stop at the match reach).
    [[maybe_unused]] std::uint32_t uncounted = 0;
    AttemptEnd end = AttemptEnd::Failed;
    for (;;) {
        const Step step = AttemptStep(A, B, walk);
        if (step == Step::Counted)
            continue;
        if (step != Step::Uncounted) {
            end = step == Step::Resynchronised ? AttemptEnd::Resynchronised
                  : step == Step::BEnded       ? AttemptEnd::BEnded
                                               : AttemptEnd::Failed;
            break;
        }
#if defined(__SSE2__)
        // After a few uncounted steps, where 16 bytes of each lie ahead and
        // the next ones look like a run, blocks are tried from here. Short
        // runs, as real text has, go faster byte by byte.
        if (++uncounted == StepsBeforeBlocks) {
            uncounted = 0;
            if (walk.i + 16 <= A.length && walk.j + 16 <= B.length &&
                RunAhead(A.bytes + walk.i, B.bytes + walk.j)) {
                Walk blocks = walk;
                const bool goesOn = PassBlocks(A, B, blocks, indexA, indexB);
                walk = blocks;
                if (!goesOn) {
                    end = AttemptEnd::Resynchronised;
                    break;
                }
            }
        }
#endif
    }
    path.leftStart = static_cast<std::uint16_t>((walk.passedA | walk.passedB) == 0 ? walk.i : walk.leftStart);
    path.readA = static_cast<std::uint16_t>(walk.i == A.length ? 0 : walk.i - x + 1);
    path.work = (walk.i - x) + (walk.j - y);
    // 2.2.5 and 2.2.7: the bytes passed over move x and y on for good.
    x = static_cast<std::uint16_t>(x + walk.passedA);
    y = static_cast<std::uint16_t>(y + walk.passedB);
    return end;
}

} // namespace lintaro::detail
