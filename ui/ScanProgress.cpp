/*
 * Runs a cancellable comparison on a worker thread while the GUI thread waits for it. The wait
 * cursor shows at once. Only if the result is not ready within Moment does a modal TScanProgress
 * run its own event loop, which keeps the windows repainting. A timer checks the future every 10
 * ms and accepts the dialog once the result is ready. Cancel or Escape rejects the dialog instead,
 * which sets the atomic flag the scan reads.
 */
#include "ui/ScanProgress.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <future>
#include <thread>

namespace lintaro {
namespace {

// Long enough that an ordinary F9 never flashes a window, short enough to feel like an answer.
constexpr std::chrono::milliseconds Moment{150};

// Restores the cursor on every way out of its block, the return from exec included.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

TScanProgress::TScanProgress(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QCoreApplication::applicationName());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        tr("Comparing the two texts...\nEsc stops the comparison and leaves the selections as they "
           "were."),
        this));
    auto* bar = new QProgressBar(this);
    bar->setRange(0, 0); // no end known: a busy bar
    layout->addWidget(bar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("&Cancel"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setModal(true);
}

std::optional<DifferenceSpans> RunScan(QWidget* parent, const CancellableScan& scan) {
    std::atomic<bool> cancelled{false};
    // The task holds `scan` and `cancelled` by reference, and both outlive the worker because it
    // is joined below.
    std::packaged_task<std::optional<DifferenceSpans>()> task(
        [&scan, &cancelled] { return scan(cancelled); });
    std::future<std::optional<DifferenceSpans>> result = task.get_future();
    std::thread worker(std::move(task));
    {
        const BusyCursor busy;
        if (result.wait_for(Moment) != std::future_status::ready) {
            TScanProgress progress(parent);
            QTimer poll;
            // A future sends no signal, so a zero-length wait checks it without blocking the
            // dialog's loop.
            QObject::connect(&poll, &QTimer::timeout, &progress, [&result, &progress] {
                if (result.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
                    progress.accept();
            });
            poll.start(10);
            // Any end but accept, whether Cancel, Escape or closing the window, counts as
            // cancelling, even if the scan finished in that same moment.
            if (progress.exec() != QDialog::Accepted)
                cancelled = true;
        }
    }
    // Destroying a std::thread that was never joined ends the program, so the worker is joined
    // before the function leaves.
    worker.join(); // a cancelled scan stops within moments
    std::optional<DifferenceSpans> spans = result.get();
    if (cancelled)
        return std::nullopt;
    return spans;
}

} // namespace lintaro
