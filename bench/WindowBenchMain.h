#pragma once

#include "ui/Main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace lintaro::bench {

// The program of a benchmark in real editor windows: headless unless a platform is asked for, away from
// the user's own settings and cache (the frame reads and writes there), with the frame of
// `theWindows()` (a struct with a `frame` member, made at its first use) as the program's frame while
// the benchmarks run.
template <typename Windows>
int RunWindowBenchmarks(int argc, char** argv, Windows& (*theWindows)()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toLocal8Bit());
    QApplication app(argc, argv);
    Windows& windows = theWindows();
    FrameForm = windows.frame.get();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FrameForm = nullptr;
    windows.frame.reset();
    return 0;
}

} // namespace lintaro::bench
