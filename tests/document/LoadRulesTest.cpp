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
};

TEST(NormaliseLoadedText, TurnsEveryLineBreakIntoCrLfAndCopiesTheRest) {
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
        {"NUL in the middle", "ab\0c\nd"sv, "ab"sv},
        {"NUL first", "\0abc"sv, ""sv},
        {"high bytes copied", "\x80\xA0\xFF"sv, "\x80\xA0\xFF"sv},
    };
    for (const NormaliseCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NormaliseLoadedText(c.raw), c.loaded);
    }
}

} // namespace
} // namespace lintaro
