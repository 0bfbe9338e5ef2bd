#include "document/LoadRules.h"

namespace lintaro {

namespace {
constexpr char CR = '\r';
constexpr char LF = '\n';
} // namespace

std::string NormaliseLoadedText(std::string_view raw) {
    raw = raw.substr(0, raw.find('\0'));
    std::string text;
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

} // namespace lintaro
