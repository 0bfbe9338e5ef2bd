/*
 * Generates seeded, repeatable English-like text for benchmarks. MakeProse strings together random
 * paragraphs drawn from a fixed word list and wraps them. EditProse splits such text back into
 * paragraphs of words, swaps some words, and wraps every paragraph again by the same rule, so a
 * whole paragraph that no edit touched is wrapped as before.
 */
#include "bench/Prose.h"

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace lintaro::bench {
namespace {

constexpr std::array<const char*, 64> Words = {
    "the",     "of",     "and",    "to",     "in",     "is",     "that",    "for",    "it",       "as",
    "was",     "with",   "be",     "by",     "on",     "not",    "he",      "this",   "are",      "or",
    "his",     "from",   "at",     "which",  "but",    "have",   "an",      "had",    "they",     "you",
    "were",    "their",  "one",    "all",    "we",     "can",    "her",     "has",    "there",    "been",
    "if",      "more",   "when",   "will",   "would",  "who",    "so",      "no",     "document", "line",
    "compare", "window", "reader", "change", "letter", "number", "through", "second", "between",  "places",
    "careful", "editor", "quiet",  "river"};

using Paragraph = std::vector<std::string>;

// Draws 3 to 7 sentences of 6 to 18 words each; a period ends each sentence's last word and
// capitalises the next word.
Paragraph MakeParagraph(std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> pick(0, Words.size() - 1);
    std::uniform_int_distribution<int> sentence(6, 18);
    std::uniform_int_distribution<int> sentences(3, 7);
    Paragraph words;
    for (int n = sentences(random); n > 0; --n) {
        for (int left = sentence(random); left > 0; --left) {
            std::string word = Words[pick(random)];
            if (words.empty() || words.back().back() == '.')
                word[0] = static_cast<char>(word[0] - 'a' + 'A');
            words.push_back(std::move(word));
        }
        words.back() += '.';
    }
    return words;
}

// Fills lines up to 72 columns, CR LF after each line, a blank line after the paragraph.
void AppendWrapped(std::string& text, const Paragraph& words) {
    std::size_t column = 0;
    for (const std::string& word : words) {
        // A word goes to a new line if it would pass column 72: at column 69 "the" needs 69 + 1 +
        // 3 = 73, so it wraps, while at 68 it fits. A line's first word never wraps, so a longer
        // word would overrun.
        if (column > 0 && column + 1 + word.size() > 72) {
            text += "\r\n";
            column = 0;
        } else if (column > 0) {
            text += ' ';
            ++column;
        }
        text += word;
        column += word.size();
    }
    text += "\r\n\r\n";
}

std::vector<Paragraph> SplitParagraphs(const std::string& text) {
    std::vector<Paragraph> paragraphs(1);
    std::size_t at = 0;
    while (at < text.size()) {
        // A blank line, as AppendWrapped writes after each paragraph, starts the next paragraph;
        // text ending in one leaves an empty last paragraph.
        if (text.compare(at, 4, "\r\n\r\n") == 0) {
            paragraphs.emplace_back();
            at += 4;
            continue;
        }
        const std::size_t end = std::min(text.find_first_of(" \r\n", at), text.size());
        if (end > at)
            paragraphs.back().push_back(text.substr(at, end - at));
        // At a space, CR or LF, end equals at, so step one byte past it; otherwise jump to the
        // word's end.
        at = std::max(end, at) + (end == at ? 1 : 0);
    }
    return paragraphs;
}

} // namespace

std::string MakeProse(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < size)
        AppendWrapped(text, MakeParagraph(random));
    text.resize(size);
    return text;
}

std::string EditProse(const std::string& prose, int edits, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<Paragraph> paragraphs = SplitParagraphs(prose);
    std::uniform_int_distribution<std::size_t> pickParagraph(0, paragraphs.size() - 1);
    std::uniform_int_distribution<std::size_t> pickWord(0, Words.size() - 1);
    for (int e = 0; e < edits; ++e) {
        Paragraph& words = paragraphs[pickParagraph(random)];
        // An empty paragraph takes no word, yet still counts as one of the edits.
        if (!words.empty())
            words[std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(random)] =
                Words[pickWord(random)];
    }
    std::string text;
    for (const Paragraph& words : paragraphs)
        AppendWrapped(text, words);
    return text;
}

} // namespace lintaro::bench
