// The word alignment on real documents: the license texts of the system, edited and re-flowed copies
// of them, and a real pair of license versions checked against GNU wdiff.
#include "document/TextCodec.h"
#include "document/WordAlignment.h"
#include "tests/support/RealText.h"

#include <gtest/gtest.h>

#include <QChar>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace lintaro {
namespace {

using Kind = AlignedStretch::Kind;

constexpr std::size_t NoLimit = std::numeric_limits<std::size_t>::max();

QString Shown(const std::string& bytes) {
    return DecodeText(bytes, ChooseEncoding(bytes));
}

bool HasSeparator(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

TEST(WordAlignmentRealText, EditedCopyShowsOneMarkPerEditedWord) {
    const std::string gpl3 = test::LoadLicenses({"GPL-3"});
    // A document that holds the same text twice: no word in it occurs only once.
    const std::string half = test::LoadLicenses({"GPL-3"}, 16000);
    const std::string twice = half + half;
    const struct {
        const char* what;
        const std::string& text;
        std::size_t edits;
        std::uint32_t seed;
    } cases[] = {{"GPL-3", gpl3, 1, 1},
                 {"GPL-3", gpl3, 10, 2},
                 {"GPL-3", gpl3, 60, 1},
                 {"GPL-3", gpl3, 60, 7},
                 {"GPL-3", gpl3, 200, 3},
                 {"half GPL-3 twice", twice, 2, 1},
                 {"half GPL-3 twice", twice, 60, 4}};
    for (const auto& c : cases) {
        const QString a = Shown(c.text);
        // No size limit on the copy, so that none of its end is cut off.
        const QString b = Shown(test::ReplaceWords(c.text, c.edits, c.seed, NoLimit));
        const WordAlignment alignment = WordAlignment::Of(a, b);
        const std::vector<AlignedStretch>& marks = alignment.Differences();
        EXPECT_EQ(marks.size(), c.edits) << c.what << ", " << c.edits << " edits, seed " << c.seed;
        for (const AlignedStretch& m : marks) {
            const QStringView wordA = QStringView(a).sliced(m.startA, m.lengthA);
            const QStringView wordB = QStringView(b).sliced(m.startB, m.lengthB);
            EXPECT_EQ(m.kind, Kind::Changed) << m.startA;
            EXPECT_TRUE(!wordA.isEmpty() && !HasSeparator(wordA) && !wordB.isEmpty() && !HasSeparator(wordB))
                << "one word on each side: " << wordA.toString().toStdString() << " / "
                << wordB.toString().toStdString();
        }
    }
}

TEST(WordAlignmentRealText, LayoutAloneShowsNothing) {
    for (const std::string& crlf :
         {test::LoadLicenses({"GPL-3"}), test::LoadLicenses({"Apache-2.0", "MPL-1.1"}),
          test::LoadLicenses({"LGPL-2.1"})}) {
        // Raw, as the widget would hold them, without DecodeText turning every break into '\n'.
        const QString withCrLf = QString::fromUtf8(crlf);
        QString withLf = withCrLf;
        withLf.replace(u"\r\n"_qs, u"\n"_qs);
        QString withParagraphs = withLf;
        withParagraphs.replace(u'\n', QChar(0x2029));
        const QString reflowed = Shown(test::Reflow(crlf, 50, NoLimit));
        ASSERT_NE(withCrLf, withLf);
        for (const QString& other : {withLf, withParagraphs, reflowed})
            EXPECT_TRUE(WordAlignment::Of(withCrLf, other).Differences().empty());
    }
}

// Every position of A maps into B without ever going back, and a character outside every mark (an
// agreeing word) maps onto the same character, which maps back.
TEST(WordAlignmentRealText, CorrespondingPositionsAreMonotonicAndExactOnAgreeingWords) {
    const std::string gpl3 = test::LoadLicenses({"GPL-3"});
    const std::pair<std::string, std::string> pairs[] = {
        {gpl3, test::ReplaceWords(gpl3, 60, 7)},
        {gpl3, test::LoadLicenses({"Apache-2.0", "MPL-1.1"})},
        {test::LoadLicenses({"LGPL-2"}), test::LoadLicenses({"LGPL-2.1"})},
    };
    for (const auto& [bytesA, bytesB] : pairs) {
        const QString a = Shown(bytesA);
        const QString b = Shown(bytesB);
        const WordAlignment alignment = WordAlignment::Of(a, b);
        std::vector<bool> marked(static_cast<std::size_t>(a.size()), false);
        for (const AlignedStretch& m : alignment.Differences())
            std::fill_n(marked.begin() + m.startA, m.lengthA, true);
        qsizetype last = 0;
        std::size_t exact = 0;
        for (qsizetype p = 0; p <= a.size(); ++p) {
            const qsizetype q = alignment.CorrespondingInB(p);
            ASSERT_TRUE(q >= last && q <= b.size()) << p;
            last = q;
            if (p < a.size() && !marked[static_cast<std::size_t>(p)] && !a[p].isSpace()) {
                ASSERT_EQ(b[q], a[p]) << p;
                ASSERT_EQ(alignment.CorrespondingInA(q), p) << p;
                ++exact;
            }
        }
        EXPECT_GT(exact, 0u);
    }
}

// --- Against GNU wdiff -------------------------------------------------------------------------------

// A range of whitespace-separated words as the two boundaries around it: words [first, last) span
// boundaries first to last; an empty range is a single boundary.
struct Boundaries {
    std::size_t first;
    std::size_t last;
};

// One place of difference: its words in each text.
struct Place {
    Boundaries a;
    Boundaries b;
};

// The whitespace-separated words of a text (as wdiff splits it), as [start, end) ranges.
std::vector<std::pair<qsizetype, qsizetype>> SpaceWords(const QString& text) {
    std::vector<std::pair<qsizetype, qsizetype>> words;
    for (qsizetype at = 0; at < text.size();) {
        if (text[at].isSpace()) {
            ++at;
            continue;
        }
        const qsizetype start = at;
        while (at < text.size() && !text[at].isSpace())
            ++at;
        words.push_back({start, at});
    }
    return words;
}

// The whitespace words that a stretch of text [start, start + length) touches; an empty stretch: the
// boundary before the first word that ends after it.
Boundaries Touched(const std::vector<std::pair<qsizetype, qsizetype>>& words, qsizetype start,
                   qsizetype length) {
    const auto firstEndingAfter = [&](qsizetype p) {
        return static_cast<std::size_t>(
            std::partition_point(words.begin(), words.end(), [&](const auto& w) { return w.second <= p; }) -
            words.begin());
    };
    const auto firstStartingAtOrAfter = [&](qsizetype p) {
        return static_cast<std::size_t>(
            std::partition_point(words.begin(), words.end(), [&](const auto& w) { return w.first < p; }) -
            words.begin());
    };
    if (length == 0)
        return {firstEndingAfter(start), firstEndingAfter(start)};
    return {firstEndingAfter(start), firstStartingAtOrAfter(start + length)};
}

// wdiff's places of difference: it prints the words of both files, common words once and deleted and
// inserted ones between markers; each run of deleted and inserted words between common ones is one place.
std::vector<Place> WdiffPlaces(const std::string& fileA, const std::string& fileB, std::size_t wordsInA,
                               std::size_t wordsInB) {
    QProcess wdiff;
    wdiff.start("wdiff", {"-w", "\x01", "-x", "\x02", "-y", "\x03", "-z", "\x04",
                          QString::fromStdString(fileA), QString::fromStdString(fileB)});
    EXPECT_TRUE(wdiff.waitForFinished(30000)) << "wdiff did not run (Debian package wdiff)";
    EXPECT_EQ(wdiff.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(wdiff.exitCode(), 1) << "wdiff found no difference or failed";
    const QString out = QString::fromUtf8(wdiff.readAllStandardOutput());
    std::vector<Place> places;
    std::size_t wordA = 0;
    std::size_t wordB = 0;
    bool inA = true;
    bool inB = true;
    bool open = false;
    for (qsizetype at = 0; at < out.size();) {
        const QChar c = out[at];
        if (c == u'\x01' || c == u'\x02' || c == u'\x03' || c == u'\x04') {
            inB = c != u'\x01';
            inA = c != u'\x03';
            ++at;
            continue;
        }
        if (c.isSpace()) {
            ++at;
            continue;
        }
        while (at < out.size() && !out[at].isSpace() && out[at].unicode() > 4)
            ++at;
        if (inA && inB) {
            open = false;
        } else {
            if (!open)
                places.push_back({{wordA, wordA}, {wordB, wordB}});
            open = true;
            places.back().a.last += inA;
            places.back().b.last += inB;
        }
        wordA += inA;
        wordB += inB;
    }
    // The words wdiff printed are those of the two files.
    EXPECT_EQ(wordA, wordsInA);
    EXPECT_EQ(wordB, wordsInB);
    return places;
}

bool Meet(Boundaries x, Boundaries y, std::size_t slack) {
    return x.first <= y.last + slack && y.first <= x.last + slack;
}

// Which of `places` meet none of `others` in one text (`side` picks the text).
std::vector<Boundaries> Unmet(const std::vector<Place>& places, const std::vector<Place>& others,
                              Boundaries Place::*side, std::size_t slack) {
    std::vector<Boundaries> unmet;
    for (const Place& p : places) {
        if (std::none_of(others.begin(), others.end(),
                         [&](const Place& o) { return Meet(p.*side, o.*side, slack); }))
            unmet.push_back(p.*side);
    }
    return unmet;
}

std::string Describe(const std::vector<Boundaries>& places) {
    std::string text;
    for (const Boundaries& p : places)
        text += " " + std::to_string(p.first) + "-" + std::to_string(p.last);
    return text;
}

// LGPL-2 against LGPL-2.1. wdiff compares whitespace-separated words, the alignment letter and digit
// runs and single punctuation characters, so both are brought to wdiff's words: a mark becomes, in
// each text, the whitespace words it touches (an empty side: the boundary where it stands), a wdiff
// place the words it reports deleted (in the first text) and inserted (in the second). Where a sentence
// was rewritten the two diffs may pair its common small words ("the", "of") differently, so the texts
// are checked one at a time, with one word of give (an insertion or deletion next to a repeated word
// may stand on either side of it): in each text, every mark touches or lies within one word of a place
// wdiff reports, and every place wdiff reports within one word of a mark.
TEST(WordAlignmentRealText, LgplVersionsAreMarkedWhereWdiffFindsChanges) {
    constexpr std::size_t Slack = 1;
    const std::string fileA = "/usr/share/common-licenses/LGPL-2";
    const std::string fileB = "/usr/share/common-licenses/LGPL-2.1";
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const QString a = Shown(read(fileA));
    const QString b = Shown(read(fileB));
    const auto wordsA = SpaceWords(a);
    const auto wordsB = SpaceWords(b);
    const std::vector<Place> places = WdiffPlaces(fileA, fileB, wordsA.size(), wordsB.size());
    ASSERT_FALSE(places.empty());

    const WordAlignment alignment = WordAlignment::Of(a, b);
    std::vector<Place> marks;
    for (const AlignedStretch& m : alignment.Differences())
        marks.push_back({Touched(wordsA, m.startA, m.lengthA), Touched(wordsB, m.startB, m.lengthB)});
    for (Boundaries Place::*side : {&Place::a, &Place::b}) {
        const char* text = side == &Place::a ? "LGPL-2" : "LGPL-2.1";
        EXPECT_EQ(Describe(Unmet(marks, places, side, Slack)), "")
            << "marks in " << text << " where wdiff finds no change";
        EXPECT_EQ(Describe(Unmet(places, marks, side, Slack)), "")
            << "changes wdiff finds in " << text << " not marked";
    }
}

} // namespace
} // namespace lintaro
