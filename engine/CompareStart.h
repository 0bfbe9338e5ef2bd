#pragma once

#include "engine/DocumentLimits.h"

#include <cstddef>
#include <cstdint>

namespace lintaro {

// CompareStart: where the difference scan starts in one window's text.
//
// Takes the window's selection (start and length in bytes) and the length of its text. Returns the end
// of the selection, the caret when nothing is selected. The checks are those of the scan's 16-bit
// offsets, in this order: a selection that ends past offset 32767 throws
// std::overflow_error("Integer overflow"); then a text of exactly 32767 bytes throws
// std::overflow_error("Integer overflow") and a longer one std::range_error("Range check error").
// Constant time.
std::uint16_t CompareStart(std::size_t selStart, std::size_t selLength, std::size_t textLength);

} // namespace lintaro
