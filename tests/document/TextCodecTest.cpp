/*
 * Checks how the codec picks, decodes and re-encodes bytes, and how EncodedText maps widget
 * positions to byte offsets. ChooseEncoding must pick UTF-8 only for well-formed UTF-8 that can
 * come back unchanged, and Windows-1252 for anything else. Decoding turns CR LF into '\n', and
 * encoding writes every kind of line break as CR LF. Characters the widget would alter are decoded
 * to private-use code points and encoded back to their original bytes. EncodeText and CanEncode
 * refuse text the encoding cannot hold, while EncodedText still gives bytes and offsets for it,
 * with refused characters keeping their width.
 */
#include "document/TextCodec.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages for widget text.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace lintaro {
namespace {

using namespace std::string_view_literals;
using namespace Qt::StringLiterals;

// The cases come in groups. First, well-formed UTF-8 of each sequence length, including a byte
// order mark and a noncharacter the widget keeps. Then malformed forms, which all fall back to
// Windows-1252. Then U+2028, U+2029, U+FDD0 and U+FDD1, which still count as UTF-8 because
// decoding maps them to private-use points. U+E028 already in the file forces Windows-1252, since
// UTF-8 saving cannot hold it. U+E000 is no mapping target, so it stays UTF-8.
TEST(ChooseEncoding, PicksUtf8OnlyForStrictUtf8TheWidgetKeepsAsIs) {
    const std::tuple<const char*, std::string_view, TextEncoding> cases[] = {
        {"empty", ""sv, TextEncoding::Utf8},
        {"ASCII with line breaks", "plain\r\ntext"sv, TextEncoding::Utf8},
        {"2-byte",
         "Gr\xC3\xBC\xC3\x9F"
         "e"sv,
         TextEncoding::Utf8},
        {"3-byte", "\xE6\x97\xA5\xE6\x9C\xAC"sv, TextEncoding::Utf8},
        {"4-byte", "\xF0\x9F\x98\x80"sv, TextEncoding::Utf8},
        {"highest scalar U+10FFFF", "\xF4\x8F\xBF\xBF"sv, TextEncoding::Utf8},
        {"byte order mark, kept by the widget", "\xEF\xBB\xBFtext"sv, TextEncoding::Utf8},
        {"noncharacter U+FDD2, kept by the widget", "\xEF\xB7\x92"sv, TextEncoding::Utf8},
        {"Latin-1 bytes",
         "Gr\xFC\xDF"
         "e"sv,
         TextEncoding::Windows1252},
        {"lone continuation byte", "a\x80"sv, TextEncoding::Windows1252},
        {"truncated sequence at the end", "a\xE6\x97"sv, TextEncoding::Windows1252},
        {"truncated sequence before ASCII", "\xE6\x97z"sv, TextEncoding::Windows1252},
        {"overlong 2-byte", "\xC0\xAF"sv, TextEncoding::Windows1252},
        {"overlong 3-byte", "\xE0\x80\xAF"sv, TextEncoding::Windows1252},
        {"overlong 4-byte", "\xF0\x80\x80\xAF"sv, TextEncoding::Windows1252},
        {"surrogate U+D800", "\xED\xA0\x80"sv, TextEncoding::Windows1252},
        {"above U+10FFFF", "\xF4\x90\x80\x80"sv, TextEncoding::Windows1252},
        {"5-byte lead", "\xF8\x88\x80\x80\x80"sv, TextEncoding::Windows1252},
        {"line separator U+2028",
         "a\xE2\x80\xA8"
         "b"sv,
         TextEncoding::Utf8},
        {"paragraph separator U+2029",
         "a\xE2\x80\xA9"
         "b"sv,
         TextEncoding::Utf8},
        {"frame marker U+FDD0", "\xEF\xB7\x90"sv, TextEncoding::Utf8},
        {"frame marker U+FDD1", "\xEF\xB7\x91"sv, TextEncoding::Utf8},
        {"stand-in U+E028 itself", "caf\xC3\xA9 \xEE\x80\xA8"sv, TextEncoding::Windows1252},
        {"private use U+E000, no stand-in", "\xEE\x80\x80"sv, TextEncoding::Utf8},
    };
    for (const auto& [what, bytes, encoding] : cases)
        EXPECT_EQ(ChooseEncoding(bytes), encoding) << what;
}

// CR and LF are left out as single bytes because EncodeText writes any line break as CR LF, so a
// lone one would not come back equal. Only the closing CR LF is a break.
TEST(Windows1252, EveryByteValueRoundTrips) {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
        if (byte != '\r' && byte != '\n')
            bytes += static_cast<char>(byte);
    }
    bytes += "\r\n";
    const QString text = DecodeText(bytes, TextEncoding::Windows1252);
    // The 254 single-byte characters plus one '\n' for the two-byte CR LF give 255.
    EXPECT_EQ(text.size(), 255);
    EXPECT_EQ(text.back(), u'\n');
    EXPECT_EQ(EncodeText(text, TextEncoding::Windows1252), bytes);
}

