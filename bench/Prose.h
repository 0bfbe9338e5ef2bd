#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lintaro::bench {

// Deterministic English-like prose: paragraphs of sentences of common words,
// lines filled up to 72 columns and ended by CR LF, a blank line after each
// paragraph; exactly `size` bytes. Different seeds give unrelated texts.
std::string MakeProse(std::size_t size, std::uint32_t seed);

// A copy of `prose` with `edits` words replaced by other words at scattered
// places and the edited paragraphs filled anew, as an editor re-flows them.
std::string EditProse(const std::string& prose, int edits, std::uint32_t seed);

} // namespace lintaro::bench
