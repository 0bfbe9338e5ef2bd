// Feeds arbitrary texts, starts and reaches to the difference scan and checks
// its promises: each span lies inside its text and starts at or after its
// start offset, and the result equals that of the plain step-by-step scan and
// of the cancellable overload left uncancelled.
// Texts live in exactly-sized heap buffers so that AddressSanitizer reports
// any read at or past a length.
#include "engine/Difference.h"
#include "tests/support/PlainDifference.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

std::uint16_t Read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void Check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Header: split point, two starts, two reaches (10 bytes); the rest is A then B.
    if (size < 10 || size - 10 > 32766 * 2)
        return 0;
    const std::size_t body = size - 10;
    const std::size_t lengthA = Read16(data) % (body + 1);
    const std::size_t lengthB = body - lengthA;
    if (lengthA > 32766 || lengthB > 32766)
        return 0;
    const auto startA = static_cast<std::uint16_t>(Read16(data + 2) % (lengthA + 1));
    const auto startB = static_cast<std::uint16_t>(Read16(data + 4) % (lengthB + 1));
    // Small reaches keep the plain scan fast enough for fuzzing; 0 (65536) only on short texts.
    auto sync = static_cast<std::uint16_t>(Read16(data + 6) % 64);
    const auto match = static_cast<std::uint16_t>(Read16(data + 8) % 24);
    if (sync == 0 && lengthA + lengthB > 600)
        sync = 1;

    auto a = std::make_unique<std::uint8_t[]>(lengthA);
    auto b = std::make_unique<std::uint8_t[]>(lengthB);
    std::memcpy(a.get(), data + 10, lengthA);
    std::memcpy(b.get(), data + 10 + lengthA, lengthB);

    const auto la = static_cast<std::uint16_t>(lengthA);
    const auto lb = static_cast<std::uint16_t>(lengthB);
    const lintaro::DifferenceSpans got =
        lintaro::FindDifference(a.get(), la, startA, b.get(), lb, startB, sync, match);
    Check(got.spanA.start >= startA && got.spanA.start + got.spanA.length <= la);
    Check(got.spanB.start >= startB && got.spanB.start + got.spanB.length <= lb);

    // The cancellable overload, never cancelled, gives the same.
    const std::atomic<bool> notCancelled{false};
    const std::optional<lintaro::DifferenceSpans> cancellable =
        lintaro::FindDifference(a.get(), la, startA, b.get(), lb, startB, sync, match, notCancelled);
    Check(cancellable.has_value());
    Check(cancellable->spanA.start == got.spanA.start && cancellable->spanA.length == got.spanA.length);
    Check(cancellable->spanB.start == got.spanB.start && cancellable->spanB.length == got.spanB.length);

    const lintaro::DifferenceSpans plain =
        lintaro::test::PlainFindDifference(a.get(), la, startA, b.get(), lb, startB, sync, match);
    Check(got.spanA.start == plain.spanA.start && got.spanA.length == plain.spanA.length);
    Check(got.spanB.start == plain.spanB.start && got.spanB.length == plain.spanB.length);
    return 0;
}
