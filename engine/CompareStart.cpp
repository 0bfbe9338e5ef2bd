/*
 * Checks a window's selection and text length against the scan's 16-bit offset limit and returns
 * the selection's end.
 */
#include "engine/CompareStart.h"

#include "engine/DocumentLimits.h"

#include <stdexcept>

namespace lintaro {

std::uint16_t CompareStart(std::size_t selStart, std::size_t selLength, std::size_t textLength) {
    // Written as a subtraction so that selStart + selLength cannot wrap before it is compared.
    if (selStart > LargestCompareOffset || selLength > LargestCompareOffset - selStart)
        throw std::overflow_error("Integer overflow");
    if (textLength == LargestCompareOffset)
        throw std::overflow_error("Integer overflow");
    if (textLength > LargestCompareOffset)
        throw std::range_error("Range check error");
    // Fits in 16 bits because the first check keeps the sum at most 32767.
    return static_cast<std::uint16_t>(selStart + selLength);
}

} // namespace lintaro
