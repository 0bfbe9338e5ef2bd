#pragma once

#include <cstdint>

namespace lintaro::detail {

struct Text {
    const std::uint8_t* bytes;
    std::uint16_t length;
};

// What long attempts ask of one text again and again, found when first
// asked: where a run of spaces or of layout (spaces, CRs, LFs) ends, and
// where the n-th byte that is no LF lies. With it an attempt passes a run of
// spaces against a run of layout however long in a few steps. About 5 KB.
class TextIndex {
public:
    explicit TextIndex(Text text) : text(text) {}
    TextIndex(const TextIndex&) = delete;
    TextIndex& operator=(const TextIndex&) = delete;

    // The first offset from `from` on that holds no space (the length when none).
    std::uint32_t SpacesEnd(std::uint32_t from);
    // The first offset from `from` on that holds no layout byte.
    std::uint32_t LayoutEnd(std::uint32_t from);
    // How many LFs the text holds before `at`.
    std::uint32_t LfsBefore(std::uint32_t at);
    // The first offset from `from` on that holds an LF; there is one.
    std::uint32_t NextLf(std::uint32_t from);
    // The offset of the n-th (from 1) byte that is no LF from `from` on,
    // which lies at `last` or before.
    std::uint32_t NthNonLf(std::uint32_t from, std::uint32_t n, std::uint32_t last);

private:
    static constexpr std::uint32_t MaxWords = 32768 / 64 + 1;

    // Bit k: whether byte 64 * word + k is an LF (only bytes inside the text).
    std::uint64_t FindLfBits(std::uint32_t word) const;
    void CountLfs();
    // The last word from `low` on, below `high`, whose `before` count (of the
    // words' starts) is below n.
    template <typename Before>
    std::uint32_t WordBelow(std::uint32_t n, Before before, std::uint32_t low, std::uint32_t high) const;

    Text text;
    // The last run of each kind found: [from, end).
    std::uint32_t spacesFrom = 1;
    std::uint32_t spacesEnd = 0;
    std::uint32_t layoutFrom = 1;
    std::uint32_t layoutEnd = 0;
    // Filled together when first asked for: each word's LFs (FindLfBits),
    // and how many the words before each hold.
    bool counted = false;
    std::uint64_t lfBits[MaxWords];
    std::uint16_t lfsBeforeWord[MaxWords + 1];
};

} // namespace lintaro::detail
