#include "engine/CompareStart.h"

#include <stdexcept>

namespace lintaro {

std::uint16_t CompareStart(std::size_t selStart, std::size_t selLength, std::size_t textLength) {
    constexpr std::size_t largestOffset = 32767;
    if (selStart > largestOffset || selLength > largestOffset - selStart)
        throw std::overflow_error("Integer overflow");
    if (textLength == largestOffset)
        throw std::overflow_error("Integer overflow");
    if (textLength > largestOffset)
        throw std::range_error("Range check error");
    return static_cast<std::uint16_t>(selStart + selLength);
}

} // namespace lintaro
