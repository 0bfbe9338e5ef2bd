#include "document/LoadRules.h"

namespace lintaro {

namespace {
constexpr char CR = '\r';
constexpr char LF = '\n';
// Dropped together with a following LF when loading.
constexpr char SoftBreakMark = '\xEC';
} // namespace

std::string NormaliseLoadedText(std::string_view raw) {
    raw = raw.substr(0, raw.find('\0'));
    std::string text;
    text.reserve(raw.size() + raw.size() / 8);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        const bool followedByLf = i + 1 < raw.size() && raw[i + 1] == LF;
        if (c == SoftBreakMark && followedByLf) {
            ++i;
        } else if (c == CR || c == LF) {
            if (c == CR && followedByLf)
                ++i;
            text += "\r\n";
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace lintaro
