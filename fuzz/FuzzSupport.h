#pragma once

// What every fuzz target shares: one offscreen application for the whole
// run, quiet logging (a refused input warns, and millions of warnings would
// cost more than the inputs), and a loud end when an invariant breaks.
#include <QtCore/QStringList>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

inline void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg || qEnvironmentVariableIsSet("MVX_FUZZ_VERBOSE"))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

inline QApplication& application() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(&quietHandler);
        return new QApplication(argc, argv);
    }();
    return *app;
}

[[noreturn]] inline void fail(const QString& what, const QStringList& details = {}) {
    std::fprintf(stderr, "INVARIANT BROKEN: %s\n", qPrintable(what));
    for (const QString& detail : details)
        std::fprintf(stderr, "  %s\n", qPrintable(detail));
    std::abort();
}

} // namespace FuzzSupport
