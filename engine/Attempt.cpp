#include "engine/Attempt.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lintaro::detail {
namespace {

constexpr std::uint8_t LF = 10;
constexpr std::uint8_t CR = 13;
constexpr std::uint8_t Space = 32;

bool IsBreak(std::uint8_t c) {
    return c == CR || c == LF;
}

bool IsLayout(std::uint8_t c) {
    return c == Space || IsBreak(c);
}

// Bits set among the low 16 (the mask of one block), in a few operations:
// without POPCNT, which not every x86-64 processor has, the builtin is a call.
std::uint32_t PopCount(unsigned bits) {
    bits &= 0xFFFF;
    bits -= (bits >> 1) & 0x5555;
    bits = (bits & 0x3333) + ((bits >> 2) & 0x3333);
    bits = (bits + (bits >> 4)) & 0x0F0F;
    return (bits + (bits >> 8)) & 0x1F;
}

std::uint32_t LowestBit(unsigned bits) {
    return static_cast<std::uint32_t>(__builtin_ctz(bits));
}

// A's offset where an attempt left its diagonal, now that it passes a byte
// over with A at `at` having passed `passed` before (without a branch: this
// is the innermost loop).
std::uint32_t LeftStart(std::uint32_t leftStart, std::uint32_t passed, std::uint32_t at) {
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
// Equal or uncounted steps in a row after which blocks are tried (a power of 2).
constexpr std::uint32_t StepsBeforeBlocks = 8;

// Whether the next two steps from a and b look like the start of a run that
// a block may pass: where they do not, trying one costs more than it saves.
bool RunAhead(const std::uint8_t* a, const std::uint8_t* b) {
    return (a[0] == b[0] && a[1] == b[1]) || (a[0] == Space && a[1] == Space) ||
           (b[0] == Space && b[1] == Space) || (IsBreak(b[0]) && IsBreak(b[1]) && !IsLayout(a[0])) ||
           (IsBreak(a[0]) && IsBreak(a[1]) && !IsLayout(b[0]));
}

unsigned Mask(__m128i v) {
    return static_cast<unsigned>(_mm_movemask_epi8(v));
}
unsigned Equal(__m128i v, std::uint8_t c) {
    return Mask(_mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(c))));
}

// Bytes of both runs from which PassLongRun is worth its searches.
constexpr std::uint32_t LongRun = 512;

// Passes A's run of spaces against B's run of layout in one go, as the blocks
// would 16 bytes at a time, where both are long: each space or CR of B's
// pairs with a space of A's, each LF is passed over, until either run ends.
// False, having done nothing, where they are short.
bool PassLongRun(Walk& walk, TextIndex& indexA, TextIndex& indexB) {
    const std::uint32_t spaces = indexA.SpacesEnd(walk.i) - walk.i;
    const std::uint32_t layoutEnd = indexB.LayoutEnd(walk.j);
    if (spaces < LongRun || layoutEnd - walk.j < LongRun)
        return false;
    const std::uint32_t lfsBefore = indexB.LfsBefore(walk.j);
    const std::uint32_t lfs = indexB.LfsBefore(layoutEnd) - lfsBefore;
    const std::uint32_t pairing = (layoutEnd - walk.j) - lfs;
    // B's run ends first (A's space still stands against the byte after it),
    // or A's does just after its last space has paired.
    const std::uint32_t paired = pairing < spaces ? pairing : spaces;
    const std::uint32_t endJ =
        pairing < spaces ? layoutEnd : indexB.NthNonLf(walk.j, spaces, walk.j + spaces - 1 + lfs) + 1;
    const std::uint32_t passed = indexB.LfsBefore(endJ) - lfsBefore;
    // Before B's first LF every byte paired with one of A's.
    if (passed != 0)
        walk.PassAt(walk.i + (indexB.NextLf(walk.j) - walk.j));
    walk.i += paired;
    walk.j = endJ;
    walk.passedB += passed;
    return true;
}

