// Where Compare starts in a window's text, and the overflow checks that refuse texts too long to scan.
#include "engine/CompareStart.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace lintaro {
namespace {

// "start N", or the kind and message of the error.
std::string Outcome(std::size_t selStart, std::size_t selLength, std::size_t textLength) {
    // Only the two error kinds are caught; any other exception leaves Outcome and fails the test.
    try {
        return "start " + std::to_string(CompareStart(selStart, selLength, textLength));
    } catch (const std::overflow_error& error) {
        return std::string("overflow_error: ") + error.what();
    } catch (const std::range_error& error) {
        return std::string("range_error: ") + error.what();
    }
}

struct StartCase {
    const char* what;
    std::size_t selStart;
    std::size_t selLength;
    std::size_t textLength;
    const char* outcome;
};

TEST(CompareStart, EndOfSelectionOrTheError) {
    // The exact message is part of the expected outcome.
    const char* overflow = "overflow_error: Integer overflow";
    const char* range = "range_error: Range check error";
    // By these cases, a text of 32767 bytes is an overflow_error and from 32768 a range_error. A
    // selection end above 32767, or a wrapping one, gives overflow_error instead, as when 32760
    // plus 8 makes 32768.
    const StartCase cases[] = {
        {"fresh window", 0, 0, 100, "start 0"},
        {"caret", 7, 0, 100, "start 7"},
        {"selection", 7, 5, 100, "start 12"},
        {"selection to the end", 90, 10, 100, "start 100"},
        {"empty text", 0, 0, 0, "start 0"},
        {"longest text, caret at its end", 32766, 0, 32766, "start 32766"},
        {"32767 bytes", 0, 0, 32767, overflow},
        {"32767 bytes, all selected", 0, 32767, 32767, overflow},
        {"32768 bytes", 0, 0, 32768, range},
        {"65535 bytes (reads as -1 in 16 bits)", 0, 0, 65535, range},
        {"65536 bytes (reads as 0 in 16 bits)", 0, 0, 65536, range},
        {"longer text, selection ending at 32767", 32760, 7, 40000, range},
        {"longer text, selection past 32767", 32760, 8, 40000, overflow},
        {"longer text, caret past 32767", 32768, 0, 40000, overflow},
        {"selection length that would wrap", 1, SIZE_MAX, 40000, overflow},
    };
    // The case name is shown on failure, since several cases share one outcome.
    for (const StartCase& c : cases)
        EXPECT_EQ(Outcome(c.selStart, c.selLength, c.textLength), c.outcome) << c.what;
}

} // namespace
} // namespace lintaro
