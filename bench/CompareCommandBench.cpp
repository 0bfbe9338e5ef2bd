// The whole Compare command (F9) on two real documents in real editor windows: both texts copied out
// of their controls, the scan, both selections set and scrolled into view. Painting is not included:
// the event loop does not run between presses.
#include "bench/WindowBenchMain.h"
#include "tests/support/RealText.h"
#include "ui/Child.h"
#include "ui/Main.h"
#include "ui/Memo.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

namespace lintaro::bench {
namespace {

// The frame with the GPL-3 text and a copy with 60 word edits, the edited one active (text A).
struct Windows {
    Windows() {
        frame->show();
        original = frame->NewChild();
        original->Memo1->LoadBytes(test::LoadLicenses({"GPL-3"}));
        edited = frame->NewChild();
        edited->Memo1->LoadBytes(test::ReplaceWords(original->Memo1->Text(), 60, 7));
    }

    void Restart() {
        for (TEditForm* editor : {original, edited})
            editor->Memo1->SetSelStart(0);
    }
    bool AtTheEnd() const { return original->Memo1->SelLength() == 0 && edited->Memo1->SelLength() == 0; }

    std::unique_ptr<TFrameForm> frame = std::make_unique<TFrameForm>();
    TEditForm* original = nullptr;
    TEditForm* edited = nullptr;
};

Windows& TheWindows() {
    static Windows windows;
    return windows;
}

// One F9 press; after the last difference the walk starts again at the top.
void PressF9(benchmark::State& state) {
    Windows& windows = TheWindows();
    windows.Restart();
    int presses = 0;
    int walks = 0;
    for (auto _ : state) {
        windows.edited->Compare();
        ++presses;
        if (windows.AtTheEnd()) {
            windows.Restart();
            ++walks;
        }
    }
    state.counters["pressesPerWalk"] = walks > 0 ? static_cast<double>(presses) / walks : 0;
}

// The first press after an edit, which encodes the edited text anew.
void PressF9AfterAnEdit(benchmark::State& state) {
    Windows& windows = TheWindows();
    windows.Restart();
    TMemo& memo = *windows.edited->Memo1;
    for (auto _ : state) {
        state.PauseTiming();
        QTextCursor cursor(memo.document());
        cursor.insertText(QStringLiteral("x"));
        cursor.deletePreviousChar();
        windows.Restart();
        state.ResumeTiming();
        windows.edited->Compare();
    }
}

BENCHMARK(PressF9)->Unit(benchmark::kMillisecond);
BENCHMARK(PressF9AfterAnEdit)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lintaro::bench

int main(int argc, char** argv) {
    return lintaro::bench::RunWindowBenchmarks(argc, argv, &lintaro::bench::TheWindows);
}
