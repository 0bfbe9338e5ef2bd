// Where printed lines land, measured with a made-up font: every UTF-16 unit 10 units wide but "W" 25, a
// line 12 high (20 when it holds a "#"), the font itself 8 high. Expected positions follow the printer's
// steps: a line of text moves the next one down by its height + 2, an empty line by 8 + 2.
#include "printing/PageLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace lintaro {

void PrintTo(const PlacedLine& line, std::ostream* out) {
    *out << '"' << line.text.toStdString() << "\" at (" << line.position.x() << ", " << line.position.y()
         << ')';
}

namespace {

constexpr int LineHeight = 12;
constexpr int TallHeight = 20;
constexpr int FontHeight = 8;
constexpr int Step = LineHeight + 2;
constexpr int TallStep = TallHeight + 2;
constexpr int EmptyStep = FontHeight + 2;

PageMetrics FakeMetrics(int pageWidth, int pageHeight) {
    PageMetrics metrics;
    metrics.pageWidth = pageWidth;
    metrics.pageHeight = pageHeight;
    metrics.textWidth = [](QStringView text) {
        int width = 0;
        for (QChar unit : text)
            width += unit == u'W' ? 25 : 10;
        return width;
    };
    metrics.textHeight = [](QStringView text) {
        EXPECT_FALSE(text.isEmpty()) << "an empty line takes the font's height";
        return text.contains(u'#') ? TallHeight : LineHeight;
    };
    metrics.fontHeight = FontHeight;
    return metrics;
}

std::vector<PrintedPage> LayOut(const QStringList& lines, int pageWidth, int pageHeight) {
    return LayOutPages(lines, FakeMetrics(pageWidth, pageHeight));
}

// The texts of all printed lines, pages run together.
QStringList PrintedTexts(const std::vector<PrintedPage>& pages) {
    QStringList texts;
    for (const PrintedPage& page : pages)
        for (const PlacedLine& line : page)
            texts << line.text;
    return texts;
}

// How many lines went on each page.
std::vector<std::size_t> PageSizes(const std::vector<PrintedPage>& pages) {
    std::vector<std::size_t> sizes;
    for (const PrintedPage& page : pages)
        sizes.push_back(page.size());
    return sizes;
}

PlacedLine At(const char* text, int y) {
    return {QString::fromUtf8(text), QPoint(0, y)};
}

TEST(PageLayout, NoLinesGiveNoPages) {
    EXPECT_TRUE(LayOut({}, 100, 1000).empty());
}

TEST(PageLayout, WritesLinesInOrderDownFromTheTopLeftCorner) {
    const auto pages = LayOut({"one", "two", "three", "four"}, 100, 1000);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0],
              (PrintedPage{At("one", 0), At("two", Step), At("three", 2 * Step), At("four", 3 * Step)}));
}

TEST(PageLayout, MovesDownByEachLinesOwnHeightAndAnEmptyLineByTheFontsHeight) {
    const auto pages = LayOut({"a", "#", "b", "", "", "c"}, 100, 1000);
    ASSERT_EQ(pages.size(), 1u);
    int y = 0;
    PrintedPage expected;
    expected.push_back(At("a", y));
    expected.push_back(At("#", y += Step));
    expected.push_back(At("b", y += TallStep));
    expected.push_back(At("", y += Step));
    expected.push_back(At("", y += EmptyStep));
    expected.push_back(At("c", y += EmptyStep));
    EXPECT_EQ(pages[0], expected);
}

struct BreakCase {
    int pageWidth;
    const char* line;
    std::vector<const char*> printed;
};

void ExpectBreaks(const std::vector<BreakCase>& cases) {
    for (const BreakCase& c : cases) {
        const auto pages = LayOut({QString::fromUtf8(c.line)}, c.pageWidth, 1000);
        ASSERT_EQ(pages.size(), 1u) << c.line;
        PrintedPage expected;
        for (const char* piece : c.printed)
            expected.push_back(At(piece, static_cast<int>(expected.size()) * Step));
        EXPECT_EQ(pages[0], expected) << c.line << " on a page " << c.pageWidth << " wide";
    }
}

