/*
 * Checks the loading rules on raw file bytes. NormaliseLoadedText must turn every LF, lone CR and
 * CR LF into one CR LF, copy all other bytes, and stop at the first NUL. DroppedByteCount counts
 * the bytes from that NUL to the end. LineEndsOf names the file's kind of line end, judged only
 * from the text before any NUL.
 */
#include "document/LoadRules.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace std::string_view_literals;

namespace lintaro {
namespace {

struct NormaliseCase {
    const char* what;
    std::string_view raw;
    std::string_view loaded;
    std::size_t dropped = 0; // bytes left out, from the first NUL on
};

TEST(NormaliseLoadedText, TurnsEveryLineBreakIntoCrLfCopiesTheRestAndCountsWhatTheNulLeavesOut) {
    // The sv literals keep embedded NULs, which a plain string literal would cut short. For
    // example, "ab\0c\nd" is 6 bytes with its NUL at index 2, so 6 - 2 = 4 bytes are dropped and
    // "ab" is loaded.
    const NormaliseCase cases[] = {
        {"empty", ""sv, ""sv},
        {"no line break at the end", "abc"sv, "abc"sv},
        {"line break at the end stays one", "abc\n"sv, "abc\r\n"sv},
        {"lone LF", "a\nb"sv, "a\r\nb"sv},
        {"lone CR", "a\rb"sv, "a\r\nb"sv},
        {"CR LF", "a\r\nb"sv, "a\r\nb"sv},
        {"CR CR LF", "a\r\r\nb"sv, "a\r\n\r\nb"sv},
        {"LF LF", "a\n\nb"sv, "a\r\n\r\nb"sv},
        {"LF CR", "a\n\rb"sv, "a\r\n\r\nb"sv},
        // "ì" in Windows-1252 at the end of a line, as in "così".
        {"0xEC LF keeps both", "cos\xEC\nb"sv, "cos\xEC\r\nb"sv},
        {"0xEC CR LF kept", "a\xEC\r\nb"sv, "a\xEC\r\nb"sv},
        {"0xEC 0xEC LF keeps both", "a\xEC\xEC\nb"sv, "a\xEC\xEC\r\nb"sv},
        {"0xEC at the end", "a\xEC"sv, "a\xEC"sv},
        {"NUL in the middle", "ab\0c\nd"sv, "ab"sv, 4},
        {"NUL first", "\0abc"sv, ""sv, 4},
        {"NUL last", "ab\0"sv, "ab"sv, 1},
        {"NULs after the first count too", "a\0\0b\0"sv, "a"sv, 4},
        {"high bytes copied", "\x80\xA0\xFF"sv, "\x80\xA0\xFF"sv},
    };
    for (const NormaliseCase& c : cases) {
        // Names the failing row in the report, since every row shares the same two checks.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NormaliseLoadedText(c.raw), c.loaded);
        EXPECT_EQ(DroppedByteCount(c.raw), c.dropped);
    }
}

TEST(LineEndsOf, NamesTheFilesOwnLineEnds) {
    const struct {
        std::string_view raw;
        LineEnds ends;
    } cases[] = {
        {""sv, LineEnds::None},          {"one line"sv, LineEnds::None},  {"a\r\nb\r\n"sv, LineEnds::CrLf},
        {"a\nb\n"sv, LineEnds::Lf},      {"a\rb"sv, LineEnds::Cr},        {"a\r\nb\nc"sv, LineEnds::Mixed},
        {"a\r\r\nb"sv, LineEnds::Mixed}, {"a\nb\0c\r\n"sv, LineEnds::Lf}, // what follows a NUL is no text
    };
    // These rows have no name, so the raw bytes are printed when a check fails.
    for (const auto& c : cases)
        EXPECT_EQ(LineEndsOf(c.raw), c.ends) << c.raw;
}

} // namespace
} // namespace lintaro
