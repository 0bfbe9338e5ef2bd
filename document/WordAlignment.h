#pragma once

#include <QStringView>

#include <vector>

namespace lintaro {

// One place where two texts differ, as positions in the texts (UTF-16 units, as QTextCursor counts
// them in the widget text). Changed: words on both sides. OnlyInA / OnlyInB: words on one side; the
// other side's length is 0 and its start is where the missing words would stand, between the words
// around them: at the start of the next agreeing word, or at the end of the text when none follows.
struct AlignedStretch {
    enum class Kind { Changed, OnlyInA, OnlyInB };

    qsizetype startA = 0;
    qsizetype lengthA = 0;
    qsizetype startB = 0;
    qsizetype lengthB = 0;
    Kind kind = Kind::Changed;

    friend bool operator==(const AlignedStretch&, const AlignedStretch&) = default;
};

// Every difference between two texts at once, word by word, and a map between their positions.
//
// The texts are compared as sequences of words (see WordList: runs of letters and digits, and single
// punctuation characters and symbols, each with its combining marks); any run of spaces, tabs and line
// breaks ('\n', '\r', U+2028, U+2029) equals any other, so re-flowed paragraphs, indentation and
// line-end styles are no differences. A difference always covers whole words. The word sequences are
// matched by MatchWords (dtl's O(NP) diff, on large inputs between patience-style anchors) and tidied
// by TidyHunks (insertions and deletions are moved to sentence boundaries or merged with their
// neighbours).
//
// Cost: linear in the texts plus dtl on small stretches; for two texts of 32 KB about 1 ms when they
// are similar and under 3 ms when unrelated (bench/WordAlignmentBench.cpp). Memory while building:
// about 0.5 MiB for similar texts of 32 KB, 1 MiB for unrelated ones; afterwards 24 bytes per
// agreeing word and 40 per difference.
class WordAlignment {
public:
    static WordAlignment Of(QStringView a, QStringView b);

    // In order of position (in both texts at once); no two stretches touch without an agreeing word
    // between them.
    const std::vector<AlignedStretch>& Differences() const { return differences; }

    // The place in the other text that matches a position (clamped to the text): inside an agreeing
    // word the same character of its partner; elsewhere (in separators and differences) the position
    // is interpolated linearly between the agreeing words around it, or the ends of the texts.
    // Non-decreasing in the position. Cost: logarithmic.
    qsizetype CorrespondingInB(qsizetype positionInA) const;
    qsizetype CorrespondingInA(qsizetype positionInB) const;

private:
    // A word that both texts hold at the aligned place.
    struct EqualWord {
        qsizetype startA;
        qsizetype startB;
        qsizetype length;
    };

    qsizetype Corresponding(qsizetype position, bool fromA) const;

    std::vector<AlignedStretch> differences;
    std::vector<EqualWord> equalWords;
    qsizetype lengthA = 0;
    qsizetype lengthB = 0;
};

} // namespace lintaro
