#include "tests/engine/ScanCall.h"
#include "tests/support/PlainDifference.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <optional>
#include <random>

namespace lintaro::test {
namespace {

// Random texts over a small alphabet rich in the bytes with a role (space, CR,
// LF, CR LF), so that equal runs, passed-over bytes and resynchronisations are
// all frequent.
class TextMaker {
public:
    explicit TextMaker(std::uint32_t seed) : random_(seed) {}

    std::vector<std::uint8_t> Text(std::size_t maxLength) {
        static constexpr std::array<const char*, 8> Pieces = {"a", "b", "c", " ", "\r\n", "\r", "\n", "ab "};
        const std::size_t length = Below(maxLength + 1);
        std::string text;
        while (text.size() < length)
            text += Pieces[Below(Pieces.size())];
        text.resize(length);
        return Bytes(text);
    }

    // Runs of one piece each, as the worst inputs are made of: long runs of
    // spaces, of line breaks, of spaces against line breaks, of one letter,
    // of a short line.
    std::vector<std::uint8_t> Runs(std::size_t maxLength) {
        static constexpr std::array<const char*, 10> Pieces = {" ",         "\r\n", " \r\n", "a", "a ",
                                                               "ab cd\r\n", "\r",   "\n",    "b", "  \r\n"};
        const std::size_t length = Below(maxLength + 1);
        std::string text;
        while (text.size() < length) {
            const char* piece = Pieces[Below(Pieces.size())];
            const std::size_t most = Below(3) == 0 ? 8 : Below(2) == 0 ? 300 : 1500;
            for (std::size_t n = 1 + Below(most); n > 0; --n)
                text += piece;
        }
        text.resize(length);
        return Bytes(text);
    }

    // Layout only, now and then a letter: spaces with line breaks among them
    // as sparse or as dense as chance has it, so that long runs of spaces
    // meet long runs of layout.
    std::vector<std::uint8_t> Layout(std::size_t maxLength) {
        static constexpr std::array<std::size_t, 4> BreakEvery = {0, 3, 40, 700};
        const std::size_t breakEvery = BreakEvery[Below(BreakEvery.size())];
        const bool letters = Below(2) == 0;
        const std::size_t length = Below(maxLength + 1);
        std::string text;
        while (text.size() < length) {
            if (breakEvery != 0 && Below(breakEvery) == 0)
                text += Below(8) == 0 ? "\n" : "\r\n";
            else if (letters && Below(500) == 0)
                text += 'a';
            else
                text += ' ';
        }
        text.resize(length);
        return Bytes(text);
    }

    // A short unit said over and over, every so often with one byte changed:
    // the passes meet the same bytes again and again, and attempts run up to
    // the change before they fail.
    std::vector<std::uint8_t> Repeating(std::size_t maxLength) {
        static constexpr std::array<char, 6> Alphabet = {'a', 'a', ' ', ' ', 'b', '\r'};
        std::string unit;
        for (std::size_t n = 1 + Below(5); n > 0; --n)
            unit += Alphabet[Below(Alphabet.size())];
        if (Below(2) == 0)
            unit += "\r\n";
        const std::size_t every = 1 + Below(40);
        const std::size_t length = Below(maxLength + 1);
        std::string text;
        for (std::size_t n = 1; text.size() < length; ++n) {
            text += unit;
            if (n % every == 0)
                text.back() = 'c';
        }
        text.resize(length);
        return Bytes(text);
    }

    // B as an edited copy of A, so that the texts agree for long stretches.
    std::vector<std::uint8_t> EditedCopy(const std::vector<std::uint8_t>& a, std::size_t maxLength) {
        std::vector<std::uint8_t> b = a;
        const std::size_t edits = Below(4);
        for (std::size_t e = 0; e < edits && !b.empty(); ++e) {
            const std::size_t at = Below(b.size());
            const std::vector<std::uint8_t> piece = Text(6);
            b.erase(b.begin() + static_cast<std::ptrdiff_t>(at),
                    b.begin() + static_cast<std::ptrdiff_t>(std::min(b.size(), at + Below(6))));
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), piece.begin(), piece.end());
        }
        if (b.size() > maxLength)
            b.resize(maxLength);
        return b;
    }

    std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

private:
    std::mt19937 random_;
};

constexpr std::array<std::uint16_t, 8> Reaches = {0, 1, 2, 3, 10, 400, 1000, 65535};

void ExpectSameAsPlain(const ScanCall& call) {
    ASSERT_EQ(call.Run(FindDifference), call.Run(PlainFindDifference))
        << "startA " << call.startA << " startB " << call.startB << " sync " << call.syncReach << " match "
        << call.matchReach << " lengths " << call.a.size() << "/" << call.b.size();
}

