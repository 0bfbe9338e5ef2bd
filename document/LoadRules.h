#pragma once

#include "engine/DocumentLimits.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lintaro {

// Ends the text at the first NUL; a lone LF and a lone CR each become CR LF (CR LF stays, so CR CR LF is
// two line breaks); every other byte is copied (0xEC before a line break too: it is "ì" in
// Windows-1252); nothing is added or removed at the end.
std::string NormaliseLoadedText(std::string_view raw);

// The line ends a file used before they became CR LF: none at all, all of one kind, or mixed.
enum class LineEnds { None, CrLf, Lf, Cr, Mixed };
// Looks at the text part of the file (up to its first NUL), where a CR directly before an LF is one CR LF.
LineEnds LineEndsOf(std::string_view raw);

// How many bytes NormaliseLoadedText leaves out: those from the first NUL to the end (0 without a NUL).
std::size_t DroppedByteCount(std::string_view raw);

} // namespace lintaro
