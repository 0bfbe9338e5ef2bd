#pragma once

#include "ui/Main.h"

#include <QTest>

#include <memory>

// The frame as the program has it: the one frame window, reached through the global FrameForm, until the
// pointer lets it go.
struct ForgetFrame {
    void operator()(lintaro::TFrameForm* frame) const {
        lintaro::FrameForm = nullptr;
        delete frame;
    }
};
using ShownFrame = std::unique_ptr<lintaro::TFrameForm, ForgetFrame>;

// Makes the frame, shows it and waits until it is the active window (empty if it never gets there).
inline ShownFrame ShowFrame() {
    ShownFrame frame(new lintaro::TFrameForm);
    lintaro::FrameForm = frame.get();
    frame->show();
    if (!QTest::qWaitForWindowActive(frame.get()))
        frame.reset();
    return frame;
}
