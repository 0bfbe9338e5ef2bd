#include "document/TextCodec.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace lintaro {

namespace {

constexpr char16_t LineSeparator = 0x2028;
constexpr char16_t ParagraphSeparator = 0x2029;
constexpr char16_t ReplacementCharacter = 0xFFFD;

// Bytes 0x80 to 0x9F of Windows-1252. The five bytes the code page leaves undefined map to the C1
// control of the same value, so that every byte value survives decoding and encoding.
constexpr std::array<char16_t, 32> Windows1252Range80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t FromWindows1252(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? Windows1252Range80[byte - 0x80] : char16_t{byte};
}

std::optional<char> ToWindows1252(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    for (std::size_t i = 0; i < Windows1252Range80.size(); ++i) {
        if (Windows1252Range80[i] == code)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

std::size_t Utf8Length(char32_t code) {
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

// The scalar value of the UTF-8 sequence starting at bytes[i], moving i past it. Anything but the
// shortest form of a scalar value (U+0000 to U+10FFFF without the surrogates) gives std::nullopt and
// moves i by one byte.
std::optional<char32_t> DecodeUtf8At(std::string_view bytes, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(bytes[i++]);
    if (lead < 0x80)
        return lead;
    const std::size_t trailing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (trailing == 0 || lead >= 0xF8 || bytes.size() - i < trailing)
        return std::nullopt;
    char32_t code = lead & (0x3F >> trailing);
    for (std::size_t k = 0; k < trailing; ++k) {
        const auto byte = static_cast<unsigned char>(bytes[i + k]);
        if ((byte & 0xC0) != 0x80)
            return std::nullopt;
        code = code << 6 | (byte & 0x3F);
    }
    const bool overlong = Utf8Length(code) != trailing + 1;
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    i += trailing;
    return code;
}

void AppendUtf8(std::string& bytes, char32_t code) {
    const std::size_t length = Utf8Length(code);
    if (length == 1) {
        bytes += static_cast<char>(code);
        return;
    }
    constexpr std::array<unsigned char, 5> LeadMarks = {0, 0, 0xC0, 0xE0, 0xF0};
    bytes += static_cast<char>(LeadMarks[length] | (code >> (6 * (length - 1))));
    for (std::size_t k = length - 1; k-- > 0;)
        bytes += static_cast<char>(0x80 | ((code >> (6 * k)) & 0x3F));
}

// Characters that would not come back unchanged from the text widget: U+2029, U+FDD0 and U+FDD1 (the
// document's frame markers) become block breaks, and U+2028 stays a line separator but is saved as CR LF.
// Everything else, U+FEFF and control characters included, the widget keeps as is. Each of the four is
// shown as a private-use character of the same UTF-8 length (drawn as a box), which stands for it.
struct StandIn {
    char32_t code;
    char32_t shownAs;
};
constexpr std::array<StandIn, 4> StandIns = {
    {{LineSeparator, 0xE028}, {ParagraphSeparator, 0xE029}, {0xFDD0, 0xEDD0}, {0xFDD1, 0xEDD1}}};

char32_t ShownAs(char32_t code) {
    for (const StandIn& standIn : StandIns) {
        if (standIn.code == code)
            return standIn.shownAs;
    }
    return code;
}

// The character a stand-in stands for, or nothing for any other character.
std::optional<char32_t> StoodFor(char32_t code) {
    for (const StandIn& standIn : StandIns) {
        if (standIn.shownAs == code)
            return standIn.code;
    }
    return std::nullopt;
}

void AppendCode(QString& text, char32_t code) {
    if (QChar::requiresSurrogates(code)) {
        text += QChar(QChar::highSurrogate(code));
        text += QChar(QChar::lowSurrogate(code));
    } else {
        text += QChar(static_cast<char16_t>(code));
    }
}

// One character of widget text: a line break (one unit, or two for "\r\n"), a surrogate pair, or a
// single UTF-16 unit, possibly a lone surrogate.
struct TextChar {
    char32_t code;
    qsizetype units;
    bool isLineBreak;
};

TextChar CharAt(QStringView text, qsizetype i) {
    const char16_t unit = text[i].unicode();
    const char16_t next = i + 1 < text.size() ? text[i + 1].unicode() : char16_t{0};
    if (unit == u'\r' && next == u'\n')
        return {u'\n', 2, true};
    if (unit == u'\n' || unit == u'\r' || unit == LineSeparator || unit == ParagraphSeparator)
        return {u'\n', 1, true};
    if (QChar::isHighSurrogate(unit) && QChar::isLowSurrogate(next))
        return {QChar::surrogateToUcs4(unit, next), 2, false};
    return {unit, 1, false};
}

std::size_t EncodedLength(const TextChar& c, TextEncoding encoding) {
    if (c.isLineBreak)
        return 2;
    // A character the encoding cannot hold (such a text is never saved) still gets a width: one byte in
    // Windows-1252, three for a lone surrogate in UTF-8.
    return encoding == TextEncoding::Utf8 ? Utf8Length(c.code) : 1;
}

// Appends the bytes of `c`. A character the encoding cannot hold gets its width in '?' bytes and
// gives false.
bool AppendEncoded(std::string& bytes, const TextChar& c, TextEncoding encoding) {
    if (c.isLineBreak) {
        bytes += "\r\n";
        return true;
    }
    if (encoding == TextEncoding::Windows1252) {
        const std::optional<char> byte = ToWindows1252(c.code);
        bytes += byte.value_or('?');
        return byte.has_value();
    }
    if (QChar::isSurrogate(c.code)) {
        bytes.append(EncodedLength(c, encoding), '?');
        return false;
    }
    AppendUtf8(bytes, StoodFor(c.code).value_or(c.code));
    return true;
}

} // namespace

TextEncoding ChooseEncoding(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        // A file that holds a stand-in itself could not be told apart from one holding what it stands
        // for.
        const std::optional<char32_t> code = DecodeUtf8At(bytes, i);
        if (!code || StoodFor(*code))
            return TextEncoding::Windows1252;
    }
    return TextEncoding::Utf8;
}

QString DecodeText(std::string_view bytes, TextEncoding encoding) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size();) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            i += bytes.substr(i, 2) == "\r\n" ? 2 : 1;
            text += u'\n';
        } else if (encoding == TextEncoding::Windows1252) {
            text += QChar(FromWindows1252(static_cast<unsigned char>(bytes[i++])));
        } else {
            AppendCode(text, ShownAs(DecodeUtf8At(bytes, i).value_or(ReplacementCharacter)));
        }
    }
    return text;
}

