#include "tests/engine/ScanCall.h"
#include "tests/support/PlainDifference.h"

#include <gtest/gtest.h>

namespace lintaro::test {
namespace {

// Two paragraphs with a few word edits and the second paragraph re-wrapped
// onto different lines, as a user would walk through them with F9.
const std::string WalkA = "Lintaro compares two plain-text files by eye. It walks through\r\n"
                          "the differences one by one, selecting each changed stretch.\r\n"
                          "\r\n"
                          "The scan is tolerant of layout: a line break may stand where\r\n"
                          "the other text has a space, so a re-flowed paragraph compares\r\n"
                          "equal. Press F9 to go on.\r\n";
const std::string WalkB = "Lintaro compares two plain text files by eye. It walks across\r\n"
                          "all the differences one by one, selecting every changed stretch.\r\n"
                          "\r\n"
                          "The scan is tolerant of layout: a line break may stand\r\n"
                          "where the other text has a space, so a re-flowed paragraph\r\n"
                          "compares equal. Press F9 to continue.\r\n";

// Each call starts at the end of the previous spans, as the Compare command does.
std::vector<DifferenceSpans> Walk(ScanCall call) {
    std::vector<DifferenceSpans> steps;
    for (;;) {
        const DifferenceSpans step = call.Run(FindDifference);
        EXPECT_EQ(step, call.Run(PlainFindDifference));
        steps.push_back(step);
        if (step.spanA.length == 0 && step.spanB.length == 0)
            return steps;
        call.startA = static_cast<std::uint16_t>(step.spanA.start + step.spanA.length);
        call.startB = static_cast<std::uint16_t>(step.spanB.start + step.spanB.length);
        if (steps.size() > call.a.size() + call.b.size()) {
            ADD_FAILURE() << "the walk does not end";
            return steps;
        }
    }
}

std::string Stretch(const std::string& text, TextSpan span) {
    return text.substr(span.start, span.length);
}

TEST(DifferenceWalk, VisitsEachEditOnceAndEndsEmptyAtBothEnds) {
    const std::vector<DifferenceSpans> steps = Walk({Bytes(WalkA), Bytes(WalkB)});

    // The re-wrapped lines compare equal; the edit at the end of the first line
    // takes the next line's first letter along, because the attempts of the pass
    // that met A's line break drifted past it for good.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"-", " "},
        {"through\r\nt", "across\r\nall t"},
        {"ach", "very"}, // "each" and "every" share their "e"
        {"go on.\r\n", "continue.\r\n"},
        {"", ""},
    };
    ASSERT_EQ(steps.size(), expected.size());
    for (std::size_t k = 0; k < steps.size(); ++k) {
        EXPECT_EQ(Stretch(WalkA, steps[k].spanA), expected[k].first) << "step " << k;
        EXPECT_EQ(Stretch(WalkB, steps[k].spanB), expected[k].second) << "step " << k;
    }
    EXPECT_EQ(steps.back().spanA.start, WalkA.size());
    EXPECT_EQ(steps.back().spanB.start, WalkB.size());

    // Steps move forward: none starts before the previous one ended.
    for (std::size_t k = 1; k < steps.size(); ++k) {
        EXPECT_GE(steps[k].spanA.start, steps[k - 1].spanA.start + steps[k - 1].spanA.length);
        EXPECT_GE(steps[k].spanB.start, steps[k - 1].spanB.start + steps[k - 1].spanB.length);
    }
}

TEST(DifferenceWalk, IdenticalDocumentsEndAtOnce) {
    const std::vector<DifferenceSpans> steps = Walk({Bytes(WalkA), Bytes(WalkA)});
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0], (DifferenceSpans{{static_cast<std::uint16_t>(WalkA.size()), 0},
                                         {static_cast<std::uint16_t>(WalkA.size()), 0}}));
}

} // namespace
} // namespace lintaro::test
