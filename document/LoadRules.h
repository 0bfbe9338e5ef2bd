#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lintaro {

// The open command refuses larger files ("Maximum file size is 32K.").
inline constexpr std::uintmax_t MaxOpenSize = 32767;
// The loader refuses larger files ("Text greater than 32K").
inline constexpr std::uintmax_t MaxLoadSize = 32758;

// Ends the text at the first NUL; a lone LF and a lone CR each become CR LF (CR LF stays, so CR CR LF is
// two line breaks); a byte 0xEC directly followed by LF is dropped together with that LF; every other
// byte is copied; nothing is added or removed at the end.
std::string NormaliseLoadedText(std::string_view raw);

} // namespace lintaro
