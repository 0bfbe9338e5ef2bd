#include "engine/Attempt.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lintaro::detail {
namespace {

using namespace layout;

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

#if defined(__SSE2__)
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

#endif

} // namespace

#if defined(__SSE2__)
bool PassBlocks(Text A, Text B, Walk& walk, TextIndex& indexA, TextIndex& indexB) {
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

} // namespace lintaro::detail
