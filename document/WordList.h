#pragma once

#include <QStringView>

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lintaro {

// Gives every distinct word text a small integer, the same for equal texts, so that word sequences
// compare as integers. Holds views into the texts it was given: they must outlive it.
class WordDictionary {
public:
    std::uint32_t IdOf(std::u16string_view word);
    std::size_t Size() const { return ids.size(); }

private:
    std::unordered_map<std::u16string_view, std::uint32_t> ids;
};

// A text cut into words for comparing: a word is a run of letters and digits, or any other single
// character (punctuation, a symbol), each with the combining marks that follow it. Runs of
// separators (QChar::isSpace, which covers tabs, line breaks, U+2028 and U+2029) stand between words
// and are no words at all, so texts that differ only in layout give the same word sequence. A
// character outside the BMP (a surrogate pair) is never split. Cost: one pass over the text and one
// dictionary look-up per word; memory: 20 bytes per word.
struct WordList {
    struct Word {
        qsizetype start = 0;
        qsizetype end = 0;
    };

    WordList(QStringView text, WordDictionary& dictionary);

    // How well a change that starts or ends just before word `index` (0 to Size()) sits in the text:
    // 0 inside a run of characters (between a word and its punctuation), 1 at a space between words,
    // 2 after a clause mark (, ; :), 3 at a line break, 4 after the end of a sentence, 5 at a blank
    // line or an end of the text.
    int CutQuality(std::size_t index) const;

    std::size_t Size() const { return words.size(); }

    QStringView text;
    std::vector<Word> words;
    // The dictionary id of each word.
    std::vector<std::uint32_t> ids;
};

} // namespace lintaro
