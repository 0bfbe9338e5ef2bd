// The word alignment of two documents of the size the editor allows, with the heap it needs: every
// allocation of the process is counted, and each benchmark reports the peak reached while aligning
// (above what was held before) and what the finished alignment keeps.
#include "document/TextCodec.h"
#include "document/WordAlignment.h"
#include "tests/support/RealText.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>

namespace {

// Every block starts with a header that holds its size, so that a delete knows what it frees.
constexpr std::size_t Header = alignof(std::max_align_t);
std::atomic<std::size_t> heldBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* Allocate(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + Header));
    if (!block)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    const std::size_t held = heldBytes += size;
    std::size_t peak = peakBytes.load();
    while (held > peak && !peakBytes.compare_exchange_weak(peak, held)) {
    }
    return block + Header;
}

void Free(void* pointer) noexcept {
    if (!pointer)
        return;
    auto* block = static_cast<unsigned char*>(pointer) - Header;
    heldBytes -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* pointer) noexcept {
    Free(pointer);
}
void operator delete[](void* pointer) noexcept {
    Free(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    Free(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    Free(pointer);
}

namespace lintaro::bench {
namespace {

struct TextPair {
    QString a;
    QString b;
};

QString Shown(const std::string& bytes) {
    return DecodeText(bytes, ChooseEncoding(bytes));
}

// 32 KB of words drawn from a handful: no word occurs once, so nothing anchors a large stretch.
std::string FewWords(std::uint32_t seed) {
    const char* words[] = {"the ", "a ", "of ", "and "};
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < 32000)
        text += words[random() % 4];
    return text;
}

// The words of `text` in reverse order: every word that occurs once in each text is in the opposite
// order, so each round of anchoring finds a chain of one and cuts off little.
std::string Reversed(const std::string& text) {
    std::string reversed;
    std::size_t end = text.size();
    while (end > 0) {
        const std::size_t space = text.find_last_of(" \r\n", end - 1);
        const std::size_t start = space == std::string::npos ? 0 : space + 1;
        if (start < end)
            reversed.append(text, start, end - start).append(" ");
        end = start == 0 ? 0 : start - 1;
    }
    return reversed;
}

struct Documents {
    std::string gpl3 = test::LoadLicenses({"GPL-3"});
    // (a) 60 words edited, each edited paragraph filled anew, then every paragraph wrapped at 60.
    TextPair edited{Shown(gpl3), Shown(test::Reflow(test::ReplaceWords(gpl3, 60, 1), 60))};
    // (b) two versions of a license.
    TextPair versions{Shown(test::LoadLicenses({"LGPL-2"})), Shown(test::LoadLicenses({"LGPL-2.1"}))};
    // (c) texts that share their language but not their wording.
    TextPair unrelated{Shown(gpl3), Shown(test::LoadLicenses({"Apache-2.0", "MPL-1.1"}))};
    // The worst case for the anchors: unrelated texts of four repeated words.
    TextPair fewWords{Shown(FewWords(1)), Shown(FewWords(2))};
    // The worst case for the anchors' order: the same words, back to front.
    TextPair reversed{Shown(gpl3), Shown(Reversed(gpl3))};
};

const Documents& Docs() {
    static const Documents docs;
    return docs;
}

void Align(benchmark::State& state, const TextPair Documents::*pair) {
    const TextPair& texts = Docs().*pair;
    std::size_t marks = 0;
    for (auto _ : state) {
        const WordAlignment alignment = WordAlignment::Of(texts.a, texts.b);
        marks = alignment.Differences().size();
        benchmark::DoNotOptimize(alignment);
    }
    // One more, measured.
    const std::size_t before = heldBytes;
    peakBytes = before;
    const WordAlignment alignment = WordAlignment::Of(texts.a, texts.b);
    state.counters["peak_KiB"] = static_cast<double>(peakBytes - before) / 1024;
    state.counters["kept_KiB"] = static_cast<double>(heldBytes - before) / 1024;
    state.counters["marks"] = static_cast<double>(marks);
    state.counters["KB_A"] = static_cast<double>(texts.a.size()) / 1000;
    state.counters["KB_B"] = static_cast<double>(texts.b.size()) / 1000;
}

BENCHMARK_CAPTURE(Align, EditedGpl3, &Documents::edited)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Align, Lgpl2AgainstLgpl21, &Documents::versions)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Align, UnrelatedLicenses, &Documents::unrelated)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Align, FourRepeatedWords, &Documents::fewWords)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Align, WordsBackToFront, &Documents::reversed)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lintaro::bench

BENCHMARK_MAIN();
