#include "engine/AttemptMemo.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace lintaro::detail {
namespace {

std::uint16_t Diagonal(std::uint16_t x, std::uint16_t y) {
    return static_cast<std::uint16_t>(y - x);
}

// Whether the `length` bytes from a and from b are the same: the last ones
// first, since stretches that differ, as a run that starts one byte later,
// mostly differ at the end.
bool SameBytes(const std::uint8_t* a, const std::uint8_t* b, std::uint32_t length) {
    const std::uint32_t last = length < 8 ? length : 8;
    return std::memcmp(a + length - last, b + length - last, last) == 0 &&
           std::memcmp(a, b, length - last) == 0;
}

} // namespace

std::uint32_t AttemptMemo::ContentSlot(std::uint16_t x, std::uint16_t y) const {
    // A's first bytes tell apart the passes over a text that repeats itself.
    std::uint64_t first = 0;
    if (std::uint32_t{x} + 8 <= textA.length) {
        std::memcpy(&first, textA.bytes + x, 8);
    } else {
        for (std::uint32_t k = x; k < textA.length; ++k)
            first = first << 8 | textA.bytes[k];
    }
    // Mixed as in MurmurHash3's finaliser, so that every input bit moves the slot.
    std::uint64_t hash = first ^ (std::uint64_t{y} * 0x9E3779B97F4A7C15u);
    hash = (hash ^ (hash >> 33)) * 0xFF51AFD7ED558CCDu;
    hash = (hash ^ (hash >> 33)) * 0xC4CEB9FE1A85EC53u;
    return static_cast<std::uint32_t>(hash >> 33) % ContentSlots;
}

bool AttemptMemo::Recall(std::uint16_t x, std::uint16_t y, std::uint32_t contentSlot, Memory& memory) const {
    const Memory& along = diagonals[Diagonal(x, y) % DiagonalSlots];
    if (along.key == Diagonal(x, y) && along.start <= x && x <= along.left) {
        // The same path from x on: it reads fewer of A's bytes.
        memory = along;
        if (memory.readA != 0)
            memory.readA = static_cast<std::uint16_t>(memory.readA - (x - along.start));
        memory.start = x;
        return true;
    }
    const Memory& same = contents[contentSlot];
    if (same.key == y && same.readA != 0 && std::uint32_t{x} + same.readA <= textA.length &&
        SameBytes(textA.bytes + x, textA.bytes + same.start, same.readA)) {
        // The same steps, moved along A.
        memory = same;
        memory.left = static_cast<std::uint16_t>(same.left + (x - same.start));
        memory.start = x;
        return true;
    }
    return false;
}

void AttemptMemo::Remember(Memory memory, std::uint16_t y, std::uint32_t contentSlot) {
    memory.key = Diagonal(memory.start, y);
    diagonals[memory.key % DiagonalSlots] = memory;
    if (memory.readA != 0) {
        memory.key = y;
        contents[contentSlot] = memory;
    }
}

void AttemptMemo::CheckWindow() {
    // Real text has short attempts.
    const bool longAttempts = windowWork >= windowAttempts * ShortestAverage;
    windowWork = 0;
    windowAttempts = 0;
    if (!longAttempts)
        return;
    on = true;
    // No slot answers for any start until it is filled: a diagonal slot
    // leaves its diagonal before it starts, a content slot compares nothing.
    std::fill(std::begin(diagonals), std::end(diagonals), Memory{0, 1, 0, 0, 0, 0, AttemptEnd::Failed});
    std::fill(std::begin(contents), std::end(contents), Memory{0, 0, 0, 0, 0, 0, AttemptEnd::Failed});
}

AttemptEnd AttemptMemo::RunRemembering(std::uint16_t& x, std::uint16_t& y) {
    Memory memory{};
    const std::uint32_t contentSlot = ContentSlot(x, y);
    if (Recall(x, y, contentSlot, memory)) {
        Remember(memory, y, contentSlot);
        x = static_cast<std::uint16_t>(x + memory.passedA);
        y = static_cast<std::uint16_t>(y + memory.passedB);
        return memory.end;
    }
    const std::uint16_t startX = x;
    const std::uint16_t startY = y;
    AttemptPath path{};
    const AttemptEnd end = RunAttempt(textA, x, textB, y, count, path, indexA, indexB);
    if (end != AttemptEnd::Resynchronised && path.work >= WorkWorthRemembering)
        Remember({0, startX, path.leftStart, path.readA, static_cast<std::uint16_t>(x - startX),
                  static_cast<std::uint16_t>(y - startY), end},
                 startY, contentSlot);
    return end;
}

} // namespace lintaro::detail
