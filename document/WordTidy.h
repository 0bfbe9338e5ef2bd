#pragma once

#include "document/WordList.h"
#include "document/WordMatch.h"

#include <vector>

namespace lintaro {

// Tidies the hunks of MatchWords for a reader, where the diff could as well have put them elsewhere.
//  - A changed hunk gives up words at its start or end that can slide away from it over equal words to
//    a place where both their ends are sentence cuts (a sentence end, a blank line or an end of the
//    text: WordList::CutQuality at least 4): "the cat sat. The dog sat." against "the cow sat." is
//    "cat" changed to "cow" and the sentence "The dog sat." gone, not "cat sat. The dog" changed.
//  - Then each hunk that holds words on one side only (an insertion or a deletion) slides, while the
//    word leaving it equals the word entering it, in order of preference:
//    1. to where both its ends are sentence cuts (the best pair), so that a whole sentence is marked;
//    2. against a neighbouring hunk, and merges with it, so that one change is one mark ("a b c" ->
//       "a c c" is one change of "b" to "c", not a deletion and an insertion);
//    3. to where its ends sit best (the highest sum of CutQuality).
//    Ties go to the later place, as diff's do.
// Separators are no words, so changes with nothing but separators between them are one hunk already
// ("A B" -> "C D" is one change). Cost: linear in the words each hunk can slide over, at most 256
// words for the split-off sentences.
void TidyHunks(std::vector<WordHunk>& hunks, const WordList& a, const WordList& b);

} // namespace lintaro
