/*
 * Turns a file's raw bytes into editor text, counts the bytes that are lost, and reports which
 * line ends the file used. All three functions stop at the first NUL, so they agree on where the
 * text ends.
 */
#include "document/LoadRules.h"

#include <optional>

namespace lintaro {

namespace {
constexpr char CR = '\r';
constexpr char LF = '\n';
} // namespace

std::string NormaliseLoadedText(std::string_view raw) {
    raw = raw.substr(0, raw.find('\0'));
    std::string text;
    // The extra eighth leaves room for lone LF or CR bytes, each of which grows to two bytes. It
    // is only a hint.
    text.reserve(raw.size() + raw.size() / 8);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == CR || c == LF) {
            if (c == CR && i + 1 < raw.size() && raw[i + 1] == LF)
                ++i;
            text += "\r\n";
        } else {
            text += c;
        }
    }
    return text;
}

std::size_t DroppedByteCount(std::string_view raw) {
    const std::size_t nul = raw.find('\0');
    return nul == std::string_view::npos ? 0 : raw.size() - nul;
}

LineEnds LineEndsOf(std::string_view raw) {
    raw = raw.substr(0, raw.find('\0'));
    std::optional<LineEnds> seen;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        LineEnds end = LineEnds::Lf;
        if (raw[i] == CR) {
            // A CR counts as CrLf only when an LF directly follows it. That LF is then skipped, so
            // "a\r\nb\n" sees CrLf and then Lf, which gives Mixed.
            end = i + 1 < raw.size() && raw[i + 1] == LF ? LineEnds::CrLf : LineEnds::Cr;
            i += end == LineEnds::CrLf ? 1 : 0;
        } else if (raw[i] != LF) {
            continue;
        }
        if (seen && *seen != end)
            return LineEnds::Mixed;
        seen = end;
    }
    // A text with no CR or LF at all gives None.
    return seen.value_or(LineEnds::None);
}

} // namespace lintaro
