#pragma once

#include "document/WordAlignment.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <optional>

namespace lintaro {

class TEditForm;
class TMemo;

// The marks of every difference between the two editor windows' texts, word by word with layout aside,
// kept up to date while exactly two windows are open: recomputed when typing pauses and whenever a window
// opens, closes or is loaded. Walks the marks in both windows at once, scrolls one window along with the
// other, and says where the user is.
class TDifferenceMarks : public QObject {
    Q_OBJECT
public:
    explicit TDifferenceMarks(QObject* parent = nullptr);

    // The editor windows now open (in any order); marks exist only while there are exactly two.
    void Watch(const QList<TEditForm*>& editors);

    bool Enabled() const { return enabled; }
    void SetEnabled(bool on);
    bool ScrollTogether() const { return scrollTogether; }
    void SetScrollTogether(bool on) { scrollTogether = on; }

    // Selects the next (or previous) marked stretch after (before) the selection of `from`, one of the
    // two windows, in both windows at once. False when there is none that way.
    bool SelectNext(const TEditForm* from);
    bool SelectPrevious(const TEditForm* from);

    // The number of marked differences, or nothing when there are no marks.
    std::optional<int> Count() const;
    // Which difference (from 1) is selected now in `editor`, or nothing.
    std::optional<int> SelectedNumber(const TEditForm* editor) const;

    // Recomputes now (tests, and every change of the windows).
    void Refresh();

signals:
    // The marks or the selections changed: the status may say something else now.
    void Changed();

private:
    bool Select(std::size_t index);
    // Scrolls the other window to the place of the alignment that corresponds to the top of this one.
    void Scrolled(const TEditForm* scrolled);

    QPointer<TEditForm> first;
    QPointer<TEditForm> second;
    std::optional<WordAlignment> alignment;
    QTimer pause;
    bool enabled = true;
    bool scrollTogether = true;
    // The difference the walk selected last, until the user moves a selection.
    std::optional<std::size_t> selected;
    bool selectingByProgram = false;
    bool followingScroll = false;
    QList<QMetaObject::Connection> connections;
};

} // namespace lintaro
