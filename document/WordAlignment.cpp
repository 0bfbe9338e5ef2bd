/*
 * Builds the word-level alignment of two texts and maps positions between them. Of splits both
 * texts into words through one shared dictionary, matches and tidies the hunks, and then walks the
 * hunks in order. The words between hunks are paired one to one as equal words, and each hunk
 * becomes a difference. Corresponding answers look-ups with a binary search over those equal
 * words.
 */
#include "document/WordAlignment.h"

#include "document/WordList.h"
#include "document/WordMatch.h"
#include "document/WordTidy.h"

#include <algorithm>

namespace lintaro {
namespace {

// Words [first, last) of a side as a range of the text; no words: where they would start.
std::pair<qsizetype, qsizetype> RangeOf(const WordList& side, std::size_t first, std::size_t last) {
    if (first < last)
        return {side.words[first].start, side.words[last - 1].end - side.words[first].start};
    // With no words, the range starts at word first, or at the text's end when first is past the
    // last word.
    return {first < side.Size() ? side.words[first].start : side.text.size(), 0};
}

} // namespace

WordAlignment WordAlignment::Of(QStringView a, QStringView b) {
    using Kind = AlignedStretch::Kind;
    // Both word lists use one dictionary, so the same word gets the same id on both sides.
    WordDictionary dictionary;
    const WordList wordsA(a, dictionary);
    const WordList wordsB(b, dictionary);
    std::vector<WordHunk> hunks = MatchWords(wordsA.ids, wordsB.ids, dictionary.Size());
    TidyHunks(hunks, wordsA, wordsB);

    WordAlignment alignment;
    alignment.lengthA = a.size();
    alignment.lengthB = b.size();
    alignment.differences.reserve(hunks.size());
    std::size_t changedInA = 0;
    for (const WordHunk& h : hunks)
        changedInA += h.a1 - h.a0;
    alignment.equalWords.reserve(wordsA.Size() - changedInA);
    std::size_t i = 0;
    std::size_t j = 0;
    const auto agreeUpTo = [&](std::size_t endA) {
        // Advances i and j together, pairing the agreeing words before a hunk one to one and in
        // order.
        for (; i < endA; ++i, ++j) {
            const WordList::Word& word = wordsA.words[i];
            alignment.equalWords.push_back({word.start, wordsB.words[j].start, word.end - word.start});
        }
    };
    for (const WordHunk& h : hunks) {
        agreeUpTo(h.a0);
        const auto [startA, lengthA] = RangeOf(wordsA, h.a0, h.a1);
        const auto [startB, lengthB] = RangeOf(wordsB, h.b0, h.b1);
        // A hunk with no words in B is OnlyInA, and one with none in A is OnlyInB.
        const Kind kind = h.b0 == h.b1 ? Kind::OnlyInA : h.a0 == h.a1 ? Kind::OnlyInB : Kind::Changed;
        alignment.differences.push_back({startA, lengthA, startB, lengthB, kind});
        i = h.a1;
        j = h.b1;
    }
    agreeUpTo(wordsA.Size());
    return alignment;
}

qsizetype WordAlignment::CorrespondingInB(qsizetype positionInA) const {
    return Corresponding(positionInA, true);
}

qsizetype WordAlignment::CorrespondingInA(qsizetype positionInB) const {
    return Corresponding(positionInB, false);
}

qsizetype WordAlignment::Corresponding(qsizetype position, bool fromA) const {
    const auto from = [fromA](const EqualWord& w) { return fromA ? w.startA : w.startB; };
    const auto to = [fromA](const EqualWord& w) { return fromA ? w.startB : w.startA; };
    position = std::clamp<qsizetype>(position, 0, fromA ? lengthA : lengthB);
    // The first agreeing word that starts after the position, and the one before it.
    const auto next = std::upper_bound(equalWords.begin(), equalWords.end(), position,
                                       [&](qsizetype p, const EqualWord& w) { return p < from(w); });
    qsizetype from0 = 0;
    qsizetype to0 = 0;
    if (next != equalWords.begin()) {
        const EqualWord& word = *(next - 1);
        // A position inside an agreeing word maps to the same offset inside its partner.
        if (position < from(word) + word.length)
            return to(word) + (position - from(word));
        from0 = from(word) + word.length;
        to0 = to(word) + word.length;
    }
    const qsizetype from1 = next == equalWords.end() ? (fromA ? lengthA : lengthB) : from(*next);
    const qsizetype to1 = next == equalWords.end() ? (fromA ? lengthB : lengthA) : to(*next);
    // For example, with from0 10, from1 20, to0 30 and to1 50, position 15 gives 30 + 5 * 20 / 10
    // = 40. Equal bounds return to0, which avoids dividing by zero.
    return from1 == from0 ? to0 : to0 + (position - from0) * (to1 - to0) / (from1 - from0);
}

} // namespace lintaro
