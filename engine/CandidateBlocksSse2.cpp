/*
 * Supplies the SSE2 form of the vector operations the block search is built from: 16-byte
 * unaligned loads and stores, bytewise compares and masks, and shifts inside each 64-bit word.
 * SearchFor builds the search over them once, and Vector picks between that search and the AVX2
 * one by what the running processor supports.
 */
#include "engine/CandidateBlocksImpl.h"

#include <emmintrin.h>

namespace lintaro::detail {
namespace {

struct Sse2 {
    using Reg = __m128i;
    static constexpr std::uint32_t Width = 16;
    static Reg Splat(std::uint8_t c) { return _mm_set1_epi8(static_cast<char>(c)); }
    static Reg Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static Reg LoadWords(const std::uint64_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    static void StoreWords(std::uint64_t* p, Reg a) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), a); }
    static Reg Equal(Reg a, Reg b) { return _mm_cmpeq_epi8(a, b); }
    static Reg Or(Reg a, Reg b) { return _mm_or_si128(a, b); }
    static Reg And(Reg a, Reg b) { return _mm_and_si128(a, b); }
    // ~a & b
    static Reg AndNot(Reg a, Reg b) { return _mm_andnot_si128(a, b); }
    // The shifts work on each 64-bit word on its own, so no bit moves from one word of a row into
    // the next.
    template <int N>
    static Reg ShiftRight64(Reg a) {
        return _mm_srli_epi64(a, N);
    }
    template <int N>
    static Reg ShiftLeft64(Reg a) {
        return _mm_slli_epi64(a, N);
    }
    static std::uint32_t Mask(Reg a) { return static_cast<std::uint32_t>(_mm_movemask_epi8(a)); }
    // Bit k set when word k of `a` is not zero.
    static std::uint32_t NonZeroWords(Reg a) {
        const std::uint32_t zeroBytes = Mask(Equal(a, _mm_setzero_si128()));
        // The low 8 mask bits belong to word 0 and the high 8 to word 1, and a word is zero only
        // when all 8 of its bytes are. For example, words {0, 5} give zeroBytes 0x00FF, which
        // yields 0b10.
        return std::uint32_t{(zeroBytes & 0xFF) != 0xFF} | std::uint32_t{(zeroBytes >> 8) != 0xFF} << 1;
    }
    static Reg IsLineBreak(Reg b) { return Or(Equal(b, Splat(13)), Equal(b, Splat(10))); }
};

} // namespace

const VectorSearch Sse2Search = SearchFor<Sse2>();

// Chosen here, in code that every x86-64 processor runs.
const VectorSearch& Vector() {
    // Decided on the first call only, since a function-local static is initialised once; every
    // later call returns the same search.
    static const VectorSearch& search = __builtin_cpu_supports("avx2") ? Avx2Search : Sse2Search;
    return search;
}

} // namespace lintaro::detail
