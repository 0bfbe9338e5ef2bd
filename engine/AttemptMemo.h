#pragma once

#include "engine/Attempt.h"

namespace lintaro::detail {

// The attempts of one scan, remembering what the long ones that failed did.
// The passes try neighbouring starts again and again, so two rules let most
// repeats be answered instead of walked again:
//
// - Along a diagonal: an attempt's path depends only on where it stands, and
//   one that fails counts fewer than the match reach. So an attempt from any
//   start on the diagonal (y - x) an earlier failed one began on, between that
//   one's start and where it first left the diagonal, walks the same path from
//   there, counts fewer still, and ends the same way having passed the same
//   bytes over. This answers the attempts along long runs of spaces.
// - By content: an attempt from the same y as an earlier failed one, with the
//   same bytes of A's as far as that one's end depended on them, takes the
//   same steps. This answers the passes over a text that repeats itself.
//
// Each rule keeps one slot per diagonal or per y and A's first bytes (the
// latest attempt wins). The slots are cleared and used only once a scan has
// walked enough, in long attempts, that they cost little beside it. An
// attempt answered by one rule is kept under both. About 95 KB with the
// texts' indexes, on the stack.
class AttemptMemo {
public:
    AttemptMemo(Text A, Text B, std::uint16_t matchReach)
        : textA(A), textB(B), count(matchReach == 0 ? 65536u : matchReach), indexA(A), indexB(B) {}
    AttemptMemo(const AttemptMemo&) = delete;
    AttemptMemo& operator=(const AttemptMemo&) = delete;

    // The attempt from (x, y), as RunAttempt. Inline while the slots are
    // off, as for real text, where the passes make millions of short ones.
    AttemptEnd Run(std::uint16_t& x, std::uint16_t& y) {
        if (on)
            return RunRemembering(x, y);
        AttemptPath path{};
        const AttemptEnd end = RunAttempt(textA, x, textB, y, count, path, indexA, indexB);
        if (end != AttemptEnd::Resynchronised) {
            windowWork += path.work;
            ++windowAttempts;
            if (windowWork >= WorkBeforeMemo)
                CheckWindow();
        }
        return end;
    }

private:
    static constexpr std::uint32_t DiagonalSlots = 2048;
    static constexpr std::uint32_t ContentSlots = 4096;
    // The slots are cleared and used once attempts have read this many
    // bytes, at least ShortestAverage each on average since the last check:
    // otherwise they cost more than they save.
    static constexpr std::uint32_t WorkBeforeMemo = 1u << 16;
    static constexpr std::uint32_t ShortestAverage = 16;
    // Attempts shorter than this (bytes read) are cheaper walked than compared.
    static constexpr std::uint32_t WorkWorthRemembering = 32;

    // What a failed attempt from (start, y) did, as both rules need it.
    struct Memory {
        std::uint16_t key;     // the diagonal (as 16 bits) or y
        std::uint16_t start;   // x
        std::uint16_t left;    // A's offset where it left its diagonal
        std::uint16_t readA;   // A's bytes its end depends on (AttemptPath::readA)
        std::uint16_t passedA; // bytes it passed over
        std::uint16_t passedB;
        AttemptEnd end;
    };

    // What an earlier attempt says about the one from (x, y), as if that one
    // had been walked; false when none says anything.
    AttemptEnd RunRemembering(std::uint16_t& x, std::uint16_t& y);
    // Switches the slots on when the attempts since the last check were long.
    void CheckWindow();
    bool Recall(std::uint16_t x, std::uint16_t y, std::uint32_t contentSlot, Memory& memory) const;
    // Keeps the attempt from (memory.start, y) under both rules.
    void Remember(Memory memory, std::uint16_t y, std::uint32_t contentSlot);
    std::uint32_t ContentSlot(std::uint16_t x, std::uint16_t y) const;

    Text textA;
    Text textB;
    std::uint32_t count;
    std::uint32_t windowWork = 0;
    std::uint32_t windowAttempts = 0;
    bool on = false;
    TextIndex indexA;
    TextIndex indexB;
    Memory diagonals[DiagonalSlots];
    Memory contents[ContentSlots];
};

} // namespace lintaro::detail
