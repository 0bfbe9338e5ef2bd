/*
 * Keeps word-level difference marks in exactly two editor windows. Watch connects to the pair's
 * documents, scroll bars and carets. Each edit restarts a single-shot timer that ends in Refresh,
 * and Refresh rebuilds the alignment and gives each memo its side of every stretch. SelectNext,
 * SelectPrevious and Select walk the stretches, selecting the same stretch in both memos while
 * selectingByProgram is set, so the caret handlers keep the walk's index. Scrolled moves the other
 * window to the position the alignment gives for the scrolled window's top, with followingScroll
 * stopping the echo back. Changes of marks or walk position end by emitting Changed.
 */
#include "ui/DifferenceMarks.h"

#include "ui/Child.h"
#include "ui/Memo.h"

#include <QScrollBar>

#include <utility>
#include <vector>

namespace lintaro {
namespace {

// Typing recomputes the marks once it pauses this long; the alignment itself takes a few milliseconds.
constexpr int PauseMs = 60;
// Lines kept in view below a stretch that the walk selects.
constexpr int ContextLines = 3;

using Kind = AlignedStretch::Kind;

// One window's marks: its side of every stretch; where only the other side has words, an empty mark.
std::vector<TMemo::Mark> MarksOf(const std::vector<AlignedStretch>& stretches, bool firstText) {
    // One mark per stretch, in stretch order, so the n-th mark in each window belongs to the same
    // stretch that Select(n) picks.
    std::vector<TMemo::Mark> marks;
    marks.reserve(stretches.size());
    for (const AlignedStretch& s : stretches) {
        const bool changed = s.kind == Kind::Changed;
        // Only this window's start and length are taken; every kind other than Changed is drawn as
        // OneSideOnly.
        marks.push_back({firstText ? s.startA : s.startB, firstText ? s.lengthA : s.lengthB,
                         changed ? TMemo::MarkKind::Changed : TMemo::MarkKind::OneSideOnly});
    }
    return marks;
}

} // namespace

TDifferenceMarks::TDifferenceMarks(QObject* parent) : QObject(parent) {
    // Single-shot and restarted by every edit, so a burst of typing gives one Refresh PauseMs
    // after its last keystroke rather than one per keystroke.
    pause.setSingleShot(true);
    pause.setInterval(PauseMs);
    connect(&pause, &QTimer::timeout, this, &TDifferenceMarks::Refresh);
}

void TDifferenceMarks::Watch(const QList<TEditForm*>& editors) {
    const bool pair = editors.size() == 2;
    TEditForm* newFirst = pair ? editors[0] : nullptr;
    TEditForm* newSecond = pair ? editors[1] : nullptr;
    // The same pair in the same order changes nothing, not even the walk position; any list whose
    // size is not two leaves both sides null.
    if (newFirst == first && newSecond == second)
        return;
    // Every connection made for the previous pair is dropped before new ones are made, so a
    // replaced window's edits, scrolling and caret moves no longer reach this object.
    for (const QMetaObject::Connection& connection : std::exchange(connections, {}))
        disconnect(connection);
    // The old windows lose their marks; a window already destroyed is null through QPointer and is
    // skipped.
    for (TEditForm* editor : {first.data(), second.data()}) {
        if (editor != nullptr)
            editor->Memo1->SetMarks({});
    }
    first = newFirst;
    second = newSecond;
    selected.reset();
    if (pair) {
        for (TEditForm* editor : {newFirst, newSecond}) {
            TMemo* memo = editor->Memo1;
            // An edit only restarts the pause timer; the alignment is rebuilt when the timer runs
            // out.
            connections << connect(memo->document(), &QTextDocument::contentsChanged, &pause,
                                   qOverload<>(&QTimer::start));
            // The lambda captures its editor so Scrolled knows which side moved.
            connections << connect(memo->verticalScrollBar(), &QScrollBar::valueChanged, this,
                                   [this, editor] { Scrolled(editor); });
            for (auto signal : {&TMemo::selectionChanged, &TMemo::cursorPositionChanged}) {
                // A selection or caret move made by the user ends the walk, so the next step
                // starts again from the caret; moves made inside Select are ignored because
                // selectingByProgram is set then.
                connections << connect(memo, signal, this, [this] {
                    if (!selectingByProgram && selected) {
                        selected.reset();
                        emit Changed();
                    }
                });
            }
        }
    }
    // Runs even without a pair, so Changed is emitted and the status loses its count.
    Refresh();
}

void TDifferenceMarks::SetEnabled(bool on) {
    enabled = on;
    // Refresh leaves alignment empty while disabled, which clears the marks and makes Count return
    // nothing.
    Refresh();
}

void TDifferenceMarks::Refresh() {
    // A pending pause would only repeat this work, so it is cancelled.
    pause.stop();
    alignment.reset();
    // The walk's index points into the old stretches, so it goes with them.
    selected.reset();
    if (first != nullptr && second != nullptr) {
        if (enabled)
            alignment = WordAlignment::Of(first->Memo1->ShownText(), second->Memo1->ShownText());
        // While disabled both windows still get SetMarks, with an empty list, which removes marks
        // from earlier runs.
        const std::vector<AlignedStretch> none;
        const std::vector<AlignedStretch>& stretches = alignment ? alignment->Differences() : none;
        first->Memo1->SetMarks(MarksOf(stretches, true));
        second->Memo1->SetMarks(MarksOf(stretches, false));
    }
    emit Changed();
}

std::optional<int> TDifferenceMarks::Count() const {
    // Nothing while disabled or without a pair; zero when the texts agree, which the status shows
    // as no differences.
    if (!alignment)
        return std::nullopt;
    return static_cast<int>(alignment->Differences().size());
}

std::optional<int> TDifferenceMarks::SelectedNumber(const TEditForm* editor) const {
    if (!selected || (editor != first && editor != second))
        return std::nullopt;
    // The stored index counts from zero and the status from one: index 0 is difference 1. Either
    // window of the pair gets the same number.
    return static_cast<int>(*selected) + 1;
}

bool TDifferenceMarks::SelectNext(const TEditForm* from) {
    if (!alignment || (from != first && from != second))
        return false;
    const std::vector<AlignedStretch>& stretches = alignment->Differences();
    // During a walk the step goes from the last selected index, wherever the caret of `from` is;
    // Select returns false past the last stretch.
    if (selected)
        return Select(*selected + 1);
    const bool firstText = from == first;
    // With no walk under way, the first stretch in list order that starts at or after the
    // selection end on from's side is taken; for example, a caret at 40 with stretches starting at
    // 12 and 55 selects index 1.
    const qsizetype caret = from->Memo1->textCursor().selectionEnd();
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        if ((firstText ? stretches[i].startA : stretches[i].startB) >= caret)
            return Select(i);
    }
    return false;
}

