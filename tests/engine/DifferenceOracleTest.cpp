#include "tests/engine/ScanCall.h"
#include "tests/support/PlainDifference.h"

#include <gtest/gtest.h>

#include <array>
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
