/*
 * Turns a key's text into a signed 32-bit integer. ParseProfileInteger cuts the text, rewrites a
 * "0x" prefix as "$", drops leading spaces and the sign, and hands the digits to ParseDigits with
 * a limit that fits the sign. ParseDigits checks each character with DigitValue and stops as soon
 * as the value passes the limit.
 */
#include "settings/ProfileInteger.h"

#include <algorithm>
#include <string>

namespace lintaro {
namespace {

// Text past this many characters is cut before parsing, so whatever follows it, digits or not, is
// never seen.
constexpr std::size_t MaxKeyText = 255;

int DigitValue(char c, unsigned base) {
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    // A letter beyond the base counts as no digit: 'a' is 10, so it is refused in base 10 but
    // accepted in base 16.
    return value < static_cast<int>(base) ? value : -1;
}

// The value of a non-empty run of digits, or nothing when a character is no digit or the value exceeds limit.
std::optional<std::uint64_t> ParseDigits(std::string_view digits, unsigned base, std::uint64_t limit) {
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = DigitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        // The value never exceeds the limit (at most 0xFFFFFFFF) before this multiply, so even
        // value * 16 fits in 64 bits.
        value = value * base + static_cast<unsigned>(digit);
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::int32_t> ParseProfileInteger(std::string_view keyText) {
    std::string text(keyText.substr(0, MaxKeyText));
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.replace(0, 2, "$");
    std::string_view rest = text;
    // All spaces leave an empty rest, which ParseDigits refuses.
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (!rest.empty() && rest.front() == '$') {
        rest.remove_prefix(1);
        const auto bits = ParseDigits(rest, 16, 0xFFFFFFFFu);
        if (!bits)
            return std::nullopt;
        // The sign applies to the 32-bit pattern modulo 2^32, so "-$FFFFFFFF" is 1.
        const auto pattern = static_cast<std::uint32_t>(*bits);
        return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
    }
    // A negative decimal may be one larger than a positive one. "-2147483648" meets the limit
    // 2147483648 and, negated in 64 bits, fits the result.
    const auto magnitude = ParseDigits(rest, 10, negative ? 2147483648u : 2147483647u);
    if (!magnitude)
        return std::nullopt;
    const auto value = static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace lintaro