// Passes 16 bytes of each text at a time while a block applies: equal bytes,
// spaces against layout, line breaks against a byte that is no layout. Stops
// where none does, or 16 bytes from a text's end; false when the attempt
// resynchronises inside a block. Out of line, so that the byte loop keeps
// its registers.
[[gnu::noinline]] bool PassBlocks(Text A, Text B, Walk& walk, TextIndex& indexA, TextIndex& indexB) {
    constexpr unsigned All = 0xFFFF;
    while (walk.i + 16 <= A.length && walk.j + 16 <= B.length) {
        const std::uint8_t* a = A.bytes + walk.i;
        const std::uint8_t* b = B.bytes + walk.j;
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
        const unsigned equal = Mask(_mm_cmpeq_epi8(va, vb));
        const unsigned spacesA = Equal(va, Space);
        const unsigned lfB = Equal(vb, LF);
        const unsigned breaksB = lfB | Equal(vb, CR);
        const unsigned spacesB = Equal(vb, Space);
        // A's spaces against B's layout (spaces included): each space or CR
        // of B's pairs with a space of A's, uncounted; each LF is passed over.
        // A never runs out of spaces inside the block: it pairs with at most
        // 16 of B's bytes, and only 15 when B has an LF.
        if (spacesA == All && (spacesB | breaksB) == All) {
            if (PassLongRun(walk, indexA, indexB))
                continue;
            if (lfB != 0)
                walk.PassAt(walk.i + LowestBit(lfB));
            const std::uint32_t passed = PopCount(lfB);
            walk.i += 16 - passed;
            walk.j += 16;
            walk.passedB += passed;
            continue;
        }
        // Equal bytes: the non-spaces count.
        if ((equal & 1) != 0) {
            const std::uint32_t length = equal == All ? 16 : LowestBit(~equal);
            const std::uint32_t counted = PopCount(~spacesA & ((1u << length) - 1));
            if (counted >= walk.count)
                return false;
            walk.count -= counted;
            walk.i += length;
            walk.j += length;
            continue;
        }
        const unsigned lfA = Equal(va, LF);
        const unsigned breaksA = lfA | Equal(va, CR);
        // The same with the texts' roles swapped: A's LFs are passed over.
        if (spacesB == All && (spacesA | breaksA) == All) {
            if (lfA != 0)
                walk.PassAt(walk.i + LowestBit(lfA));
            const std::uint32_t passed = PopCount(lfA);
            walk.i += 16;
            walk.j += 16 - passed;
            walk.passedA += passed;
            continue;
        }
        // Line breaks of one text against a byte of the other's that is no
        // layout: all passed over.
        if (breaksB == All && !IsLayout(a[0])) {
            walk.PassAt(walk.i);
            walk.j += 16;
            walk.passedB += 16;
            continue;
        }
        if (breaksA == All && !IsLayout(b[0])) {
            walk.PassAt(walk.i);
            walk.i += 16;
            walk.passedA += 16;
            continue;
        }
        break;
    }
    return true;
}
#endif

} // namespace

AttemptEnd RunAttempt(Text A, std::uint16_t& x, Text B, std::uint16_t& y, std::uint32_t count,
                      AttemptPath& path, TextIndex& indexA, TextIndex& indexB) {
    // Kept in locals: the texts are bytes, which may alias anything, so state
    // reached through a pointer would be reloaded after every read.
    std::uint32_t i = x;
    std::uint32_t j = y;
    std::uint32_t passedA = 0;
    std::uint32_t passedB = 0;
    std::uint32_t leftStart = 0;
    const auto passAt = [&](std::uint32_t at) { leftStart = LeftStart(leftStart, passedA | passedB, at); };
    AttemptEnd end = AttemptEnd::Failed;
    // Steps in a row that were equal, and that counted nothing: runs that a
    // block may pass go on where many did.
    [[maybe_unused]] std::uint32_t equalRun = 0;
    [[maybe_unused]] std::uint32_t uncounted = 0;
    for (;;) {
#if defined(__SSE2__)
        // Where the last steps and the bytes ahead look like a run, blocks
        // are tried. Short runs, as real text has, go faster byte by byte.
        if ((equalRun | uncounted) >= StepsBeforeBlocks) {
            equalRun = 0;
            uncounted = 0;
            if (i + 16 <= A.length && j + 16 <= B.length && RunAhead(A.bytes + i, B.bytes + j)) {
                Walk walk{i, j, count, passedA, passedB, leftStart};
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
            }
        }
#endif
        // One step of the rule.
        if (i == A.length) {
            end = AttemptEnd::Failed;
            break;
        }
        if (j == B.length) {
            end = AttemptEnd::BEnded;
            break;
        }
        const std::uint8_t a = A.bytes[i++];
        const std::uint8_t b = B.bytes[j++];
        if (a == b) {
            ++equalRun;
            if (a == Space) {
                ++uncounted;
                continue;
            }
            uncounted = 0;
            if (--count == 0) {
                end = AttemptEnd::Resynchronised;
                break;
            }
            continue;
        }
        equalRun = 0;
        ++uncounted;
        if (a == LF || (a == CR && b != Space)) {
            --j;
            passAt(i - 1);
            ++passedA;
            continue;
        }
        if (a == CR)
            continue;
        if (b == LF || (b == CR && a != Space)) {
            --i;
            passAt(i);
            ++passedB;
            continue;
        }
        if (b == CR)
            continue;
        // A real mismatch: the attempt ends where it read it.
        --i;
        --j;
        end = AttemptEnd::Failed;
        break;
    }
    path.leftStart = static_cast<std::uint16_t>((passedA | passedB) == 0 ? i : leftStart);
    path.readA = static_cast<std::uint16_t>(i == A.length ? 0 : i - x + 1);
    path.work = (i - x) + (j - y);
    x = static_cast<std::uint16_t>(x + passedA);
    y = static_cast<std::uint16_t>(y + passedB);
    return end;
}

} // namespace lintaro::detail
