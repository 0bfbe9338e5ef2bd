// Compiled with AVX2 enabled; called only where the processor has it.
#include "engine/CandidateBlocksImpl.h"

#include <immintrin.h>

namespace lintaro::detail {
namespace {

struct Avx2 {
    using Reg = __m256i;
    static constexpr std::uint32_t Width = 32;
    static Reg Splat(std::uint8_t c) { return _mm256_set1_epi8(static_cast<char>(c)); }
    static Reg Load(const std::uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static Reg LoadWords(const std::uint64_t* p) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    static void StoreWords(std::uint64_t* p, Reg a) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), a); }
    static Reg Equal(Reg a, Reg b) { return _mm256_cmpeq_epi8(a, b); }
    static Reg Or(Reg a, Reg b) { return _mm256_or_si256(a, b); }
    static Reg And(Reg a, Reg b) { return _mm256_and_si256(a, b); }
    // ~a & b
    static Reg AndNot(Reg a, Reg b) { return _mm256_andnot_si256(a, b); }
    template <int N>
    static Reg ShiftRight64(Reg a) {
        return _mm256_srli_epi64(a, N);
    }
    template <int N>
    static Reg ShiftLeft64(Reg a) {
        return _mm256_slli_epi64(a, N);
    }
    static std::uint32_t Mask(Reg a) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(a)); }
    // Bit k set when word k of `a` is not zero.
    static std::uint32_t NonZeroWords(Reg a) {
        const __m256i zero = _mm256_cmpeq_epi64(a, _mm256_setzero_si256());
        return ~static_cast<std::uint32_t>(_mm256_movemask_pd(_mm256_castsi256_pd(zero))) & 0xF;
    }
    // One table look-up by the low four bits gives the only byte with those
    // bits that counts, LF or CR (0x80 where none does, which no byte with
    // the high bit clear equals; bytes with it set look up 0).
    static Reg IsLineBreak(Reg b) {
        const Reg table = _mm256_setr_epi8(-128, -128, -128, -128, -128, -128, -128, -128, -128, -128, 10,
                                           -128, -128, 13, -128, -128, -128, -128, -128, -128, -128, -128,
                                           -128, -128, -128, -128, 10, -128, -128, 13, -128, -128);
        return Equal(_mm256_shuffle_epi8(table, b), b);
    }
};

} // namespace

const VectorSearch Avx2Search = SearchFor<Avx2>();

} // namespace lintaro::detail
