/*
 * Cuts a text into words by walking it code point by code point, skipping separators, and gives
 * each word an id from a shared dictionary so that word sequences compare as integers. CutQuality
 * ranks the gap before a word by the separator text between it and the previous word, and by
 * whether that previous word is sentence or clause punctuation.
 */
#include "document/WordList.h"

#include <QChar>

namespace lintaro {
namespace {

constexpr char16_t LineSeparator = 0x2028;
constexpr char16_t ParagraphSeparator = 0x2029;

// The code point at `at`, and how many UTF-16 units it takes (a lone surrogate counts as itself).
struct CodePoint {
    char32_t value;
    qsizetype size;
};

// A high surrogate followed by a low one yields the combined code point with size 2. Any other
// unit is taken alone with size 1, including an unpaired surrogate or a high surrogate at the end.
CodePoint CodePointAt(QStringView text, qsizetype at) {
    const QChar c = text[at];
    if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(c, text[at + 1]), 2};
    return {c.unicode(), 1};
}

bool IsMark(char32_t c) {
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

bool IsLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == LineSeparator || c == ParagraphSeparator;
}

// Line breaks in a separator; "\r\n" counts once.
int LineBreaks(QStringView separator) {
    int breaks = 0;
    for (qsizetype k = 0; k < separator.size(); ++k) {
        // The \n of "\r\n" is skipped because its \r was already counted, so "\r\n\r\n" gives 2
        // breaks, which counts as a blank line.
        if (IsLineBreak(separator[k]) && !(separator[k] == u'\n' && k > 0 && separator[k - 1] == u'\r'))
            ++breaks;
    }
    return breaks;
}

bool EndsSentence(QStringView word) {
    return word == u"." || word == u"!" || word == u"?" || word == u"\u2026";
}

bool EndsClause(QStringView word) {
    return word == u"," || word == u";" || word == u":";
}

} // namespace

std::uint32_t WordDictionary::IdOf(std::u16string_view word) {
    // try_emplace inserts only a new word, with the current size as its id, so ids run 0, 1, 2 in
    // order of first appearance.
    return ids.try_emplace(word, static_cast<std::uint32_t>(ids.size())).first->second;
}

WordList::WordList(QStringView text, WordDictionary& dictionary) : text(text) {
    for (qsizetype at = 0; at < text.size();) {
        CodePoint c = CodePointAt(text, at);
        if (QChar::isSpace(c.value)) {
            at += c.size;
            continue;
        }
        const qsizetype start = at;
        // Only a letter or digit starts a run that takes in further letters and digits; any other
        // character takes in only the marks after it.
        const bool inWord = QChar::isLetterOrNumber(c.value);
        at += c.size;
        while (at < text.size()) {
            c = CodePointAt(text, at);
            if (!IsMark(c.value) && !(inWord && QChar::isLetterOrNumber(c.value)))
                break;
            at += c.size;
        }
        words.push_back({start, at});
        ids.push_back(dictionary.IdOf(std::u16string_view(text.utf16() + start, std::size_t(at - start))));
    }
}

int WordList::CutQuality(std::size_t index) const {
    if (index == 0 || index >= words.size())
        return 5;
    const QStringView separator =
        text.sliced(words[index - 1].end, words[index].start - words[index - 1].end);
    // Two words touch here, as "word" and "," do in "word,".
    if (separator.isEmpty())
        return 0;
    const int breaks = LineBreaks(separator);
    if (breaks >= 2)
        return 5;
    const QStringView before =
        text.sliced(words[index - 1].start, words[index - 1].end - words[index - 1].start);
    // A sentence end outranks a single line break: "end.\nNext" gives 4, not 3.
    if (EndsSentence(before))
        return 4;
    if (breaks == 1)
        return 3;
    return EndsClause(before) ? 2 : 1;
}

} // namespace lintaro