// Bytes 0x80, 0x92 and 0x9F follow the Windows-1252 table (euro sign, right quote, Y with
// diaeresis). The bytes that table leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the
// code point of the same value, so every byte has a character and can round trip.
TEST(Windows1252, MapsTheHighRangeAndKeepsTheUndefinedBytes) {
    const std::pair<char, char16_t> cases[] = {
        {'\x80', 0x20AC}, {'\x81', 0x0081}, {'\x8D', 0x008D}, {'\x8F', 0x008F}, {'\x90', 0x0090},
        {'\x92', 0x2019}, {'\x9D', 0x009D}, {'\x9F', 0x0178}, {'\xA0', 0x00A0}, {'\xFF', 0x00FF},
    };
    for (const auto& [byte, unit] : cases) {
        EXPECT_EQ(DecodeText(std::string(1, byte), TextEncoding::Windows1252), QString(QChar(unit)))
            << "byte " << int(static_cast<unsigned char>(byte));
    }
}

// Each pair is checked both ways. The CR LF pairs show decoding collapses them to '\n' and
// encoding restores them, and the byte order mark survives as U+FEFF.
TEST(Utf8, SamplesRoundTrip) {
    const std::pair<std::string_view, QString> cases[] = {
        {"caf\xC3\xA9, na\xC3\xAFve"sv, u"café, naïve"_s},
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n\xE4\xB8\xAD\xE6\x96\x87"sv, u"日本語\n中文"_s},
        {"\xF0\x9F\x98\x80 ok\r\n\r\nend"sv, u"😀 ok\n\nend"_s},
        {"\xEF\xBB\xBF"
         "bom"sv,
         u"\uFEFFbom"_s},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(DecodeText(bytes, TextEncoding::Utf8), text);
        EXPECT_EQ(EncodeText(text, TextEncoding::Utf8), bytes);
    }
}

// U+2028 becomes U+E028, U+2029 becomes U+E029, and U+FDD0/U+FDD1 become U+EDD0/U+EDD1. Saving
// restores the original bytes. The end-position check shows each mapped character is counted at
// its original three-byte width.
TEST(Utf8, CharactersTheWidgetWouldChangeAreShownAsStandInsAndSavedExactly) {
    const std::pair<std::string_view, QString> cases[] = {
        {"caf\xC3\xA9\xE2\x80\xA8x"sv, u"café\uE028x"_s},
        {"a\xE2\x80\xA9\r\nb"sv, u"a\uE029\nb"_s},
        {"\xEF\xB7\x90\xEF\xB7\x91"sv, u"\uEDD0\uEDD1"_s},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(DecodeText(bytes, TextEncoding::Utf8), text);
        EXPECT_EQ(EncodeText(text, TextEncoding::Utf8), bytes);
        const EncodedText encoded(text, TextEncoding::Utf8);
        EXPECT_EQ(encoded.Bytes(), bytes);
        EXPECT_EQ(encoded.ByteOffsetOf(text.size()), bytes.size());
    }
    // Typed or pasted, a stand-in would be saved as something else: refused.
    EXPECT_FALSE(CanEncode(u"x\uE028"_s, TextEncoding::Utf8));
    EXPECT_TRUE(CanEncode(u"x\uE000"_s, TextEncoding::Utf8));
}

