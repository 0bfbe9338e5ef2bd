#include "settings/ProfileText.h"

#include <algorithm>
#include <optional>

namespace lintaro {
namespace {

constexpr std::string_view Blanks = " \t";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// text without blanks at either end; an all-blank text gives the empty text at its end.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return text.substr(text.size());
    return text.substr(first, text.find_last_not_of(Blanks) + 1 - first);
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

struct Line {
    std::string_view content;
    std::string_view lineBreak; // empty for a last line without one
};

// The first line of a non-empty text.
Line FirstLine(std::string_view text) {
    const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
    const std::size_t breakLength = end == text.size() ? 0 : text.substr(end, 2) == "\r\n" ? 2 : 1;
    return {text.substr(0, end), text.substr(end, breakLength)};
}

// A header without "]" is an UnnamedSection: the keys after it belong to no section that is asked for.
enum class LineKind { Other, Section, UnnamedSection, Key };

struct Entry {
    LineKind kind = LineKind::Other;
    std::string_view name;  // of a section or a key
    std::string_view value; // of a key: a view into the line
};

Entry ParseLine(std::string_view content) {
    const std::string_view text = content.substr(std::min(content.find_first_not_of(Blanks), content.size()));
    if (text.empty() || text.front() == ';' || text.front() == '#')
        return {};
    if (text.front() == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos)
            return {LineKind::UnnamedSection, {}, {}};
        return {LineKind::Section, Trimmed(text.substr(1, close - 1)), {}};
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return {};
    const std::string_view name = Trimmed(text.substr(0, equals));
    if (name.empty())
        return {};
    return {LineKind::Key, name, Trimmed(text.substr(equals + 1))};
}

// What the rules find for one key, as views into the text.
struct KeyPlace {
    std::optional<std::string_view> value; // of the key's first line
    std::optional<Line> lastSectionLine;   // the last key line of the first such section, or its header
    std::string_view readable;             // the text the rules read: no byte-order mark, nothing from a NUL
    std::string_view firstLineBreak;       // of the text's first line; empty when it has none
};

KeyPlace FindKey(std::string_view iniText, std::string_view section, std::string_view key) {
    KeyPlace place;
    place.readable = iniText.substr(0, iniText.find('\0'));
    if (place.readable.starts_with(ByteOrderMark))
        place.readable.remove_prefix(ByteOrderMark.size());
    bool inSection = false;
    bool inFirstSection = false;
    for (std::string_view rest = place.readable; !rest.empty();) {
        const Line line = FirstLine(rest);
        rest.remove_prefix(line.content.size() + line.lineBreak.size());
        if (place.firstLineBreak.empty())
            place.firstLineBreak = line.lineBreak;
        const Entry entry = ParseLine(line.content);
        if (entry.kind == LineKind::Section || entry.kind == LineKind::UnnamedSection) {
            inSection = entry.kind == LineKind::Section && SameName(entry.name, section);
            inFirstSection = inSection && !place.lastSectionLine;
        }
        if (inFirstSection && (entry.kind == LineKind::Section || entry.kind == LineKind::Key))
            place.lastSectionLine = line;
        if (inSection && entry.kind == LineKind::Key && !place.value && SameName(entry.name, key))
            place.value = entry.value;
    }
    return place;
}

bool EndsWithLineBreak(std::string_view text) {
    return text.ends_with('\n') || text.ends_with('\r');
}

} // namespace

std::string_view ProfileString(std::string_view iniText, std::string_view section, std::string_view key) {
    return FindKey(iniText, section, key).value.value_or(std::string_view());
}

std::string WithProfileString(std::string_view iniText, std::string_view section, std::string_view key,
                              std::string_view value) {
    const KeyPlace place = FindKey(iniText, section, key);
    const auto offset = [iniText](std::string_view part) {
        return static_cast<std::size_t>(part.data() - iniText.data());
    };
    std::string text(iniText);
    if (place.value)
        return text.replace(offset(*place.value), place.value->size(), value);
    const std::string_view fileBreak = place.firstLineBreak.empty() ? "\n" : place.firstLineBreak;
    std::string lines;
    std::size_t at = 0;
    if (place.lastSectionLine) {
        const std::string_view lineBreak = place.lastSectionLine->lineBreak;
        at = offset(lineBreak) + lineBreak.size();
        lines.append(lineBreak.empty() ? fileBreak : std::string_view());
        lines.append(key).append("=").append(value).append(lineBreak.empty() ? fileBreak : lineBreak);
    } else {
        at = offset(place.readable) + place.readable.size();
        if (!place.readable.empty() && !EndsWithLineBreak(place.readable))
            lines.append(fileBreak);
        lines.append("[").append(section).append("]").append(fileBreak);
        lines.append(key).append("=").append(value).append(fileBreak);
    }
    return text.insert(at, lines);
}

} // namespace lintaro
