// TidyHunks on hunks laid out by hand: dtl decides where an ambiguous insertion or deletion first
// stands, so these place it where the tidying has to move it.
#include "document/WordTidy.h"
#include "document/WordList.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace lintaro {

void PrintTo(const WordHunk& h, std::ostream* out) {
    *out << "A " << h.a0 << '-' << h.a1 << " B " << h.b0 << '-' << h.b1;
}

namespace {

TEST(TidyHunks, MovesAmbiguousInsertionsAndDeletions) {
    const struct {
        const char* what;
        const char16_t* a;
        const char16_t* b;
        std::vector<WordHunk> given;
        std::vector<WordHunk> tidied;
    } cases[] = {
        // "p b b q" -> "p b r": the first "b" deleted, "q" changed to "r"; the deletion slides down onto
        // the change and joins it.
        {"deletion joins the change after it",
         u"p b b q",
         u"p b r",
         {{1, 2, 1, 1}, {3, 4, 2, 3}},
         {{2, 4, 2, 3}}},
        // The same, mirrored: the change first, the deletion after it slides up.
        {"deletion joins the change before it",
         u"q b b p",
         u"r b p",
         {{0, 1, 0, 1}, {2, 3, 2, 2}},
         {{0, 2, 0, 1}}},
        // Either "very" may go; where the places are as good, the later one.
        {"a tie goes to the later place",
         u"it is very very good",
         u"it is very good",
         {{2, 3, 2, 2}},
         {{3, 4, 3, 3}}},
        // An insertion ". The dog ran" slides to "The dog ran.", a whole sentence.
        {"insertion moves to a whole sentence",
         u"The cat ran. The end.",
         u"The cat ran. The dog ran. The end.",
         {{3, 3, 3, 7}},
         {{4, 4, 4, 8}}},
        // Nothing to slide over: left alone.
        {"a change stays", u"a b c", u"a x c", {{1, 2, 1, 2}}, {{1, 2, 1, 2}}},
    };
    for (const auto& c : cases) {
        WordDictionary dictionary;
        const WordList a(c.a, dictionary);
        const WordList b(c.b, dictionary);
        std::vector<WordHunk> hunks = c.given;
        TidyHunks(hunks, a, b);
        EXPECT_EQ(hunks, c.tidied) << c.what;
    }
}

} // namespace
} // namespace lintaro