// 0xFF is never valid in UTF-8, and the 0xC3 lead is cut short by 'b'. Each becomes one U+FFFD,
// and 'b' is kept.
TEST(Utf8, DecodesBytesOutsideAnySequenceAsReplacementCharacters) {
    EXPECT_EQ(DecodeText("a\xFF\xC3"
                         "b"sv,
                         TextEncoding::Utf8),
              u"a\uFFFD\uFFFDb"_s);
}

// '\n', U+2029, U+2028, a lone '\r' and "\r\n" each give exactly one CR LF. The "\r\n" pair is not
// doubled.
TEST(EncodeText, WritesEveryKindOfLineBreakAsCrLf) {
    const QString text = u"a\nb\u2029c\u2028d\re\r\nf"_s;
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Windows1252})
        EXPECT_EQ(EncodeText(text, encoding), "a\r\nb\r\nc\r\nd\r\ne\r\nf");
}

// Each refused case must agree across three interfaces: EncodeText returns nullopt, CanEncode
// returns false, and EncodedText reports itself incomplete.
TEST(EncodeText, RefusesWhatTheEncodingCannotHold) {
    const QChar loneHigh(char16_t{0xD83D});
    const QChar loneLow(char16_t{0xDE00});
    const std::tuple<const char*, QString, TextEncoding> refused[] = {
        {"check mark in Windows-1252", u"ok \u2713"_s, TextEncoding::Windows1252},
        {"emoji in Windows-1252", u"😀"_s, TextEncoding::Windows1252},
        {"CJK in Windows-1252", u"日本"_s, TextEncoding::Windows1252},
        {"lone high surrogate in UTF-8", u"a"_s + loneHigh + u"b"_s, TextEncoding::Utf8},
        {"lone low surrogate in UTF-8", loneLow + u"b"_s, TextEncoding::Utf8},
        {"high surrogate at the end in UTF-8", u"a"_s + loneHigh, TextEncoding::Utf8},
    };
    for (const auto& [what, text, encoding] : refused) {
        SCOPED_TRACE(what);
        EXPECT_EQ(EncodeText(text, encoding), std::nullopt);
        EXPECT_FALSE(CanEncode(text, encoding));
        const EncodedText encoded(text, encoding);
        EXPECT_FALSE(encoded.Complete());
        // The refused characters still have their width, so offsets past them stay in step.
        EXPECT_EQ(encoded.ByteOffsetOf(text.size()), encoded.Bytes().size());
    }
    EXPECT_TRUE(CanEncode(u"ok \u2713 😀"_s, TextEncoding::Utf8));
    // These are the characters Windows-1252 holds at 0x80 and 0x9F, plus the undefined 0x81, which
    // decodes to itself.
    EXPECT_TRUE(CanEncode(u"\u20AC \u0178 \u0081"_s, TextEncoding::Windows1252));
    const EncodedText latin(u"\u20AC\n\u0081"_s, TextEncoding::Windows1252);
    EXPECT_TRUE(latin.Complete());
    // The '\n' in the middle becomes the two bytes CR LF.
    EXPECT_EQ(latin.Bytes(), "\x80\r\n\x81");
}

// A widget position (UTF-16 index) and the byte offset it must map to.
struct PositionCase {
    qsizetype position;
    std::size_t offset;
};

// A byte offset and the nearest whole-character positions at or before it and at or after it.
struct OffsetCase {
    std::size_t offset;
    qsizetype atOrBefore;
    qsizetype atOrAfter;
};

