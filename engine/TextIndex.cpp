/*
 * Answers TextIndex's questions about one text. Runs of spaces and of layout are found once and
 * kept, so later asks inside the same run cost nothing. The first LF question builds a bitmap of
 * LFs for each 64-byte word, plus a running count of LFs before each word. NextLf and NthNonLf
 * binary-search those counts for the word that holds the wanted byte, and NthSetBit then finds the
 * byte inside that word. Where SSE2 is compiled in, 16 bytes are compared at a time, and byte
 * loops cover the tail.
 */
#include "engine/TextIndex.h"

#include "engine/NthSetBit.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lintaro::detail {
namespace {

constexpr std::uint8_t LF = 10;
constexpr std::uint8_t CR = 13;
constexpr std::uint8_t Space = 32;

// Adds neighbouring bit counts in 2-, 4- and then 8-bit fields, and the multiply sums the eight
// byte counts into the top byte.
std::uint32_t PopCount64(std::uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<std::uint32_t>((bits * 0x0101010101010101u) >> 56);
}

// The first offset from `from` on that holds no space, or with `layout` no
// layout byte.
std::uint32_t RunEnd(Text text, std::uint32_t from, bool layout) {
    std::uint32_t at = from;
#if defined(__SSE2__)
    // Runs only while 16 whole bytes remain, so no load reads past the text. The lowest set bit of
    // ~mask is the first byte outside the run.
    for (; at + 16 <= text.length; at += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.bytes + at));
        __m128i kept = _mm_cmpeq_epi8(v, _mm_set1_epi8(Space));
        if (layout)
            kept = _mm_or_si128(kept, _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(CR)),
                                                   _mm_cmpeq_epi8(v, _mm_set1_epi8(LF))));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(kept));
        if (mask != 0xFFFF)
            return at + static_cast<std::uint32_t>(__builtin_ctz(~mask));
    }
#endif
    for (; at < text.length; ++at) {
        const std::uint8_t c = text.bytes[at];
        if (c != Space && !(layout && (c == CR || c == LF)))
            break;
    }
    return at;
}

} // namespace

std::uint32_t TextIndex::SpacesEnd(std::uint32_t from) {
    // Reuses the last run when `from` lies inside [spacesFrom, spacesEnd). The initial 1 and 0
    // make that range empty, so the first call searches.
    if (from < spacesFrom || from >= spacesEnd) {
        spacesFrom = from;
        spacesEnd = RunEnd(text, from, false);
    }
    // When `from` holds no space, RunEnd returns `from` itself, so the run is empty and `from` is
    // returned.
    return from < spacesEnd ? spacesEnd : from;
}

std::uint32_t TextIndex::LayoutEnd(std::uint32_t from) {
    if (from < layoutFrom || from >= layoutEnd) {
        layoutFrom = from;
        layoutEnd = RunEnd(text, from, true);
    }
    return from < layoutEnd ? layoutEnd : from;
}

std::uint64_t TextIndex::FindLfBits(std::uint32_t word) const {
    const std::uint32_t first = word * 64;
    std::uint64_t bits = 0;
#if defined(__SSE2__)
    // For a whole word, four 16-byte compares each put their mask at bits `part` to `part + 15`.
    if (first + 64 <= text.length) {
        for (std::uint32_t part = 0; part < 64; part += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.bytes + first + part));
            const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(LF))));
            bits |= std::uint64_t{mask} << part;
        }
        return bits;
    }
#endif
    // For the text's last, partial word, the bits for bytes past the end stay zero.
    for (std::uint32_t k = first; k < text.length && k < first + 64; ++k)
        bits |= std::uint64_t{text.bytes[k] == LF} << (k - first);
    return bits;
}

void TextIndex::CountLfs() {
    // Words are rounded up. For a length of 130 there are 3 words, and lfsBeforeWord[3] holds all
    // the LFs.
    const std::uint32_t words = (text.length + 63) / 64;
    lfsBeforeWord[0] = 0;
    for (std::uint32_t word = 0; word < words; ++word) {
        lfBits[word] = FindLfBits(word);
        lfsBeforeWord[word + 1] = static_cast<std::uint16_t>(lfsBeforeWord[word] + PopCount64(lfBits[word]));
    }
    counted = true;
}

std::uint32_t TextIndex::LfsBefore(std::uint32_t at) {
    if (!counted)
        CountLfs();
    const std::uint32_t word = at / 64;
    // For at = 70: word 1 and bits 0..5, so the LFs in bytes 64..69 are added to the count held
    // for word 0.
    const std::uint64_t below = (std::uint64_t{1} << (at % 64)) - 1;
    return lfsBeforeWord[word] + (at % 64 == 0 ? 0 : PopCount64(lfBits[word] & below));
}

template <typename Before>
std::uint32_t TextIndex::WordBelow(std::uint32_t n, Before before, std::uint32_t low,
                                   std::uint32_t high) const {
    // before(low) < n, and the word sought is below `high`.
    while (high - low > 1) {
        // Keeps before(low) < n and the answer below `high`, halving until the two are adjacent.
        const std::uint32_t middle = (low + high) / 2;
        if (before(middle) < n)
            low = middle;
        else
            high = middle;
    }
    return low;
}

std::uint32_t TextIndex::NextLf(std::uint32_t from) {
    if (!counted)
        CountLfs();
    const std::uint32_t word = from / 64;
    // Bits below `from` are cleared, so an LF later in the same word is found directly.
    const std::uint64_t here = lfBits[word] & (~std::uint64_t{0} << (from % 64));
    if (here != 0)
        return word * 64 + static_cast<std::uint32_t>(__builtin_ctzll(here));
    // The next LF is the n-th of the text, counted from 1. The word holding it is the last one
    // whose LFs before it number below n.
    const std::uint32_t n = lfsBeforeWord[word + 1] + 1u;
    const std::uint32_t found = WordBelow(
        n, [this](std::uint32_t w) { return std::uint32_t{lfsBeforeWord[w]}; }, word + 1,
        (text.length + 63) / 64);
    return found * 64 + NthSetBit(lfBits[found], n - lfsBeforeWord[found], PopCount64);
}

std::uint32_t TextIndex::NthNonLf(std::uint32_t from, std::uint32_t n, std::uint32_t last) {
    // The target's place among all non-LF bytes: those before `from` plus n.
    const std::uint32_t wanted = from - LfsBefore(from) + n;
    const auto nonLfsBefore = [this](std::uint32_t w) { return w * 64 - lfsBeforeWord[w]; };
    // It lies at least n - 1 bytes on.
    const std::uint32_t word = WordBelow(wanted, nonLfsBefore, (from + n - 1) / 64, last / 64 + 1);
    const std::uint32_t inside = text.length - word * 64;
    // Bits past the text's end must not count as non-LF bytes. For a length of 130, word 2 has
    // inside = 2 and valid = 0b11. The test against 64 avoids a shift by 64.
    const std::uint64_t valid = inside >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << inside) - 1;
    return word * 64 + NthSetBit(~lfBits[word] & valid, wanted - nonLfsBefore(word), PopCount64);
}

} // namespace lintaro::detail
