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

} // namespace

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

} // namespace lintaro