TEST(PageLayout, BreaksATooWideLineAfterTheLastBlankThatFits) {
    ExpectBreaks({
        {100, "abcdefghij", {"abcdefghij"}}, // exactly the page's width
        {100, "GNU Licenses", {"GNU ", "Licenses"}},
        {100, "Boston, MA 02110-1301", {"Boston, MA ", "02110-1301"}},
        {100, "one two three four", {"one two ", "three four"}},
        {100, "aaaaaa WW", {"aaaaaa ", "WW"}},           // 9 characters, but 120 wide
        {100, "abcd e W", {"abcd e W"}},                 // 95
        {100, "abcd ef W", {"abcd ef ", "W"}},           // 105
        {100, "a b c d e f", {"a b c d e ", "f"}},       // the blank just fits
        {100, "abcdefghij klm", {"abcdefghij ", "klm"}}, // the word just fits, the blank does not
        {100, "abc\tdefghijk", {"abc\t", "defghijk"}},   // a tab is a blank too
        {100, "abcdefghijKLMNOPQRST uv", {"abcdefghij", "KLMNOPQRST ", "uv"}},
        // The blanks at a break stay at the end of the broken line, where they show nothing, so that the
        // rest starts with its first word.
        {100, "abcd    efgh ijk", {"abcd    ", "efgh ijk"}},
        {100, "abcdefgh         ijk", {"abcdefgh         ", "ijk"}},
        // Blanks at the end of a line never make it too wide.
        {100, "abcdefghij   ", {"abcdefghij   "}},
        {100, "               ", {"               "}},
        // A word that fits a line of its own is not broken, also after the line's leading blanks.
        {100, "   abcdefgh", {"   ", "abcdefgh"}},
        // A no-break space is no blank.
        {100, "abcdefgh\xC2\xA0ij", {"abcdefgh\xC2\xA0i", "j"}},
    });
}

TEST(PageLayout, BreaksAWordWiderThanTheLineAfterTheLastCharacterThatFits) {
    ExpectBreaks({
        {100, "abcdefghijk", {"abcdefghij", "k"}},                           // one unit too wide
        {100, "abcdefghijKLMNOPQRSTuv", {"abcdefghij", "KLMNOPQRST", "uv"}}, // the rest breaks again
        {100, "aaaaaaaW", {"aaaaaaaW"}},                                     // 95
        {100, "aaaaaaaaW", {"aaaaaaaa", "W"}},                               // 105
        {100, "aWWWWa", {"aWWW", "Wa"}},                                     // 85 fits, 110 does not
        {100, "ab cdefghijklmn", {"ab ", "cdefghijkl", "mn"}},               // on a line of its own first
        // Nothing fits: one character per line, so that the layout always moves on.
        {5, "abc", {"a", "b", "c"}},
        {0, "ab", {"a", "b"}},
        {-10, "ab", {"a", "b"}},
        {20, "WaW", {"W", "a", "W"}},
        {5, "a b", {"a ", "b"}},
        // A surrogate pair (20 wide) stays whole, even when only half of it would fit.
        {15,
         "a\xF0\x9F\x98\x80"
         "b",
         {"a", "\xF0\x9F\x98\x80", "b"}},
        {35, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}},
        {30, "a \xF0\x9F\x98\x80\xF0\x9F\x98\x80", {"a ", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}},
    });
}

// A long line of real text: the words come out whole and in order, each printed line fits the page, and
// each breaks at a blank only where the next word would not have fitted.
TEST(PageLayout, BreaksRealTextBetweenWords) {
    const QString text = QString::fromUtf8(
        "This program is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; without "
        "even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. You should have "
        "received a copy of the GNU General Public License along with this program; if not, write to the "
        "Free Software Foundation, Inc., 51 Franklin Street, Fifth Floor, Boston, MA 02110-1301 USA.");
    const PageMetrics metrics = FakeMetrics(300, 1000);
    const QStringList printed = PrintedTexts(LayOutPages({text}, metrics));
    ASSERT_GT(printed.size(), 5);
    EXPECT_EQ(printed.join(QString()), text);
    for (qsizetype i = 0; i < printed.size(); ++i) {
        const QString& line = printed[i];
        EXPECT_LE(metrics.textWidth(QStringView(line).trimmed()), metrics.pageWidth) << line.toStdString();
        if (i + 1 < printed.size()) {
            EXPECT_TRUE(line.endsWith(u' ')) << line.toStdString();
            const QString nextWord = printed[i + 1].section(u' ', 0, 0);
            EXPECT_GT(metrics.textWidth(QString(line + nextWord)), metrics.pageWidth) << line.toStdString();
        }
    }
}