std::optional<std::string> EncodeText(QStringView text, TextEncoding encoding) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size();) {
        const TextChar c = CharAt(text, i);
        i += c.units;
        if (!AppendEncoded(bytes, c, encoding))
            return std::nullopt;
    }
    return bytes;
}

bool CanEncode(QStringView text, TextEncoding encoding) {
    // A stand-in typed or pasted would be saved as the character it stands for.
    for (qsizetype i = 0; i < text.size();) {
        const TextChar c = CharAt(text, i);
        i += c.units;
        if (StoodFor(c.code))
            return false;
    }
    return EncodeText(text, encoding).has_value();
}

EncodedText::EncodedText(QStringView text, TextEncoding encoding) {
    bytes.reserve(static_cast<std::size_t>(text.size()));
    offsets.reserve(static_cast<std::size_t>(text.size()) + 1);
    for (qsizetype i = 0; i < text.size();) {
        const TextChar c = CharAt(text, i);
        i += c.units;
        offsets.insert(offsets.end(), static_cast<std::size_t>(c.units), bytes.size());
        complete = AppendEncoded(bytes, c, encoding) && complete;
    }
    offsets.push_back(bytes.size());
}

std::size_t EncodedText::ByteOffsetOf(qsizetype position) const {
    const auto last = static_cast<qsizetype>(offsets.size()) - 1;
    return offsets[static_cast<std::size_t>(std::clamp<qsizetype>(position, 0, last))];
}

qsizetype EncodedText::PositionAtOrBefore(std::size_t offset) const {
    // The last position whose offset is not past `offset`, moved back to the start of its character.
    const auto after = std::upper_bound(offsets.begin(), offsets.end(), offset);
    const auto boundary = std::lower_bound(offsets.begin(), after, *std::prev(after));
    return boundary - offsets.begin();
}

qsizetype EncodedText::PositionAtOrAfter(std::size_t offset) const {
    const auto boundary = std::lower_bound(offsets.begin(), offsets.end(), offset);
    return boundary == offsets.end() ? static_cast<qsizetype>(offsets.size()) - 1
                                     : boundary - offsets.begin();
}

} // namespace lintaro