// "aé中😀\nz": positions a 0, é 1, 中 2, 😀 3-4, line break 5, z 6, end 7;
// UTF-8 bytes a 0, é 1-2, 中 3-5, 😀 6-9, CR LF 10-11, z 12, end 13.
const QString MixedText = u"aé中😀\nz"_s;

// Position 4 lies inside the surrogate pair of 😀, so it maps to 6, where the emoji's bytes start.
// The out-of-range positions -1 and 99 are clamped to 0 and 13.
TEST(Offsets, ByteOffsetOfCountsEncodedBytes) {
    const PositionCase cases[] = {{-1, 0}, {0, 0},  {1, 1},  {2, 3},  {3, 6},
                                  {4, 6},  {5, 10}, {6, 12}, {7, 13}, {99, 13}};
    for (const auto& [position, offset] : cases)
        EXPECT_EQ(EncodedText(MixedText, TextEncoding::Utf8).ByteOffsetOf(position), offset)
            << "position " << position;
}

// Offset 2 is inside é (bytes 1-2), so it rounds back to 1 and forward to 2. Offset 7 is inside 😀
// (bytes 6-9), so it rounds back to 3 and forward to 5, skipping position 4 inside the pair.
// Offset 11 sits between CR and LF, so it rounds to 5 and 6.
TEST(Offsets, PositionsRoundOutToWholeCharacters) {
    const EncodedText mixed(MixedText, TextEncoding::Utf8);
    const OffsetCase cases[] = {
        {0, 0, 0}, {1, 1, 1},  {2, 1, 2},  {3, 2, 2},  {4, 2, 3},  {5, 2, 3},  {6, 3, 3},  {7, 3, 5},
        {9, 3, 5}, {10, 5, 5}, {11, 5, 6}, {12, 6, 6}, {13, 7, 7}, {14, 7, 7}, {99, 7, 7},
    };
    for (const auto& [offset, before, after] : cases) {
        SCOPED_TRACE("offset " + std::to_string(offset));
        EXPECT_EQ(mixed.PositionAtOrBefore(offset), before);
        EXPECT_EQ(mixed.PositionAtOrAfter(offset), after);
    }
}

// Position 3 ('z') maps to byte 4 because the '\n' at position 2 takes two bytes. Offset 3, the
// LF, rounds back to 2 and forward to 3.
TEST(Offsets, Windows1252CountsOneBytePerCharacter) {
    const EncodedText text(u"aé\nz"_s, TextEncoding::Windows1252); // bytes a 0, é 1, CR LF 2-3, z 4, end 5
    const PositionCase positions[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 5}};
    for (const auto& [position, offset] : positions)
        EXPECT_EQ(text.ByteOffsetOf(position), offset) << "position " << position;
    const OffsetCase offsets[] = {{2, 2, 2}, {3, 2, 3}, {4, 3, 3}, {5, 4, 4}};
    for (const auto& [offset, before, after] : offsets) {
        SCOPED_TRACE("offset " + std::to_string(offset));
        EXPECT_EQ(text.PositionAtOrBefore(offset), before);
        EXPECT_EQ(text.PositionAtOrAfter(offset), after);
    }
}

// The widget text already holds CR LF, which is written as the same two bytes. Positions 1 and 2
// both map to byte 1, and offset 2 (the LF) rounds to 1 or 3, never into the break.
TEST(Offsets, CrLfInWidgetTextIsOneLineBreak) {
    // positions a 0, CR LF 1-2, b 3; bytes a 0, CR LF 1-2, b 3
    const EncodedText text(u"a\r\nb"_s, TextEncoding::Utf8);
    EXPECT_EQ(text.ByteOffsetOf(2), 1u);
    EXPECT_EQ(text.ByteOffsetOf(3), 3u);
    EXPECT_EQ(text.PositionAtOrBefore(2), 1);
    EXPECT_EQ(text.PositionAtOrAfter(2), 3);
}

} // namespace
} // namespace lintaro
