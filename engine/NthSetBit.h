#pragma once

// Included by sources compiled for different instruction sets: internal linkage keeps the code of each
// build its own.
#include <cstdint>

namespace lintaro::detail {
namespace {

// The position of the n-th (from 1) set bit of `bits`, which has at least n: halves, quarters and
// eighths narrowed by their counts (`popCount` counts the set bits of a word), the rest one by one.
template <typename PopCount>
std::uint32_t NthSetBit(std::uint64_t bits, std::uint32_t n, PopCount popCount) {
    std::uint32_t at = 0;
    for (std::uint32_t part = 32; part >= 8; part /= 2) {
        const std::uint32_t low = popCount(bits & ((std::uint64_t{1} << part) - 1));
        if (n > low) {
            n -= low;
            bits >>= part;
            at += part;
        }
    }
    for (; n > 1; --n)
        bits &= bits - 1;
    return at + static_cast<std::uint32_t>(__builtin_ctzll(bits));
}

} // namespace
} // namespace lintaro::detail
