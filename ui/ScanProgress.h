#pragma once

#include "engine/Difference.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <optional>

namespace lintaro {

// The small window shown while a long comparison runs: it keeps the program answering (its windows
// repaint) and lets the user give up with Cancel or Escape. Modal, so nothing else can change the
// texts or close a window meanwhile.
class TScanProgress : public QDialog {
    Q_OBJECT
public:
    explicit TScanProgress(QWidget* parent = nullptr);
};

// A scan that can be given up: it returns nothing once `cancelled` is set.
using CancellableScan = std::function<std::optional<DifferenceSpans>(const std::atomic<bool>& cancelled)>;

// Runs `scan` on a thread of its own and returns its result. A scan that is done within a moment shows
// nothing but the busy cursor; a longer one shows TScanProgress until it ends. Nothing when the user
// cancelled, even if the scan had just finished.
std::optional<DifferenceSpans> RunScan(QWidget* parent, const CancellableScan& scan);

} // namespace lintaro
