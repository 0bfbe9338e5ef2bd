#include "document/WordTidy.h"

#include <cstddef>

namespace lintaro {
namespace {

constexpr int SentenceCut = 4;

// A place the hunk may slide to, as a shift from where it is (negative: towards the start).
struct Place {
    std::ptrdiff_t shift = 0;
    int low = 0;
    int sum = 0;
};

// How far a part split off a change may reach, in words, both its length and its slide: a sentence or
// two.
constexpr std::size_t DetachReach = 256;

// Where part of a change can be split off as a whole sentence standing alone.
struct Detached {
    std::size_t split = 0;
    std::size_t shift = 0;
    bool tail = false;
    int sum = -1;
};

// Side x of a hunk: the words of one text (x0, x1), the other text being y.
struct Side {
    const WordList& words;
    std::size_t WordHunk::*x0;
    std::size_t WordHunk::*x1;
    std::size_t WordHunk::*y0;
    std::size_t WordHunk::*y1;
};

// Splits words off the start or end of the changed hunk k on side x, where they can slide away from
// the rest over equal words into a place whose both ends are sentence cuts: "the cat sat. The dog
// sat." against "the cow sat." is "cat"->"cow" and "The dog sat." gone, not "cat sat. The dog"->"cow".
void DetachSentence(std::vector<WordHunk>& hunks, std::size_t k, const Side& side) {
    const WordList& x = side.words;
    const WordHunk& h = hunks[k];
    const std::size_t x0 = h.*side.x0;
    const std::size_t x1 = h.*side.x1;
    const std::size_t after =
        std::min((k + 1 < hunks.size() ? hunks[k + 1].*side.x0 : x.Size()) - x1, DetachReach);
    const std::size_t before = std::min(x0 - (k > 0 ? hunks[k - 1].*side.x1 : 0), DetachReach);
    Detached best;
    const auto consider = [&](std::size_t split, std::size_t shift, bool tail, std::size_t first,
                              std::size_t last) {
        const int low = std::min(x.CutQuality(first), x.CutQuality(last));
        const int sum = x.CutQuality(first) + x.CutQuality(last);
        if (low >= SentenceCut && sum > best.sum)
            best = {split, shift, tail, sum};
    };
    // Words [split, x1) slide towards the end while the word they leave equals the one they take.
    for (std::size_t split = std::max(x0 + 1, x1 - std::min(x1, DetachReach)); split < x1; ++split) {
        for (std::size_t d = 0; d < after && x.ids[split + d] == x.ids[x1 + d]; ++d)
            consider(split, d + 1, true, split + d + 1, x1 + d + 1);
    }
    // Words [x0, split) slide towards the start likewise.
    for (std::size_t split = x0 + 1; split < x1 && split <= x0 + DetachReach; ++split) {
        for (std::size_t d = 0; d < before && x.ids[split - 1 - d] == x.ids[x0 - 1 - d]; ++d)
            consider(split, d + 1, false, x0 - d - 1, split - d - 1);
    }
    if (best.sum < 0)
        return;
    WordHunk part;
    if (best.tail) {
        part.*side.x0 = best.split + best.shift;
        part.*side.x1 = x1 + best.shift;
        part.*side.y0 = part.*side.y1 = h.*side.y1 + best.shift;
        hunks[k].*side.x1 = best.split;
        hunks.insert(hunks.begin() + static_cast<std::ptrdiff_t>(k + 1), part);
    } else {
        part.*side.x0 = x0 - best.shift;
        part.*side.x1 = best.split - best.shift;
        part.*side.y0 = part.*side.y1 = h.*side.y0 - best.shift;
        hunks[k].*side.x0 = best.split;
        hunks.insert(hunks.begin() + static_cast<std::ptrdiff_t>(k), part);
    }
}

// Moves each single-sided hunk as TidyHunks tells.
void SlideHunks(std::vector<WordHunk>& hunks, const WordList& a, const WordList& b) {
    for (std::size_t k = 0; k < hunks.size(); ++k) {
        WordHunk& h = hunks[k];
        const bool deletion = h.b0 == h.b1;
        if (!deletion && h.a0 != h.a1)
            continue;
        const WordList& side = deletion ? a : b;
        const std::size_t start = deletion ? h.a0 : h.b0;
        const std::size_t end = deletion ? h.a1 : h.b1;
        const std::size_t previousEnd = k == 0 ? 0 : deletion ? hunks[k - 1].a1 : hunks[k - 1].b1;
        const std::size_t nextStart = k + 1 == hunks.size() ? side.Size()
                                      : deletion            ? hunks[k + 1].a0
                                                            : hunks[k + 1].b0;
        std::size_t up = 0;
        while (start - up > previousEnd && side.ids[start - up - 1] == side.ids[end - up - 1])
            ++up;
        std::size_t down = 0;
        while (end + down < nextStart && side.ids[start + down] == side.ids[end + down])
            ++down;
        if (up == 0 && down == 0)
            continue;

        Place sentence{0, -1, -1};
        Place best{0, -1, -1};
        for (auto shift = -static_cast<std::ptrdiff_t>(up); shift <= static_cast<std::ptrdiff_t>(down);
             ++shift) {
            const int first = side.CutQuality(start + shift);
            const int last = side.CutQuality(end + shift);
            const Place place{shift, std::min(first, last), first + last};
            if (place.sum >= best.sum)
                best = place;
            if (place.low >= SentenceCut && place.sum >= sentence.sum)
                sentence = place;
        }
        const bool meetsPrevious = k > 0 && start - up == previousEnd;
        const bool meetsNext = k + 1 < hunks.size() && end + down == nextStart;
        const std::ptrdiff_t shift = sentence.low >= SentenceCut ? sentence.shift
                                     : meetsNext                 ? static_cast<std::ptrdiff_t>(down)
                                     : meetsPrevious             ? -static_cast<std::ptrdiff_t>(up)
                                                                 : best.shift;
        h.a0 += shift;
        h.a1 += shift;
        h.b0 += shift;
        h.b1 += shift;
        if (k + 1 < hunks.size() && h.a1 == hunks[k + 1].a0) {
            h.a1 = hunks[k + 1].a1;
            h.b1 = hunks[k + 1].b1;
            hunks.erase(hunks.begin() + static_cast<std::ptrdiff_t>(k + 1));
        } else if (k > 0 && hunks[k - 1].a1 == h.a0) {
            hunks[k - 1].a1 = h.a1;
            hunks[k - 1].b1 = h.b1;
            hunks.erase(hunks.begin() + static_cast<std::ptrdiff_t>(k));
            --k;
        }
    }
}

} // namespace

void TidyHunks(std::vector<WordHunk>& hunks, const WordList& a, const WordList& b) {
    const Side sideA{a, &WordHunk::a0, &WordHunk::a1, &WordHunk::b0, &WordHunk::b1};
    const Side sideB{b, &WordHunk::b0, &WordHunk::b1, &WordHunk::a0, &WordHunk::a1};
    for (std::size_t k = 0; k < hunks.size(); ++k) {
        if (hunks[k].a0 == hunks[k].a1 || hunks[k].b0 == hunks[k].b1)
            continue;
        const std::size_t count = hunks.size();
        DetachSentence(hunks, k, sideA);
        if (hunks.size() == count)
            DetachSentence(hunks, k, sideB);
        // Past the part split off, whichever side of the change it went to.
        k += hunks.size() - count;
    }
    SlideHunks(hunks, a, b);
}

} // namespace lintaro
