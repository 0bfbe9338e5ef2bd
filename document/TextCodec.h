#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lintaro {

// How a document's bytes are shown: UTF-8 when the bytes are valid UTF-8 (strict: no overlongs, no
// surrogates, nothing above U+10FFFF). The four characters that the text widget would not keep as they
// are (U+2028, U+2029, U+FDD0, U+FDD1) are shown as the private-use stand-ins U+E028, U+E029, U+EDD0,
// U+EDD1 and saved as what they stand for; a file holding a stand-in itself is shown as Windows-1252.
// Otherwise Windows-1252, one character per byte, where the five bytes that code page leaves undefined
// (0x81 0x8D 0x8F 0x90 0x9D) map to U+0081 U+008D U+008F U+0090 U+009D so that all 256 byte values
// round-trip.
enum class TextEncoding { Utf8, Windows1252 };

TextEncoding ChooseEncoding(std::string_view bytes);

// Bytes (CR LF line breaks) -> widget text with '\n' line breaks. With Utf8, a byte that starts no valid
// sequence shows as U+FFFD (ChooseEncoding never picks Utf8 for such bytes).
QString DecodeText(std::string_view bytes, TextEncoding encoding);

// Widget text -> bytes (a stand-in becomes the character it stands for). '\n', U+2029 (paragraph separator,
// what QTextDocument uses between blocks), U+2028 (line separator, Shift+Enter) and a lone '\r' (or "\r\n")
// each become CR LF. Pass the widget's QTextDocument::toRawText(): toPlainText() turns U+00A0 (byte 0xA0 in
// Windows-1252, no-break space in UTF-8) into a plain space. std::nullopt when a character cannot be stored
// in the encoding (e.g. U+2713 in Windows-1252; a lone surrogate in UTF-8).
std::optional<std::string> EncodeText(QStringView text, TextEncoding encoding);
// Whether text typed or pasted can be stored as it is: EncodeText takes it, and it holds no stand-in
// (which would be saved as the character it stands for).
bool CanEncode(QStringView text, TextEncoding encoding);

// A widget text encoded once, with the byte offset of every position, so that a selection is mapped
// between positions and byte offsets without walking the text again.
//
// A "position" is a QTextCursor position in the widget text: one per UTF-16 unit, one per line break. A
// byte offset counts bytes of the encoded text: a line break counts 2 (CR LF), a character as many as its
// encoding has bytes (a character outside the BMP is 2 positions and 4 bytes). A position inside a
// character (between the halves of a surrogate pair, or between '\r' and '\n') counts as that
// character's start. Building costs one pass over the text and one offset per position; every look-up
// after that is constant or logarithmic.
class EncodedText {
public:
    EncodedText(QStringView text, TextEncoding encoding);

    // Whether the encoding holds every character. A character it cannot hold still counts its width
    // (one byte in Windows-1252, three for a lone surrogate in UTF-8), as '?' bytes.
    bool Complete() const { return complete; }
    const std::string& Bytes() const { return bytes; }

    std::size_t ByteOffsetOf(qsizetype position) const;
    // The position of the last character boundary at or before `offset` (rounding down) and of the first
    // at or after it (rounding up); an offset past the end gives the end. Used to show a selection whose
    // ends fall inside a line break or a multi-byte character rounded out to whole characters.
    qsizetype PositionAtOrBefore(std::size_t offset) const;
    qsizetype PositionAtOrAfter(std::size_t offset) const;

private:
    std::string bytes;
    bool complete = true;
    // offsets[p] for every position p from 0 to the text's size: the byte offset of the character
    // boundary at or before p. Boundaries are the first position of each value.
    std::vector<std::size_t> offsets;
};

} // namespace lintaro
