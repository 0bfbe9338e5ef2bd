// The cancellable scan: a flag set while it runs ends a call that would take
// seconds, and a flag set before it gives nothing at once.
#include "tests/engine/ScanCall.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace lintaro::test {
namespace {

using Clock = std::chrono::steady_clock;

std::optional<DifferenceSpans> RunCancellable(const ScanCall& call, const std::atomic<bool>& cancelled) {
    return FindDifference(call.a.data(), static_cast<std::uint16_t>(call.a.size()), call.startA,
                          call.b.data(), static_cast<std::uint16_t>(call.b.size()), call.startB,
                          call.syncReach, call.matchReach, cancelled);
}

// All spaces at reaches of 0 (65536 each): thousands of passes of thousands
// of attempts, seconds of work even though most are answered from memory
// (minutes for the longest texts).
ScanCall LongCall() {
    ScanCall call;
    call.a = Bytes("x" + std::string(6000, ' '));
    call.b = Bytes("y" + std::string(6000, ' '));
    call.syncReach = 0;
    call.matchReach = 0;
    return call;
}

TEST(DifferenceCancel, FlagSetFromAnotherThreadEndsALongCall) {
    const ScanCall call = LongCall();
    std::atomic<bool> cancelled{false};
    Clock::time_point setAt;
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        setAt = Clock::now();
        cancelled = true;
    });
    const std::optional<DifferenceSpans> result = RunCancellable(call, cancelled);
    const Clock::time_point returnedAt = Clock::now();
    canceller.join();
    EXPECT_FALSE(result.has_value()) << "the call ended before the flag was set, or ignored it";
    // Not a speed target: a call that ignored the flag would run on for
    // seconds; one that honours it returns within microseconds.
    EXPECT_LT(returnedAt - setAt, std::chrono::seconds(1));
}

TEST(DifferenceCancel, FlagSetBeforehandGivesNothing) {
    ScanCall equal;
    equal.a = equal.b = Bytes("the same text");
    ScanCall changed;
    changed.a = Bytes("the cat sat on the mat");
    changed.b = Bytes("the dog sat on the mat");
    const std::atomic<bool> cancelled{true};
    for (const ScanCall& call : {equal, changed, LongCall()})
        EXPECT_FALSE(RunCancellable(call, cancelled).has_value());
}

TEST(DifferenceCancel, FlagLeftClearGivesThePlainOverloadsResult) {
    ScanCall changed;
    changed.a = Bytes("the cat sat on the mat today");
    changed.b = Bytes("the dog sat on the mat today");
    const std::atomic<bool> cancelled{false};
    const std::optional<DifferenceSpans> result = RunCancellable(changed, cancelled);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, changed.Run(FindDifference));
    EXPECT_EQ(*result, (DifferenceSpans{{4, 3}, {4, 3}}));
}

} // namespace
} // namespace lintaro::test
