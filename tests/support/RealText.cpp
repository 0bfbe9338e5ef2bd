/*
 * Builds test texts from the license files in /usr/share/common-licenses. LoadLicenses joins whole
 * files with CR LF breaks. ReplaceWords swaps one word in each equal share of the words and
 * re-wraps only the paragraphs it touched, while Reflow re-wraps every paragraph to one width.
 * Both go through Lines, Rewrap and WrapParagraph, and all three end in FitToSize, which cuts
 * after the last whole CR LF line within maxSize. The word choices come from std::mt19937 seeded
 * by the caller, so the same text and seed give the same edits.
 */
#include "tests/support/RealText.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <stdexcept>
#include <vector>

namespace lintaro::test {
namespace {

constexpr std::string_view LicenseFolder = "/usr/share/common-licenses/";
constexpr std::string_view LineBreak = "\r\n";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    // Binary mode hands the file's CR bytes to Lines unchanged.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of `text` without their line breaks (LF or CR LF).
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        // find returns npos on a last line without LF, and min turns that into the text's end.
        // Example: "a\r\nb" gives "a" and then "b", while a trailing LF adds no empty last line.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.emplace_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

std::string FitToSize(std::string text, std::size_t maxSize) {
    if (text.size() <= maxSize)
        return text;
    // This searches back for a CR LF that ends at or before maxSize. Example: "ab\r\ncd\r\n" with
    // maxSize 5 searches from 3, finds the break at 2 and keeps "ab\r\n". With no break within the
    // limit, the text becomes empty.
    const std::size_t lastBreak =
        maxSize < LineBreak.size() ? std::string::npos : text.rfind(LineBreak, maxSize - LineBreak.size());
    text.resize(lastBreak == std::string::npos ? 0 : lastBreak + LineBreak.size());
    return text;
}

bool IsLetter(char c) {
    // Only ASCII letters count, so digits, punctuation and non-ASCII bytes separate words.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The runs of letters of `text`, in order.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < text.size();) {
        if (!IsLetter(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && IsLetter(text[end]))
            ++end;
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

bool IsBlank(const std::string& line) {
    // An empty line is blank too, since no non-space is found in it.
    return line.find_first_not_of(' ') == std::string::npos;
}

std::string Indentation(const std::string& line) {
    // For a line of only spaces, npos makes substr return the whole line.
    return line.substr(0, line.find_first_not_of(' '));
}

// One paragraph's non-blank lines wrapped anew, each ended by a line break.
std::string WrapParagraph(std::span<const std::string> lines, std::size_t width) {
    // The paragraph as one line: a line break becomes one space, and the
    // spaces around it go.
    std::string flowing;
    // Rewrap passes only non-blank lines, so from is never npos here.
    for (const std::string& line : lines) {
        const std::size_t from = line.find_first_not_of(' ');
        const std::size_t to = line.find_last_not_of(' ') + 1;
        if (!flowing.empty())
            flowing += ' ';
        flowing.append(line, from, to - from);
    }
    // The second line's indentation serves every later output line; a one-line paragraph reuses
    // its first line's indentation.
    const std::string nextIndentation = Indentation(lines[lines.size() > 1 ? 1 : 0]);
    std::string wrapped;
    std::string line = Indentation(lines[0]);
    bool lineHasWord = false;
    for (std::size_t at = 0; at < flowing.size();) {
        const std::size_t wordStart = flowing.find_first_not_of(' ', at);
        // flowing begins and ends with a non-space, so wordStart is never npos here.
        const std::size_t wordEnd = std::min(flowing.find(' ', wordStart), flowing.size());
        const std::size_t spaces = wordStart - at;
        // A word starts a new line only when the current one already holds a word, so a word
        // longer than width still gets placed. Example: at width 10, "hello" plus one space and
        // "world" makes 11, so "world" starts the next line.
        if (lineHasWord && line.size() + spaces + (wordEnd - wordStart) > width) {
            wrapped += line;
            wrapped += LineBreak;
            // The spaces before the word are dropped where the break now stands.
            line = nextIndentation;
        } else {
            line.append(spaces, ' ');
        }
        line.append(flowing, wordStart, wordEnd - wordStart);
        lineHasWord = true;
        at = wordEnd;
    }
    wrapped += line;
    wrapped += LineBreak;
    return wrapped;
}

// `text` with every paragraph (a run of non-blank lines) wrapped anew at the
// width that `widthOf` gives it from its first line's number and its number
// of lines, or kept as it is where that is 0.
template <typename WidthOf>
std::string Rewrap(const std::string& text, WidthOf widthOf) {
    const std::vector<std::string> lines = Lines(text);
    std::string rewrapped;
    for (std::size_t k = 0; k < lines.size();) {
        // end stops at the first blank line, so [k, end) is one paragraph, and it is empty when
        // line k is blank.
        std::size_t end = k;
        while (end < lines.size() && !IsBlank(lines[end]))
            ++end;
        // A blank line never asks widthOf, and width 0 copies the lines unchanged.
        const std::size_t width = end > k ? widthOf(k, end - k) : 0;
        if (width > 0) {
            rewrapped += WrapParagraph(std::span(lines).subspan(k, end - k), width);
            k = end;
            continue;
        }
        // The max makes a blank line at k still advance by one, and for a kept paragraph the loop
        // copies all of its lines.
        for (end = std::max(end, k + 1); k < end; ++k) {
            rewrapped += lines[k];
            rewrapped += LineBreak;
        }
    }
    return rewrapped;
}

} // namespace

std::string LoadLicenses(std::initializer_list<std::string_view> names, std::size_t maxSize) {
    std::string text;
    for (const std::string_view name : names) {
        // Every line is re-ended with CR LF, and nothing separates one file from the next except
        // the last line's break.
        for (const std::string& line : Lines(ReadFile(std::string(LicenseFolder) + std::string(name)))) {
            text += line;
            text += LineBreak;
        }
    }
    return FitToSize(std::move(text), maxSize);
}

std::string ReplaceWords(const std::string& text, std::size_t count, std::uint32_t seed,
                         std::size_t maxSize) {
    const std::vector<std::string_view> words = Words(text);
    std::mt19937 random(seed);
    std::string edited;
    std::vector<std::size_t> editedLines;
    std::size_t copied = 0;
    std::size_t line = 0;
    // Integer division splits the words into count shares. Example: 10 words with count 4 give
    // [0,2), [2,5), [5,7) and [7,10), and one word is picked in each. With fewer words than count,
    // some shares are empty and skipped.
    for (std::size_t share = 0; share < count; ++share) {
        const std::size_t first = share * words.size() / count;
        const std::size_t end = (share + 1) * words.size() / count;
        if (first == end)
            continue;
        const std::string_view old = words[first + random() % (end - first)];
        // The first word from a random place on that differs from the old one.
        const std::size_t from = random() % words.size();
        std::size_t k = 0;
        // The walk goes on cyclically from the random start past copies of the old word. If k
        // reaches words.size(), every word equals it and the share stays unedited.
        while (k < words.size() && words[(from + k) % words.size()] == old)
            ++k;
        if (k == words.size())
            continue;
        // Words are views into text, so the pointer difference is the old word's byte offset.
        const std::size_t at = static_cast<std::size_t>(old.data() - text.data());
        // Only the LFs since the previous edit are counted, so line becomes this word's line
        // number. Offsets rise share by share, which keeps editedLines sorted for lower_bound.
        line += static_cast<std::size_t>(std::count(text.begin() + copied, text.begin() + at, '\n'));
        editedLines.push_back(line);
        edited.append(text, copied, at - copied);
        edited += words[(from + k) % words.size()];
        copied = at + old.size();
    }
    edited.append(text, copied);
    // Words hold no line break, so the lines keep their numbers.
    const std::vector<std::string> original = Lines(text);
    return FitToSize(Rewrap(edited,
                            [&](std::size_t firstLine, std::size_t lineCount) -> std::size_t {
                                // A paragraph is re-wrapped only if an edit falls in [firstLine,
                                // firstLine + lineCount). Its width is its longest original line,
                                // so a longer replacement pushes words onward.
                                const auto edit =
                                    std::lower_bound(editedLines.begin(), editedLines.end(), firstLine);
                                if (edit == editedLines.end() || *edit >= firstLine + lineCount)
                                    return 0;
                                std::size_t width = 0;
                                for (std::size_t k = firstLine; k < firstLine + lineCount; ++k)
                                    width = std::max(width, original[k].size());
                                return width;
                            }),
                     maxSize);
}

std::string Reflow(const std::string& text, std::size_t width, std::size_t maxSize) {
    // Every paragraph gets the same width; a width of 0 keeps the lines as they are and only turns
    // their breaks into CR LF.
    return FitToSize(Rewrap(text, [width](std::size_t, std::size_t) { return width; }), maxSize);
}

} // namespace lintaro::test
