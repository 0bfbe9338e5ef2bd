#include "engine/CandidateBlocksImpl.h"

#include <emmintrin.h>

namespace lintaro::detail {
namespace {

struct Sse2 {
    using Reg = __m128i;
    static constexpr std::uint32_t Width = 16;
    static Reg Splat(std::uint8_t c) { return _mm_set1_epi8(static_cast<char>(c)); }
    static Reg Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static Reg Equal(Reg a, Reg b) { return _mm_cmpeq_epi8(a, b); }
    static Reg Or(Reg a, Reg b) { return _mm_or_si128(a, b); }
    static Reg And(Reg a, Reg b) { return _mm_and_si128(a, b); }
    static std::uint32_t Mask(Reg a) { return static_cast<std::uint32_t>(_mm_movemask_epi8(a)); }
    static Reg IsLineBreak(Reg b) { return Or(Equal(b, Splat(13)), Equal(b, Splat(10))); }
};

} // namespace

CandidateScan ScanCandidateBlocksSse2(const CandidateQuery& query, std::uint32_t from, std::uint32_t steps) {
    return ScanBlocks<Sse2>(query, from, steps);
}

} // namespace lintaro::detail
