#pragma once

#include "document/WordList.h"
#include "document/WordMatch.h"

#include <vector>

namespace lintaro {

// Moves each hunk that holds words on one side only (an insertion or a deletion) to where a reader
// would put it. Such a hunk may slide while the word leaving it equals the word entering it ("cat sat.
// The dog sat." loses "The dog sat." or ". The dog sat" alike). In order of preference it goes:
//  1. where both its ends sit at a sentence end, a blank line or an end of the text (the best pair of
//     WordList::CutQuality values, both at least 4), so that a whole sentence is marked;
//  2. against a neighbouring hunk, and is merged with it, so that one change is one mark ("a b c" ->
//     "a c c" is one change of "b" to "c", not a deletion and an insertion);
//  3. where its ends sit best (the highest sum of CutQuality).
// Ties go to the later place, as diff's do. Cost: linear in the words a hunk can slide over.
void SlideHunks(std::vector<WordHunk>& hunks, const WordList& a, const WordList& b);

} // namespace lintaro