TEST(DifferenceOracle, AgreesWithPlainScanOnRandomTexts) {
    TextMaker maker(20261212);
    for (int round = 0; round < 40000; ++round) {
        ScanCall call;
        const std::size_t maxLength = round % 100 == 0 ? 2000 : 120;
        call.a = maker.Text(maxLength);
        call.b = maker.Below(2) == 0 ? maker.EditedCopy(call.a, maxLength) : maker.Text(maxLength);
        call.startA = static_cast<std::uint16_t>(maker.Below(call.a.size() + 1));
        call.startB = static_cast<std::uint16_t>(maker.Below(call.b.size() + 1));
        if (maker.Below(3) == 0)
            call.startA = call.startB = 0;
        call.syncReach = Reaches[maker.Below(Reaches.size())];
        call.matchReach = Reaches[maker.Below(Reaches.size())];
        ExpectSameAsPlain(call);
    }
}

// Texts of long runs and repeats, where attempts go a long way without
// counting and the passes meet the same paths and the same bytes again: the
// blocks, the memory of attempts and the cancellable overload must all give
// the plain scan's result.
TEST(DifferenceOracle, AgreesWithPlainScanOnRunsAndRepeats) {
    TextMaker maker(31337);
    constexpr std::array<std::uint16_t, 7> SyncReaches = {1, 4, 10, 60, 200, 0, 400};
    constexpr std::array<std::uint16_t, 7> MatchReaches = {0, 1, 4, 10, 30, 100, 65535};
    const std::atomic<bool> notCancelled{false};
    for (int round = 0; round < 3000; ++round) {
        ScanCall call;
        const std::size_t maxLength = round % 5 == 0 ? 4000 : 600;
        const auto make = [&](std::size_t kind) {
            switch (kind) {
            case 0:
                return maker.Runs(maxLength);
            case 1:
                return maker.Repeating(maxLength);
            case 2:
                return maker.Layout(maxLength);
            default:
                return maker.Text(maxLength);
            }
        };
        // A prefix that differs, so that the scan looks for agreement at once.
        call.a = make(maker.Below(4));
        call.b = maker.Below(3) == 0 ? maker.EditedCopy(call.a, maxLength) : make(maker.Below(4));
        // Now and then both go on with the same text, where the scan agrees
        // again only if it passes the layout before exactly.
        if (maker.Below(4) == 0) {
            const std::vector<std::uint8_t> tail = maker.Text(200);
            call.a.insert(call.a.end(), tail.begin(), tail.end());
            call.b.insert(call.b.end(), tail.begin(), tail.end());
        }
        call.a.insert(call.a.begin(), 'x');
        call.b.insert(call.b.begin(), 'y');
        if (maker.Below(4) == 0) {
            call.startA = static_cast<std::uint16_t>(maker.Below(call.a.size() + 1));
            call.startB = static_cast<std::uint16_t>(maker.Below(call.b.size() + 1));
        }
        call.syncReach = SyncReaches[maker.Below(SyncReaches.size())];
        // A reach of 0 (65536) only on short texts: the plain scan's cost grows with its square.
        if (call.syncReach == 0 && call.a.size() + call.b.size() > 800)
            call.syncReach = 400;
        call.matchReach = MatchReaches[maker.Below(MatchReaches.size())];
        ExpectSameAsPlain(call);
        const std::optional<DifferenceSpans> cancellable =
            FindDifference(call.a.data(), static_cast<std::uint16_t>(call.a.size()), call.startA,
                           call.b.data(), static_cast<std::uint16_t>(call.b.size()), call.startB,
                           call.syncReach, call.matchReach, notCancelled);
        ASSERT_TRUE(cancellable.has_value()) << "round " << round;
        ASSERT_EQ(*cancellable, call.Run(FindDifference)) << "round " << round;
    }
}

// Long texts where many starts are promising: every reach pair, both a sparse
// and a dense alphabet.
TEST(DifferenceOracle, AgreesWithPlainScanOnLongTexts) {
    TextMaker maker(7);
    for (const std::uint16_t sync :
         {std::uint16_t{1}, std::uint16_t{3}, std::uint16_t{10}, std::uint16_t{400}}) {
        for (const std::uint16_t match : Reaches) {
            ScanCall call;
            call.a = maker.Text(3000);
            call.b = maker.EditedCopy(call.a, 3000);
            call.syncReach = sync;
            call.matchReach = match;
            ExpectSameAsPlain(call);
        }
    }
}

} // namespace
} // namespace lintaro::test