// Ten one-letter lines (each moving down by 14, needing 24 left) on pages of different heights.
TEST(PageLayout, StartsANewPageWhenFewerThanTwoLineHeightsRemain) {
    const struct {
        int pageHeight;
        std::vector<std::size_t> pageSizes;
    } cases[] = {
        {66, {4, 4, 2}},    // after 3 lines 66 - 42 = 24 remain: no break; after 4, 10 remain
        {65, {3, 3, 3, 1}}, // after 3 lines 23 remain
        {1000, {10}},       // all on one page
        {10, std::vector<std::size_t>(10, 1)}, // a page lower than a line still holds one
    };
    const QStringList lines(10, QStringLiteral("x"));
    for (const auto& c : cases) {
        const auto pages = LayOut(lines, 100, c.pageHeight);
        EXPECT_EQ(PageSizes(pages), c.pageSizes) << "page height " << c.pageHeight;
        for (const PrintedPage& page : pages)
            for (std::size_t i = 0; i < page.size(); ++i)
                EXPECT_EQ(page[i], At("x", static_cast<int>(i) * Step)) << "page height " << c.pageHeight;
        EXPECT_EQ(PrintedTexts(pages), lines) << "page height " << c.pageHeight;
    }
}

TEST(PageLayout, ChecksTheBreakWithTheHeightOfTheLineJustWritten) {
    // 60 high: after a tall line 60 - 22 = 38 remain, fewer than 2 * 20; after a short one 46 remain.
    EXPECT_EQ(LayOut({"#", "a"}, 100, 60), (std::vector<PrintedPage>{{At("#", 0)}, {At("a", 0)}}));
    EXPECT_EQ(LayOut({"a", "#", "b"}, 100, 60),
              (std::vector<PrintedPage>{{At("a", 0), At("#", Step)}, {At("b", 0)}}));
}

TEST(PageLayout, TheRestOfABrokenLineFollowsThePageRuleToo) {
    // 30 high: after the first printed line only 16 remain.
    EXPECT_EQ(LayOut({"abcdefghijklmnopqrst"}, 100, 30),
              (std::vector<PrintedPage>{{At("abcdefghij", 0)}, {At("klmnopqrst", 0)}}));
    EXPECT_EQ(LayOut({"abcdefg hijklmn"}, 100, 30),
              (std::vector<PrintedPage>{{At("abcdefg ", 0)}, {At("hijklmn", 0)}}));
}

TEST(PageLayout, AfterAnEmptyLineStartsANewPageOnlyPastTheBottom) {
    const struct {
        int pageHeight;
        std::vector<std::size_t> pageSizes;
    } cases[] = {
        {30, {4, 4, 2}},    // after 3 lines the position is at the bottom, 30: not past it
        {29, {3, 3, 3, 1}}, // after 3 lines 30 is past 29
        {5, std::vector<std::size_t>(10, 1)},
    };
    const QStringList lines(10, QString());
    for (const auto& c : cases) {
        const auto pages = LayOut(lines, 100, c.pageHeight);
        EXPECT_EQ(PageSizes(pages), c.pageSizes) << "page height " << c.pageHeight;
        for (const PrintedPage& page : pages)
            for (std::size_t i = 0; i < page.size(); ++i)
                EXPECT_EQ(page[i], At("", static_cast<int>(i) * EmptyStep)) << "page height " << c.pageHeight;
    }
    // 39 high: after "a" and an empty line 15 remain, fewer than two line heights of either kind, yet
    // the page goes on; after "b" 1 remains.
    EXPECT_EQ(
        LayOut({"a", "", "b", "c"}, 100, 39),
        (std::vector<PrintedPage>{{At("a", 0), At("", Step), At("b", Step + EmptyStep)}, {At("c", 0)}}));
}

TEST(PageLayout, ABreakAfterTheLastLineAddsNoBlankPage) {
    // 4 lines fill a page 66 high exactly up to the break.
    EXPECT_EQ(PageSizes(LayOut(QStringList(4, QStringLiteral("x")), 100, 66)), std::vector<std::size_t>{4});
    EXPECT_EQ(PageSizes(LayOut(QStringList(3, QString()), 100, 29)), std::vector<std::size_t>{3});
}

} // namespace
} // namespace lintaro
