// The difference marks in real editor windows on two real 32 KB documents (the GPL-3 text against a
// copy with 60 word edits and re-flowed paragraphs): a key typed and the window painted, with the marks
// on and off; the marks computed anew for both windows once typing pauses; and the memory they hold.
#include "bench/WindowBenchMain.h"
#include "tests/support/RealText.h"
#include "ui/Child.h"
#include "ui/DifferenceMarks.h"
#include "ui/Main.h"
#include "ui/Memo.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QTest>

#include <malloc.h>

#include <memory>

namespace lintaro::bench {
namespace {

struct Windows {
    static constexpr std::size_t Size = 32000;

    Windows() {
        frame->resize(1280, 1024);
        frame->show();
        original = frame->NewChild();
        // Room for the letter typed: a full document refuses it (with a message box).
        original->Memo1->LoadBytes(test::LoadLicenses({"GPL-3"}, Size));
        edited = frame->NewChild();
        edited->Memo1->LoadBytes(
            test::Reflow(test::ReplaceWords(original->Memo1->Text(), 60, 7, Size), 60, Size));
        frame->DifferenceMarks->Refresh();
    }

    std::unique_ptr<TFrameForm> frame = std::make_unique<TFrameForm>();
    TEditForm* original = nullptr;
    TEditForm* edited = nullptr;
};

Windows& TheWindows() {
    static Windows windows;
    return windows;
}

// A letter typed into the middle of the edited text and the window painted at once; then taken back
// (untimed), so that every round types into the same text.
void TypeAndPaint(benchmark::State& state, bool marks) {
    Windows& windows = TheWindows();
    if (windows.frame->EditorMenu1.MarkDifferences1->isChecked() != marks)
        windows.frame->EditorMenu1.MarkDifferences1->trigger();
    TMemo& memo = *windows.edited->Memo1;
    memo.setFocus();
    QTextCursor middle(memo.document());
    middle.setPosition(memo.document()->characterCount() / 2);
    memo.setTextCursor(middle);
    for (auto _ : state) {
        QTest::keyClick(&memo, Qt::Key_X);
        memo.viewport()->repaint();
        state.PauseTiming();
        QTest::keyClick(&memo, Qt::Key_Backspace);
        state.ResumeTiming();
    }
    state.counters["marks"] = static_cast<double>(memo.Marks().size());
}

void TypeAndPaintWithMarks(benchmark::State& state) {
    TypeAndPaint(state, true);
}
void TypeAndPaintWithoutMarks(benchmark::State& state) {
    TypeAndPaint(state, false);
}

// What runs once typing pauses: both texts aligned word by word and both windows' marks set; and the
// heap that the marks keep once set.
void MarksAfterAPause(benchmark::State& state) {
    Windows& windows = TheWindows();
    if (!windows.frame->EditorMenu1.MarkDifferences1->isChecked())
        windows.frame->EditorMenu1.MarkDifferences1->trigger();
    for (auto _ : state)
        windows.frame->DifferenceMarks->Refresh();
    windows.frame->EditorMenu1.MarkDifferences1->trigger(); // off: no alignment, no marks
    const std::size_t without = mallinfo2().uordblks;
    windows.frame->EditorMenu1.MarkDifferences1->trigger();
    const std::size_t with = mallinfo2().uordblks;
    state.counters["heldKiB"] = (static_cast<double>(with) - static_cast<double>(without)) / 1024;
    state.counters["differences"] = windows.frame->DifferenceMarks->Count().value_or(-1);
}

BENCHMARK(TypeAndPaintWithMarks)->Unit(benchmark::kMillisecond);
BENCHMARK(TypeAndPaintWithoutMarks)->Unit(benchmark::kMillisecond);
BENCHMARK(MarksAfterAPause)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lintaro::bench

int main(int argc, char** argv) {
    return lintaro::bench::RunWindowBenchmarks(argc, argv, &lintaro::bench::TheWindows);
}
