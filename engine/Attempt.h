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

// One resynchronisation attempt from (x, y) with `count` (1 to 65536) equal
// non-space bytes to find. A byte passed over alone moves x (or y) on for
// good, which is why both are taken by reference. Exactly the steps of the
// rule, but where 16 bytes of each text lie ahead they go a block at a time:
// equal bytes, spaces against layout (spaces, CRs, LFs) of the other text,
// and line breaks against a byte that is neither. So the uncounted steps,
// which may go on for the length of the texts, cost a sixteenth each; a long
// run of A's spaces against a long run of B's layout is passed in a few steps
// with the indexes of the texts.
AttemptEnd RunAttempt(Text A, std::uint16_t& x, Text B, std::uint16_t& y, std::uint32_t count,
                      AttemptPath& path, TextIndex& indexA, TextIndex& indexB);

} // namespace lintaro::detail
