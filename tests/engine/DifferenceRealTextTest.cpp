// The optimised scan against the plain one on real prose: license texts with
// word edits and re-flowed paragraphs, walked with F9 from start to end.
#include "tests/engine/ScanCall.h"
#include "tests/support/PlainDifference.h"
#include "tests/support/RealText.h"

#include <gtest/gtest.h>

namespace lintaro::test {
namespace {

struct RealPair {
    const char* what;
    std::string a;
    std::string b;
};

std::vector<RealPair> Pairs() {
    const std::string gpl3 = LoadLicenses({"GPL-3"});
    const std::string apache = LoadLicenses({"Apache-2.0"});
    const std::string mpl = LoadLicenses({"MPL-1.1"});
    return {
        {"GPL-3 with 60 words replaced", gpl3, ReplaceWords(gpl3, 60, 1)},
        {"GPL-3 re-flowed at 60 columns", gpl3, Reflow(gpl3, 60)},
        {"Apache-2.0 re-flowed at 50 columns with 40 words replaced", apache,
         ReplaceWords(Reflow(apache, 50), 40, 2)},
        {"MPL-1.1 re-flowed at 90 columns against its 30-word edit", Reflow(mpl, 90),
         ReplaceWords(mpl, 30, 3)},
        {"LGPL-2.1 against GPL-2, texts that share whole passages", LoadLicenses({"LGPL-2.1"}),
         LoadLicenses({"GPL-2"})},
    };
}

struct Reaches {
    std::uint16_t sync;
    std::uint16_t match;
};

// The default, short and long reaches, and match reaches on both sides of
// the depth to which starts are filtered.
constexpr Reaches ReachPairs[] = {{400, 10}, {400, 1}, {400, 2}, {40, 5}, {3, 3}, {1000, 30}, {1000, 100}};

// F9 from both starts to the ends: each call starts where the last stretches
// ended, and both scans must give the same stretches at every step.
TEST(DifferenceRealText, WalksLikeThePlainScan) {
    for (const RealPair& pair : Pairs()) {
        for (const Reaches reaches : ReachPairs) {
            ScanCall call{Bytes(pair.a), Bytes(pair.b), 0, 0, reaches.sync, reaches.match};
            for (std::size_t step = 0;; ++step) {
                ASSERT_LE(step, pair.a.size() + pair.b.size()) << pair.what << ": the walk does not end";
                const DifferenceSpans fast = call.Run(FindDifference);
                ASSERT_EQ(fast, call.Run(PlainFindDifference))
                    << pair.what << ", reaches " << reaches.sync << "/" << reaches.match << ", step " << step
                    << " from " << call.startA << "/" << call.startB;
                if (fast.spanA.length == 0 && fast.spanB.length == 0)
                    break;
                call.startA = static_cast<std::uint16_t>(fast.spanA.start + fast.spanA.length);
                call.startB = static_cast<std::uint16_t>(fast.spanB.start + fast.spanB.length);
            }
        }
    }
}

} // namespace
} // namespace lintaro::test