bool TDifferenceMarks::SelectPrevious(const TEditForm* from) {
    if (!alignment || (from != first && from != second))
        return false;
    const std::vector<AlignedStretch>& stretches = alignment->Differences();
    if (selected)
        return *selected > 0 && Select(*selected - 1);
    const bool firstText = from == first;
    const qsizetype caret = from->Memo1->textCursor().selectionStart();
    // Searching from the end takes the last stretch in list order that ends at or before the
    // selection start and also starts before it; the second test skips an empty stretch lying
    // exactly at the caret, such as start 30, length 0 with the caret at 30.
    for (std::size_t i = stretches.size(); i-- > 0;) {
        const AlignedStretch& s = stretches[i];
        if ((firstText ? s.startA + s.lengthA : s.startB + s.lengthB) <= caret &&
            (firstText ? s.startA : s.startB) < caret)
            return Select(i);
    }
    return false;
}

bool TDifferenceMarks::Select(std::size_t index) {
    if (!alignment || index >= alignment->Differences().size())
        return false;
    const AlignedStretch& s = alignment->Differences()[index];
    // Set around both SelectShown calls so the caret handlers from Watch and Scrolled ignore the
    // moves and scrolling that these calls cause.
    selectingByProgram = true;
    // Each window selects its own side of the stretch.
    first->Memo1->SelectShown(s.startA, s.startA + s.lengthA, ContextLines);
    second->Memo1->SelectShown(s.startB, s.startB + s.lengthB, ContextLines);
    selectingByProgram = false;
    selected = index;
    emit Changed();
    return true;
}

void TDifferenceMarks::Scrolled(const TEditForm* scrolled) {
    // Scrolling that a command does to show its selections (F9, the walk) is left as it is.
    if (!scrollTogether || selectingByProgram || followingScroll || !alignment ||
        scrolled->Memo1->SelectingByProgram())
        return;
    // Both flags and the memo's own SelectingByProgram stop following; followingScroll stops the
    // other window's valueChanged from scrolling this one back.
    const bool fromFirst = scrolled == first;
    TEditForm* other = fromFirst ? second : first;
    // The other window is null after it has been destroyed.
    if (other == nullptr)
        return;
    // The top visible position is mapped through the alignment into the other text, which is then
    // scrolled so that position is at its top.
    const qsizetype top = scrolled->Memo1->FirstShownPosition();
    followingScroll = true;
    other->Memo1->ShowAtTop(fromFirst ? alignment->CorrespondingInB(top) : alignment->CorrespondingInA(top));
    followingScroll = false;
}

} // namespace lintaro
