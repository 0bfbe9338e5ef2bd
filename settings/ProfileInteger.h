#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lintaro {

// The integer rule of the settings file's reader. Only the first 255 characters of the key's text count, and
// a leading "0x" or "0X" stands for the hexadecimal mark "$". The whole text must then be: leading spaces, an
// optional "+" or "-", and either "$" with hexadecimal digits (up to 32 bits, read as a signed number) or
// decimal digits within the signed 32-bit range. Anything else gives nothing, and the caller uses the key's
// default.
std::optional<std::int32_t> ParseProfileInteger(std::string_view keyText);

} // namespace lintaro
