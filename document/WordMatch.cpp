#include "document/WordMatch.h"

#include <dtl/dtl.hpp>

#include <algorithm>

namespace lintaro {
namespace {

struct Stretch {
    std::size_t a0, a1, b0, b1;
};

// A word that occurs once on each side of a stretch: where it stands in each.
struct Anchor {
    std::size_t a;
    std::size_t b;
};

class Matcher {
public:
    Matcher(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b, std::size_t idCount)
        : a(a), b(b), counts(idCount) {}

    std::vector<WordHunk> Run() {
        // Depth first, left to right, so hunks come out in order.
        std::vector<Stretch> pending{{0, a.size(), 0, b.size()}};
        while (!pending.empty()) {
            Stretch s = pending.back();
            pending.pop_back();
            while (s.a0 < s.a1 && s.b0 < s.b1 && a[s.a0] == b[s.b0])
                ++s.a0, ++s.b0;
            while (s.a0 < s.a1 && s.b0 < s.b1 && a[s.a1 - 1] == b[s.b1 - 1])
                --s.a1, --s.b1;
            if (s.a0 == s.a1 || s.b0 == s.b1) {
                if (s.a0 < s.a1 || s.b0 < s.b1)
                    Emit({s.a0, s.a1, s.b0, s.b1});
            } else if ((s.a1 - s.a0) * (s.b1 - s.b0) <= DirectCells) {
                Diff(s);
            } else if (const std::vector<Anchor> chain = Chain(Anchors(s)); !chain.empty()) {
                // The stretches between anchors, pushed last first.
                std::size_t a1 = s.a1;
                std::size_t b1 = s.b1;
                for (auto k = chain.rbegin(); k != chain.rend(); ++k) {
                    pending.push_back({k->a + 1, a1, k->b + 1, b1});
                    a1 = k->a;
                    b1 = k->b;
                }
                pending.push_back({s.a0, a1, s.b0, b1});
            } else {
                Emit({s.a0, s.a1, s.b0, s.b1});
            }
        }
        return std::move(hunks);
    }

private:
    // Adds a hunk, joined to the last one where no agreeing word stands between them.
    void Emit(const WordHunk& hunk) {
        if (!hunks.empty() && hunks.back().a1 == hunk.a0 && hunks.back().b1 == hunk.b0) {
            hunks.back().a1 = hunk.a1;
            hunks.back().b1 = hunk.b1;
        } else {
            hunks.push_back(hunk);
        }
    }

    // dtl's shortest edit script of one stretch, as hunks.
    void Diff(const Stretch& s) {
        using Sequence = std::vector<std::uint32_t>;
        dtl::Diff<std::uint32_t, Sequence> diff(Sequence(a.begin() + s.a0, a.begin() + s.a1),
                                                Sequence(b.begin() + s.b0, b.begin() + s.b1));
        diff.compose();
        std::size_t i = s.a0;
        std::size_t j = s.b0;
        WordHunk open{i, i, j, j};
        const auto flush = [&] {
            if (open.a0 < i || open.b0 < j)
                Emit({open.a0, i, open.b0, j});
        };
        for (const auto& [id, info] : diff.getSes().getSequence()) {
            if (info.type == dtl::SES_COMMON) {
                flush();
                ++i, ++j;
                open = {i, i, j, j};
            } else if (info.type == dtl::SES_DELETE) {
                ++i;
            } else {
                ++j;
            }
        }
        flush();
    }

    // The words of the stretch that occur exactly once in each side, in the order of the first.
    std::vector<Anchor> Anchors(const Stretch& s) {
        for (std::size_t k = s.a0; k < s.a1; ++k)
            counts[a[k]].inA = std::min(counts[a[k]].inA + 1, 2);
        for (std::size_t k = s.b0; k < s.b1; ++k) {
            counts[b[k]].inB = std::min(counts[b[k]].inB + 1, 2);
            counts[b[k]].whereB = k;
        }
        std::vector<Anchor> anchors;
        for (std::size_t k = s.a0; k < s.a1; ++k) {
            const Count& c = counts[a[k]];
            if (c.inA == 1 && c.inB == 1)
                anchors.push_back({k, c.whereB});
        }
        for (std::size_t k = s.a0; k < s.a1; ++k)
            counts[a[k]] = {};
        for (std::size_t k = s.b0; k < s.b1; ++k)
            counts[b[k]] = {};
        return anchors;
    }

    // The longest run of anchors whose positions rise in both sequences (patience sorting: each pile
    // keeps the anchor with the lowest second position that ends a chain of its length).
    static std::vector<Anchor> Chain(const std::vector<Anchor>& anchors) {
        std::vector<std::size_t> pileTops;
        std::vector<std::size_t> previous(anchors.size());
        for (std::size_t k = 0; k < anchors.size(); ++k) {
            const auto pile =
                std::lower_bound(pileTops.begin(), pileTops.end(), anchors[k].b,
                                 [&](std::size_t top, std::size_t b) { return anchors[top].b < b; });
            previous[k] = pile == pileTops.begin() ? anchors.size() : *(pile - 1);
            if (pile == pileTops.end())
                pileTops.push_back(k);
            else
                *pile = k;
        }
        std::vector<Anchor> chain(pileTops.size());
        std::size_t k = pileTops.empty() ? anchors.size() : pileTops.back();
        for (auto slot = chain.rbegin(); slot != chain.rend(); ++slot, k = previous[k])
            *slot = anchors[k];
        return chain;
    }

    // How often a word occurs on each side of the stretch being cut (0, 1 or 2 for "more"), and where
    // in the second it was seen.
    struct Count {
        int inA = 0;
        int inB = 0;
        std::size_t whereB = 0;
    };

    std::span<const std::uint32_t> a;
    std::span<const std::uint32_t> b;
    std::vector<Count> counts;
    std::vector<WordHunk> hunks;
};

} // namespace

std::vector<WordHunk> MatchWords(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b,
                                 std::size_t idCount) {
    return Matcher(a, b, idCount).Run();
}

} // namespace lintaro
