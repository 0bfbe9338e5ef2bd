#include "document/WordAlignment.h"
#include "document/TextCodec.h"

#include <gtest/gtest.h>

#include <QChar>
#include <QString>

#include <ostream>
#include <random>
#include <utility>
#include <vector>

namespace lintaro {

void PrintTo(const AlignedStretch& s, std::ostream* out) {
    const char* kinds[] = {"Changed", "OnlyInA", "OnlyInB"};
    *out << kinds[static_cast<int>(s.kind)] << " A " << s.startA << '+' << s.lengthA << " B " << s.startB
         << '+' << s.lengthB;
}

namespace {

using Kind = AlignedStretch::Kind;

// A text written with its expected marks in brackets: "the [cat] sat" marks "cat"; "[]" marks an empty
// place.
struct Marked {
    QString text;
    std::vector<std::pair<qsizetype, qsizetype>> marks;
};

Marked ParseMarks(QStringView markup) {
    Marked marked;
    for (const QChar c : markup) {
        if (c == u'[') {
            marked.marks.push_back({marked.text.size(), 0});
        } else if (c == u']') {
            marked.marks.back().second = marked.text.size() - marked.marks.back().first;
        } else {
            marked.text += c;
        }
    }
    return marked;
}

std::vector<AlignedStretch> Expected(const Marked& a, const Marked& b) {
    std::vector<AlignedStretch> expected;
    for (std::size_t k = 0; k < std::min(a.marks.size(), b.marks.size()); ++k) {
        const auto [startA, lengthA] = a.marks[k];
        const auto [startB, lengthB] = b.marks[k];
        const Kind kind = lengthB == 0 ? Kind::OnlyInA : lengthA == 0 ? Kind::OnlyInB : Kind::Changed;
        expected.push_back({startA, lengthA, startB, lengthB, kind});
    }
    return expected;
}

TEST(WordAlignment, MarksWholeWordsAndIgnoresLayout) {
    const struct {
        const char* what;
        const char16_t* a;
        const char16_t* b;
    } cases[] = {
        {"identical texts", u"Same words here.", u"Same words here."},
        {"both empty", u"", u""},
        {"only separators against nothing", u"  \n\t\u2029", u""},
        {"re-flowed paragraph", u"one two three four\nfive six", u"one two\nthree four five\nsix"},
        {"indentation", u"    indented line\n\tand a tab", u"indented line\nand a tab"},
        {"CR LF against LF", u"a b\r\nc d\r\n", u"a b\nc d\n"},
        {"paragraph separator against LF", u"a b\u2029c d\u2029", u"a b\nc d\n"},
        {"line separator against CR", u"a b\u2028c d", u"a b\rc d"},
        {"no-break space against space", u"10\u00a0km", u"10 km"},
        {"changed word", u"the quick [brown] fox", u"the quick [red] fox"},
        {"a letter changed marks the whole word", u"an [overlapping] mark", u"an [overlaping] mark"},
        {"a number is one word", u"in [2024] only", u"in [2025] only"},
        {"two neighbouring words are one change", u"x [A B] y", u"x [C\n  D] y"},
        {"punctuation changed", u"Hello[,] world", u"Hello[;] world"},
        {"end of sentence changed", u"the end[.]", u"the end[!]"},
        {"inserted sentence", u"The cat sat. []The end.", u"The cat sat. [The dog ran.] The end."},
        {"deleted sentence", u"The cat sat. [The dog ran.] The end.", u"The cat sat. []The end."},
        {"deleted sentence that could slide", u"the cat sat. [The dog sat.] The end.",
         u"the cat sat. []The end."},
        {"changed word and deleted last sentence", u"the [cat] sat. [The dog sat.]", u"the [cow] sat.[]"},
        {"changed word and inserted sentence", u"the [cow] sat. []The end.",
         u"the [cat] sat. [The dog sat.] The end."},
        {"inserted sentence before a changed word", u"Start. []The [cat] sat.",
         u"Start. [The dog ran.] The [cow] sat."},
        {"inserted word", u"the []cat", u"the [big] cat"},
        {"inserted at the end", u"a b[]", u"a b [c]"},
        {"inserted after the last line break", u"a b\n[]", u"a b\n[c]\n"},
        {"inserted at the start", u"[]b c", u"[a] b c"},
        {"empty against words", u"[]", u"[some words]"},
        {"words against empty", u"[some words]", u"[]"},
        // dtl: "." inserted, the second "b" deleted: the insertion slides onto the deletion.
        {"an insertion that could slide joins the deletion beside it", u"c c [b] b c c []. .",
         u"c c [.] b c c [a] . ."},
        {"combining mark stays with its letter", u"un [cafe\u0301] noir", u"un [cafe] noir"},
        {"letters outside the BMP", u"x [\U0001D400\U0001D401] y", u"x [\U0001D400\U0001D402] y"},
        {"a symbol is a word of its own", u"ok [\U0001F44D] then", u"ok [\U0001F44E] then"},
    };
    for (const auto& c : cases) {
        const Marked a = ParseMarks(c.a);
        const Marked b = ParseMarks(c.b);
        ASSERT_EQ(a.marks.size(), b.marks.size()) << c.what;
        EXPECT_EQ(WordAlignment::Of(a.text, b.text).Differences(), Expected(a, b)) << c.what;
    }
}

TEST(WordAlignment, Windows1252AndUtf8TwinsShowNothing) {
    const QString text =
        u"D\u00e9j\u00e0 vu: na\u00efve caf\u00e9 \u2013 \u0152uvre \u20ac5, \u00bfqu\u00e9?\n"
        u"Stra\u00dfe \u00e7a \u00fcber \u00a0\u00bd \u201cquoted\u201d\n"_qs;
    const std::optional<std::string> windows = EncodeText(text, TextEncoding::Windows1252);
    const std::optional<std::string> utf8 = EncodeText(text, TextEncoding::Utf8);
    ASSERT_TRUE(windows && utf8);
    ASSERT_NE(*windows, *utf8);
    ASSERT_EQ(ChooseEncoding(*windows), TextEncoding::Windows1252);
    const QString fromWindows = DecodeText(*windows, ChooseEncoding(*windows));
    const QString fromUtf8 = DecodeText(*utf8, ChooseEncoding(*utf8));
    EXPECT_TRUE(WordAlignment::Of(fromWindows, fromUtf8).Differences().empty());
    // The same bytes read in the wrong encoding differ in exactly the accented words.
    EXPECT_FALSE(
        WordAlignment::Of(fromWindows, DecodeText(*utf8, TextEncoding::Windows1252)).Differences().empty());
}

TEST(WordAlignment, CorrespondingPositionsFollowTheAgreeingWords) {
    const QString a = u"one two three four"_qs;
    const QString b = u"one  two\n  3 four"_qs;
    const WordAlignment alignment = WordAlignment::Of(a, b);
    ASSERT_EQ(alignment.Differences().size(), 1u);
    EXPECT_EQ(alignment.CorrespondingInB(0), 0);   // "one"
    EXPECT_EQ(alignment.CorrespondingInB(4), 5);   // "two"
    EXPECT_EQ(alignment.CorrespondingInB(6), 7);   // the last letter of "two"
    EXPECT_EQ(alignment.CorrespondingInB(14), 13); // "four"
    EXPECT_EQ(alignment.CorrespondingInA(13), 14);
    EXPECT_EQ(alignment.CorrespondingInB(18), 17); // the ends
    EXPECT_EQ(alignment.CorrespondingInA(17), 18);
    // Inside "three" (8 to 13), which stands against "3": interpolated from the end of "two" (7 in A,
    // 8 in B) to the start of "four" (14 in A, 13 in B).
    EXPECT_EQ(alignment.CorrespondingInB(10), 8 + (10 - 7) * 5 / 7);
    // Out of range positions are clamped.
    EXPECT_EQ(alignment.CorrespondingInB(-3), 0);
    EXPECT_EQ(alignment.CorrespondingInB(100), 17);
    // No agreeing word at all: the texts map end to end.
    const WordAlignment unrelated = WordAlignment::Of(u"abc", u"xyzxyz");
    EXPECT_EQ(unrelated.CorrespondingInB(1), 2);
    EXPECT_EQ(WordAlignment::Of(u"", u"xyz").CorrespondingInB(0), 0);
    EXPECT_EQ(WordAlignment::Of(u"xyz", u"").CorrespondingInB(2), 0);
}

// The words of an ASCII text, each a string: runs of letters and digits, any other character but a
// space or line break alone.
std::vector<QString> AsciiWords(QStringView text) {
    std::vector<QString> words;
    for (qsizetype at = 0; at < text.size();) {
        const QChar c = text[at];
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
            ++at;
        } else if (c.isLetterOrNumber()) {
            const qsizetype start = at;
            while (at < text.size() && text[at].isLetterOrNumber())
                ++at;
            words.push_back(text.sliced(start, at - start).toString());
        } else {
            words.push_back(QString(c));
            ++at;
        }
    }
    return words;
}

// On random small texts and edits of them: the stretches lie in order within the texts, start and end
// at word edges, have the kind their lengths say, and what lies between two of them (and before the
// first, after the last) is the same words in both texts, at least one between two stretches.
TEST(WordAlignment, TextOutsideTheMarksAgreesWordForWord) {
    const char16_t* words[] = {u"a", u"b", u"cat", u"sat", u"The", u".", u",", u"42"};
    const char16_t* separators[] = {u" ", u"  ", u"\n", u"\r\n", u"\t", u""};
    std::mt19937 random(11);
    const auto text = [&](const std::vector<int>& ids) {
        QString t;
        for (const int id : ids) {
            // Two letter runs need a separator between them to stay two words.
            t += random() % 4 == 0 ? separators[random() % 6] : u" ";
            if (!t.isEmpty() && t.back().isLetterOrNumber())
                t += u' ';
            t += QStringView(words[id]);
        }
        return t;
    };
    for (int round = 0; round < 3000; ++round) {
        std::vector<int> idsA(random() % 16);
        for (int& id : idsA)
            id = static_cast<int>(random() % 8);
        std::vector<int> idsB = idsA;
        for (int edits = static_cast<int>(random() % 4); edits > 0; --edits) {
            const std::size_t at = random() % (idsB.size() + 1);
            const int id = static_cast<int>(random() % 8);
            if (random() % 3 == 0 || at == idsB.size())
                idsB.insert(idsB.begin() + static_cast<std::ptrdiff_t>(at), id);
            else if (random() % 2 == 0)
                idsB.erase(idsB.begin() + static_cast<std::ptrdiff_t>(at));
            else
                idsB[at] = id;
        }
        const QString a = text(idsA);
        const QString b = text(idsB);
        const WordAlignment alignment = WordAlignment::Of(a, b);
        const std::vector<AlignedStretch>& marks = alignment.Differences();
        const auto describe = [&] { return (a + u" | "_qs + b).toStdString(); };
        qsizetype endA = 0;
        qsizetype endB = 0;
        for (std::size_t k = 0; k <= marks.size(); ++k) {
            const qsizetype startA = k < marks.size() ? marks[k].startA : a.size();
            const qsizetype startB = k < marks.size() ? marks[k].startB : b.size();
            ASSERT_TRUE(endA <= startA && endB <= startB) << describe();
            const std::vector<QString> between = AsciiWords(QStringView(a).sliced(endA, startA - endA));
            ASSERT_EQ(between, AsciiWords(QStringView(b).sliced(endB, startB - endB))) << describe();
            ASSERT_TRUE(k == 0 || k == marks.size() || !between.empty()) << describe();
            if (k == marks.size())
                break;
            const AlignedStretch& m = marks[k];
            ASSERT_EQ(m.kind, m.lengthB == 0   ? Kind::OnlyInA
                              : m.lengthA == 0 ? Kind::OnlyInB
                                               : Kind::Changed);
            ASSERT_TRUE(m.lengthA > 0 || m.lengthB > 0) << describe();
            for (const auto& [t, start, length] : {std::tuple(QStringView(a), m.startA, m.lengthA),
                                                   std::tuple(QStringView(b), m.startB, m.lengthB)}) {
                ASSERT_LE(start + length, t.size()) << describe();
                const QStringView marked = t.sliced(start, length);
                // The marked words are whole: the text around them does not go on with the same word.
                EXPECT_EQ(AsciiWords(t.first(start)).size() + AsciiWords(marked).size() +
                              AsciiWords(t.sliced(start + length)).size(),
                          AsciiWords(t).size())
                    << describe();
            }
            endA = m.startA + m.lengthA;
            endB = m.startB + m.lengthB;
        }
    }
}

} // namespace
} // namespace lintaro
