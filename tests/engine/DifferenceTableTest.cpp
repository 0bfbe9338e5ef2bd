/*
 * Checks both the optimised difference scan and the plain step-by-step scan against hand-worked
 * spans for small texts. Each row gives two texts, the two start offsets, the sync and match
 * reaches and the expected spans for A and B. The parametrised suite turns every row into one
 * test, which builds a ScanCall and runs both scans on it.
 */
#include "tests/engine/ScanCall.h"
#include "tests/support/PlainDifference.h"

#include <gtest/gtest.h>

namespace lintaro::test {
namespace {

// One hand-worked case. The default starts and reaches equal ScanCall's defaults, though every row
// still spells them out in order. The expected spans are {start, length} pairs, A's first.
struct Row {
    const char* what;
    std::string a;
    std::string b;
    std::uint16_t startA = 0;
    std::uint16_t startB = 0;
    std::uint16_t syncReach = 400;
    std::uint16_t matchReach = 10;
    DifferenceSpans expected;
};

// Builds the long runs of the "reach used up" row.
std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// Traced example, "last byte differs": "abc" against "abd" agree for two bytes, so both spans
// start at 2 and cover the one differing byte. Equal texts give zero-length spans at each text's
// length, which is what ends a walk. In "reach used up", 50 equal bytes are followed by 500
// differing ones, and both spans stop at 400, the sync reach.
const Row Rows[] = {
    {"equal texts end empty at both ends", "hello world", "hello world", 0, 0, 400, 10, {{11, 0}, {11, 0}}},
    {"a line break stands for a space",
     "one two\r\nthree",
     "one two three",
     0,
     0,
     400,
     10,
     {{14, 0}, {13, 0}}},
    {"last byte differs", "abc", "abd", 0, 0, 400, 10, {{2, 1}, {2, 1}}},
    {"rest of B", "abc", "abcdef", 0, 0, 400, 10, {{3, 0}, {3, 3}}},
    {"rest of A", "abcdef", "abc", 0, 0, 400, 10, {{3, 3}, {3, 0}}},
    {"one changed letter",
     "the quick brown fox jumps",
     "the quack brown fox jumps",
     0,
     0,
     400,
     10,
     {{6, 1}, {6, 1}}},
    {"an extra space", "alpha beta gamma delta", "alpha  beta gamma delta", 0, 0, 400, 10, {{6, 0}, {6, 1}}},
    {"an extra line break",
     "alpha\r\n\r\nbeta gamma delta epsilon",
     "alpha\r\nbeta gamma delta epsilon",
     0,
     0,
     400,
     10,
     {{7, 2}, {7, 0}}},
    {"space against two line breaks",
     "12345 abcdefghijkl",
     "12345\r\n\r\nabcdefghijkl",
     0,
     0,
     400,
     10,
     {{6, 0}, {7, 2}}},
    {"too few countable bytes left to resynchronise",
     "line one\r\nline two\r\n",
     "line one\r\n\r\nline two\r\n",
     0,
     0,
     400,
     10,
     {{10, 10}, {10, 12}}},
    {"reach used up",
     Repeat('x', 50) + Repeat('A', 500),
     Repeat('x', 50) + Repeat('B', 500),
     0,
     0,
     400,
     10,
     {{50, 400}, {50, 400}}},
    {"changed word",
     "the cat sat on the mat today",
     "the dog sat on the mat today",
     0,
     0,
     400,
     10,
     {{4, 3}, {4, 3}}},
    {"changed word, sync reach 2",
     "the cat sat on the mat today",
     "the dog sat on the mat today",
     0,
     0,
     2,
     10,
     {{4, 2}, {4, 2}}},
    {"changed word, sync reach 0 acts as 65536",
     "the cat sat on the mat today",
     "the dog sat on the mat today",
     0,
     0,
     0,
     10,
     {{4, 3}, {4, 3}}},
    {"match reach 1 takes the first equal byte",
     "aaaa bbbb cccc dddd eeee",
     "aaaa XXXX cccc dddd eeee",
     0,
     0,
     400,
     1,
     {{5, 4}, {5, 4}}},
    {"shifted starts never agree for 10 bytes",
     "abcdefghijklmnop",
     "abcdefghijklmnop",
     5,
     7,
     400,
     10,
     {{5, 11}, {7, 9}}},
    {"both starts at the ends", "abc", "xy", 3, 2, 400, 10, {{3, 0}, {2, 0}}},
    {"a changed line goes with its line break",
     "old\r\nsame text",
     "new same text",
     0,
     0,
     400,
     4,
     {{0, 5}, {0, 4}}},
    {"an LF passed over while resynchronising moves x",
     "1 abc\r\ndef",
     "2 abc def",
     0,
     0,
     400,
     6,
     {{0, 2}, {0, 1}}},
    {"equal spaces do not count (2)", "x    yz", "w    yz", 0, 0, 400, 2, {{0, 1}, {0, 1}}},
    {"equal spaces do not count (3)", "x    yz", "w    yz", 0, 0, 400, 3, {{0, 7}, {0, 7}}},
    {"CR against LF", "ab\r\ncd", "ab\ncd", 0, 0, 400, 3, {{2, 1}, {2, 0}}},
    {"starts drift past equal line breaks (4)", "X\r\n\r\nab", "Y\r\n\r\nab", 0, 0, 400, 4, {{0, 7}, {0, 7}}},
    {"starts drift past equal line breaks (2)", "X\r\n\r\nab", "Y\r\n\r\nab", 0, 0, 400, 2, {{0, 5}, {0, 5}}},
    {"end of B inside the attempts ends each pass", "xyz abc", "abc", 0, 0, 400, 4, {{0, 7}, {0, 3}}},
    {"changed line", "same\r\nold line\r\nsame", "same\r\nnew line\r\nsame", 0, 0, 400, 10, {{6, 3}, {6, 3}}},
    {"next call after the changed line",
     "same\r\nold line\r\nsame",
     "same\r\nnew line\r\nsame",
     9,
     9,
     400,
     10,
     {{20, 0}, {20, 0}}},
    {"empty texts", "", "", 0, 0, 400, 10, {{0, 0}, {0, 0}}},
    {"match reach 0 never resynchronises", "abXcdefghij", "abYcdefghij", 0, 0, 400, 0, {{2, 9}, {2, 9}}},
};

// An empty fixture, needed only so that TEST_P can fetch each Row with GetParam.
class DifferenceTable : public testing::TestWithParam<Row> {};

TEST_P(DifferenceTable, FindsTheExpectedStretches) {
    const Row& row = GetParam();
    // ScanCall copies the texts into exactly-sized buffers, so a read at or past a length shows up
    // under AddressSanitizer.
    const ScanCall call{Bytes(row.a), Bytes(row.b), row.startA, row.startB, row.syncReach, row.matchReach};
    // Both scans must give the row's result, not merely agree with each other. The second message
    // tells the two failures apart.
    EXPECT_EQ(call.Run(FindDifference), row.expected) << row.what;
    EXPECT_EQ(call.Run(PlainFindDifference), row.expected) << row.what << " (plain scan)";
}

// ValuesIn makes one instance per row, named with the Examples prefix and the row's index.
INSTANTIATE_TEST_SUITE_P(Examples, DifferenceTable, testing::ValuesIn(Rows));

} // namespace
} // namespace lintaro::test
