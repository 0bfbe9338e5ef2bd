/*
 * Checks ParseProfileInteger against a table of texts, each paired with the 32-bit value it must
 * give or with nothing when the text is no number. Each case is one parameter of a
 * value-parameterized test, and the printer below shows its text and expectation when a case
 * fails.
 */
#include "settings/ProfileInteger.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

struct IntegerCase {
    std::string text;
    std::optional<std::int32_t> expected; // nothing: the key's default applies
};

// Used by the test framework for a failing case, so the report shows the exact text and whether a
// value or the default was expected.
std::ostream& operator<<(std::ostream& out, const IntegerCase& c) {
    out << '"' << c.text << "\" -> ";
    return c.expected ? out << *c.expected : out << "default";
}

class ProfileIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ProfileIntegerTest, ConvertsWholeText) {
    EXPECT_EQ(lintaro::ParseProfileInteger(GetParam().text), GetParam().expected);
}

// The empty optional, named so that the table reads as a list of which texts are rejected.
const std::optional<std::int32_t> NotANumber;

// Hexadecimal wraps to 32 bits: "$FFFFFFFF" gives -1, and negating that gives 1. Only the first
// 255 characters are read: 254 spaces then "12" leave 254 spaces and "1", which gives 1, while 256
// spaces then "1" leave no digit at all.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileIntegerTest,
    ::testing::Values(
        // Decimal, with sign and leading spaces.
        IntegerCase{"400", 400}, IntegerCase{"0", 0}, IntegerCase{"-0", 0}, IntegerCase{"+5", 5},
        IntegerCase{"-1", -1}, IntegerCase{"   42", 42}, IntegerCase{"007", 7}, IntegerCase{"70000", 70000},
        IntegerCase{"2147483647", 2147483647}, IntegerCase{"-2147483648", -2147483647 - 1},
        IntegerCase{"2147483648", NotANumber}, IntegerCase{"-2147483649", NotANumber},
        IntegerCase{"99999999999999999999", NotANumber},
        // Hexadecimal: "$", or "0x"/"0X" only as the very first two characters.
        IntegerCase{"$190", 400}, IntegerCase{"0x190", 400}, IntegerCase{"0X190", 400},
        IntegerCase{"$ff", 255}, IntegerCase{"+$10", 16}, IntegerCase{"-$10", -16}, IntegerCase{"  $10", 16},
        IntegerCase{"$FFFFFFFF", -1}, IntegerCase{"$80000000", -2147483647 - 1},
        IntegerCase{"$000000000FF", 255}, IntegerCase{"-$FFFFFFFF", 1}, IntegerCase{"$100000000", NotANumber},
        IntegerCase{"  0x10", NotANumber}, IntegerCase{"-0x10", NotANumber}, IntegerCase{"0x", NotANumber},
        IntegerCase{"$", NotANumber}, IntegerCase{"$G", NotANumber}, IntegerCase{"0x-5", NotANumber},
        // Anything else anywhere, or no digit at all.
        IntegerCase{"", NotANumber}, IntegerCase{"   ", NotANumber}, IntegerCase{"abc", NotANumber},
        IntegerCase{"400abc", NotANumber}, IntegerCase{"400 ", NotANumber}, IntegerCase{"\t400", NotANumber},
        IntegerCase{"4 00", NotANumber}, IntegerCase{"+", NotANumber}, IntegerCase{"-", NotANumber},
        IntegerCase{"+-5", NotANumber}, IntegerCase{"- 5", NotANumber}, IntegerCase{"1e3", NotANumber},
        IntegerCase{"12.0", NotANumber}, IntegerCase{std::string("4\0", 2), NotANumber},
        // Only the first 255 characters count.
        IntegerCase{std::string(254, ' ') + "12", 1}, IntegerCase{std::string(255, '0') + "x", 0},
        IntegerCase{std::string(256, ' ') + "1", NotANumber}));

} // namespace
